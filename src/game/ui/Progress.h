// The crowd's progress bar along the track: a horizontally filled image and a marker sliding over
// it. The crowd feeds it every frame; reaching the end hides it. Lives for one play scene.
#pragma once

#include "platform/frame/Routine.h"
#include "platform/object/Component.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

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
    platform::Routine ShowProgress(platform::Ref<platform::Image> img, float target);
};
