// "-N" in red where the crowd lost members: at the point of the level where they fell, as the
// camera sees it, rising a little and fading once the losses there stop. A loss whose pop would
// cover one still showing adds to that one instead, so a fight counts up in one place; a pop steps
// aside from the crowd's count badge rather than cover it. The labels are made
// when the play scene starts and reused, the oldest taken when all are showing. Lives on the in-play display,
// for one play scene.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/util/Math.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Text.h"

#include <memory>
#include <vector>

class CountBadge;

class LossPops : public platform::Component {
public:
    std::shared_ptr<const platform::Prefab> popPrefab; // a label with a Text on its root
    int poolSize = 6;
    float riseSeconds = 0.6f; // a single loss's pop rises and fades out in this time
    float holdSeconds = 0.2f; // fully shown after the last loss, then it fades
    float rise = 90;          // reference pixels
    float aboveFeet = 1.0f;   // the pop starts at about a figure's chest

    void Start() override;
    void LateUpdate() override;

    void Show(const platform::Vector3& worldPoint, int count);

    struct Pop {
        platform::Ref<platform::Text> label;
        platform::Vector3 at{0, 0, 0};
        double shownAt = -1; // not showing
        double lastLossAt = -1;
        int total = 0;
    };
    const std::vector<Pop>& pops() const { return pops_; }

private:
    Pop* Free(); // one not showing, else the oldest
    // Whether a new pop seen at `seen` would cover this one's way up.
    bool Covers(const Pop& pop, const platform::Vector3& seen) const;
    platform::Vector3 Seen(const platform::Vector3& worldPoint) const;
    float Scale() const;
    // The x that keeps a label of this size, centred at (x, y), off the count badge.
    float BesideBadge(float x, float y, platform::Vector2 size);
    platform::Vector2 LabelSize(const Pop& pop) const;
    // Places the pop for this moment; false once it has faded out.
    bool Place(Pop& pop, double now);

    std::vector<Pop> pops_;
    platform::Ref<platform::Canvas> canvas_;
    platform::Ref<CountBadge> badge_;
};
