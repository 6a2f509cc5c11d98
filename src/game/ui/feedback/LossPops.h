// "-N" in red where the crowd lost members: at the point of the level where they fell, as the
// camera sees it, rising a little and fading. Losses close together in place and time add up in one
// pop. The labels are made when the play scene starts and reused, the oldest taken when all are
// showing. Lives on the in-play display, for one play scene.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/util/Math.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Text.h"

#include <memory>
#include <vector>

class LossPops : public platform::Component {
public:
    std::shared_ptr<const platform::Prefab> popPrefab; // a label with a Text on its root
    int poolSize = 6;
    float riseSeconds = 0.6f;
    float rise = 90;           // reference pixels over the whole rise
    float aboveFeet = 1.6f;    // the pop starts about a figure's height above the point
    float mergeSeconds = 0.3f; // a loss this soon after a pop began ...
    float mergeDistance = 3;   // ... and this near its point adds to it

    void Start() override;
    void LateUpdate() override;

    void Show(const platform::Vector3& worldPoint, int count);

    struct Pop {
        platform::Ref<platform::Text> label;
        platform::Vector3 at{0, 0, 0};
        double shownAt = -1; // not showing
        int total = 0;
    };
    const std::vector<Pop>& pops() const { return pops_; }

private:
    Pop* Free(); // one not showing, else the oldest
    void Place(Pop& pop, float t) const;

    std::vector<Pop> pops_;
    platform::Ref<platform::Canvas> canvas_;
};
