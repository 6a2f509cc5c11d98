// The victory chest's coins on their way to the balance: when the chest bursts, coin icons leave its
// point in the picture one after another, each on its own bowed path, and the balance pops with a
// tick as each arrives. The icons are made when the play scene starts and reused. Lives on the
// in-play display, for one play scene.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/util/Math.h"
#include "platform/widgets/Canvas.h"

#include <memory>
#include <vector>

class PlayUI;

class ChestCoinFlight : public platform::Component {
public:
    std::shared_ptr<const platform::Prefab> coinPrefab; // one icon
    int count = 12;
    float interval = 0.07f;     // seconds between two departures
    float flightSeconds = 0.6f; // each coin's way to the balance
    float bow = 260;            // how far the widest path bows aside, reference pixels

    void Start() override;
    void LateUpdate() override;

    // Sends the coins from a point of the level; a flight under way starts again from there.
    void Launch(const platform::Vector3& worldPoint);
    // Coins shown on their way now.
    int InFlight() const;

private:
    platform::Vector3 PathPoint(int coin, float t, const platform::Vector3& from,
                                const platform::Vector3& to) const;

    std::vector<platform::Ref<platform::GameObject>> icons_;
    platform::Ref<PlayUI> display_;
    platform::Ref<platform::Canvas> canvas_;
    platform::Vector3 from_{0, 0, 0};
    double launchedAt_ = -1; // none under way
    int arrived_ = 0;
};
