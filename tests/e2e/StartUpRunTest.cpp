// ctest-labels: threads
// The whole game headless from the start-up scene: the autoplay wins three levels through the
// interface, an interstitial comes on the way, and the analytics log holds exactly what the game
// sent, in order.
#include "app/Autoplay.h"
#include "app/GameComponents.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "platform/frame/Engine.h"
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// One line of analytics.jsonl as "service name key=value …".
std::vector<std::string> AnalyticsLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const Json event = Json::parse(line);
        std::string text = event["service"].get<std::string>() + " " + event["name"].get<std::string>();
        for (const auto& [key, value] : event["params"].items())
            text += " " + key + "=" + value.get<std::string>();
        lines.push_back(text);
    }
    return lines;
}

TEST(StartUpRun, ThreeLevelsFromPrepareWithAnInterstitialSendExactlyTheseEvents) {
    testing_support::TempDir data, overlay;
    // The interstitial clock runs above level 1 and is due after 45 s of play: levels 2 and 3
    // together pass it, level 2 alone does not, so the continue after level 3 shows one.
    std::ifstream in(std::string(THRONG_ASSETS_DIR) + "/game_data.json");
    Json gameData = Json::parse(in, nullptr, true, true);
    gameData["adsConfig"]["interstitialLevel"] = 1;
    gameData["adsConfig"]["nextLevelSafeDuration"] = 45;
    const auto gameDataFile = overlay.Write("game_data.json", gameData.dump());
    overlay.Write("Settings/sdk.json", R"({"ads": {"loadLatency": 0, "interstitialSeconds": 0.5}})");

    platform::EngineOptions options;
    options.dataDir = data.path();
    options.seed = 7;
    platform::LogCapture log;
    platform::Engine engine(options);
    engine.app().AddAssetOverlay(overlay.path());
    engine.app().OverrideResource("game_data", gameDataFile);
    RegisterGameComponents();
    G::dc().Load();
    platform::SceneManager::LoadScene("Prepare");
    engine.Step(options.frameTime);
    Autoplay player(engine);
    for (int level = 1; level <= 3; ++level)
        ASSERT_TRUE(player.PlayLevel().success) << "level " << level;
    engine.RunFrames(10); // level 4 starts
    EXPECT_EQ(log.Count("HandleAdOpened event received"), 1);
    EXPECT_EQ(log.Count("HandleAdClosed event received"), 1);

    const std::vector<std::string> expected = {
        "social activate_app",
        "social fb_mobile_level_achieved fb_level=Level 1",
        "attribution af_level_achieved af_level=1",
        "attribution LevelComplete af_level=1",
        "social LevelComplete fb_level=1",
        "social fb_mobile_level_achieved fb_level=Level 2",
        "attribution af_level_achieved af_level=2",
        "attribution LevelComplete af_level=2",
        "social LevelComplete fb_level=2",
        "social fb_mobile_level_achieved fb_level=Level 3",
        "attribution af_level_achieved af_level=3",
        "attribution LevelComplete af_level=3",
        "social LevelComplete fb_level=3",
        "attribution interstitialAds_next_level af_level=3",
        "social interstitialAds_next_level fb_level=3",
        "social fb_mobile_level_achieved fb_level=Level 4",
        "attribution af_level_achieved af_level=4",
    };
    EXPECT_EQ(AnalyticsLines(data.path() / "analytics.jsonl"), expected);
}

} // namespace
