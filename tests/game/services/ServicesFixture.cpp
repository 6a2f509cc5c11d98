/*
 * Brings the game up for the service tests. The constructor registers the components, loads the
 * data and chooses short timings; StartUp hands those to the network before it loads the scene, so
 * a test adjusts settings between the two.
 */
#include "game/services/ServicesFixture.h"

#include "app/GameComponents.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/frame/Engine.h"
#include "services/AdsManager.h"
#include "services/SDKManager.h"

namespace testing_support {

ServicesTest::ServicesTest() {
    RegisterGameComponents();
    G::dc().Load();
    settings.initLatency = 0.1;
    settings.loadLatency = 0.5;
    settings.interstitialSeconds = 3;
    settings.rewardedSeconds = 5;
    settings.bannerOverlaySeconds = 2;
}

void ServicesTest::StartUp() {
    network().Configure(settings);
    platform::SceneManager::LoadScene("Prepare");
    // Initialising takes 0.1 s and loading 0.5 s, so advertisements are ready after about 0.6 s of
    // this second.
    RunSeconds(1);
}

void ServicesTest::ReloadPlayScene() {
    manager().ReloadLevel();
    engine.RunFrames(2);
}

AdsManager& ServicesTest::ads() {
    AdsManager* ads = SDKManager::Ads();
    EXPECT_TRUE(ads);
    return *ads;
}

GameManager& ServicesTest::manager() {
    GameManager* manager = GameManager::instance();
    EXPECT_TRUE(manager);
    return *manager;
}

std::vector<std::string> ServicesTest::EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : Events())
        names.push_back(e.service + ":" + e.name);
    return names;
}

} // namespace testing_support
