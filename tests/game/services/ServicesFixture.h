// The game started as it starts on a phone: the "Prepare" scene with the advertisement manager,
// then the play scene, on an advertising network whose settings the test chooses.
#pragma once

#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AnalyticsLog.h"
#include "support/EngineFixture.h"

#include <deque>
#include <string>
#include <vector>

class AdsManager;
class GameManager;

namespace testing_support {

class ServicesTest : public EngineTest {
protected:
    ServicesTest();
    // Loads "Prepare" and runs until every advertisement has had time to load.
    void StartUp();
    // Reloads the play scene as a retry does, and runs two frames.
    void ReloadPlayScene();
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    AdsManager& ads();
    GameManager& manager();
    platform::AdNetwork& network() { return platform::AdNetwork::Current(); }
    // "service:name" of every analytics event so far.
    std::vector<std::string> EventNames() const;
    const std::deque<platform::AnalyticsEvent>& Events() const {
        return platform::AnalyticsLog::Current().events();
    }

    platform::AdNetworkSettings settings;
};

} // namespace testing_support
