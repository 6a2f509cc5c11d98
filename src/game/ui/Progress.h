// The crowd's progress bar along the track: a horizontally filled image and a marker sliding over
// it. The crowd feeds it every frame; reaching the end hides it. Lives for one play scene.
#pragma once

#include "platform/frame/Routine.h"
#include "platform/object/Component.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

#include <vector>

class Progress : public platform::Component {
public:
    platform::Ref<platform::Image> playerProgress;
    platform::Ref<platform::Transform> show; // the marker
    platform::Ref<platform::Text> playerCountText;
    int allroleCount = 0;
    float startValue = 4; // marker x at fill 0
    float endValue = 474; // marker x at fill 1

    void Start() override;

    void InitProgress(int roleCount, int playerCount, int enermyCount);
    void UpdateProgress(int roleCount, int playerCount, int enermyCount);
    // Eases the bar toward `progress` over 0.3 s of real time; nothing while the bar is hidden.
    void UpdateProgress(float progress);
    void Show();
    void Hide();

private:
    // One ease of the bar toward a target, eased from the fill it found. Several overlap when the
    // crowd reports every frame; each frame they step in the order they began, so the newest sets
    // the bar.
    struct Ease {
        platform::Ref<platform::Image> image;
        float start, target;
        float timer = 0;
    };
    // Moves the ease on by a frame, or ends it at its target: false once it has ended.
    bool Step(Ease& ease);
    // Steps the eases at the end of every frame while there are any: one routine for all of them.
    platform::Routine StepEases();
    platform::Routine HideSoon();

    std::vector<Ease> eases_;
    bool stepping_ = false; // StepEases is running; the bar's eases end with it
};
