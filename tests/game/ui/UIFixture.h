// The real play scene, driven frame by frame through real taps: a touch comes down on the centre of
// a laid-out control and lifts a frame later, and the scene's event system finds the control.
// Advertisements go through a test double that grants or refuses.
#pragma once

#include "support/EngineFixture.h"
#include "ui/InterfaceAds.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class GameObject;
}
class GameManager;

namespace ui_testing {

// Stands in for the advertisement manager: shows an advertisement when `available`, and runs the
// success callback when the test says the viewer earned the reward.
class FakeAds final : public InterfaceAds {
public:
    bool available = true;
    bool interstitialDue = false;
    int rewardedShown = 0, interstitialsShown = 0;

    bool ShowSpecialHeartReward() override;
    bool ShowInterstitialAd(bool paced) override;
    void AddSuccessCallback(std::function<void()> action) override { callbacks.push_back(std::move(action)); }
    void ReplaceSuccessCallback(std::function<void()> action) override { callbacks = {std::move(action)}; }
    // The advertisement completed: runs the actions once and clears them.
    void Complete();

    std::vector<std::function<void()>> callbacks;
};

class InterfaceTest : public testing_support::EngineTest {
protected:
    InterfaceTest();
    // Loads the play scene at `level` and runs it up to the start screen.
    GameManager* LoadLevel(int level);
    // A tap on the centre of the object's rectangle (path from the scene root, inactive parts included).
    void Tap(const std::string& path);
    platform::GameObject* Object(const std::string& path) const;
    std::string TextOf(const std::string& path) const;
    void Seconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
};

} // namespace ui_testing
