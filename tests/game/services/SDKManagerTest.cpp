// Start-up of the social SDK and its design events: without the social service only the attribution
// events go, and a name without a value is left out.
#include "services/SDKManager.h"
#include "flow/GameManager.h"
#include "game/services/ServicesFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

class SDKManagerTest : public testing_support::ServicesTest {};

TEST_F(SDKManagerTest, WithoutTheSocialServiceOnlyTheAttributionEventsGo) {
    engine.app().AddAssetOverlay(dataDir.path() / "assets");
    dataDir.Write("assets/Settings/sdk.json", R"({"social": {"initSucceeds": false}})");
    StartUp();
    manager().BannerAdsMessage();
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"attribution:af_level_achieved", "attribution:bannerAds"}));
    EXPECT_TRUE(log.Contains("Failed to initialise the social SDK"));
}

TEST_F(SDKManagerTest, DesignEventsPairNamesWithValues) {
    StartUp();
    const size_t before = Events().size();
    SDKManager::LogDesignEvent("empty", {});
    SDKManager::LogDesignEvent("odd", {"a", "1", "dangling"});
    ASSERT_EQ(Events().size(), before + 1);
    EXPECT_EQ(Events().back(), (AnalyticsEvent{"social", "odd", {{"a", "1"}}, std::nullopt}));
    EXPECT_TRUE(log.Contains("LogDesignEvent odd: parameter 'dangling' has no value and is left out"));
}

} // namespace
