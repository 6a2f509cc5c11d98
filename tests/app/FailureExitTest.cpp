// Runs that cannot do what they were asked end with a message and a non-zero exit; stored bytes that
// are not text print as U+FFFD instead of aborting the run.
#include "platform/device/Prefs.h"
#include "support/EngineFixture.h"
#include "support/RunThrong.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

using testing_support::RunThrong;
namespace fs = std::filesystem;

namespace {

std::string Contains(const std::string& output, const std::string& text) {
    return output.find(text) != std::string::npos ? "" : "no '" + text + "' in:\n" + output;
}

// A scenario file in `folder` and the command that plays it on the data folder `data`.
std::string Scenario(testing_support::TempDir& folder, const fs::path& data, const std::string& text) {
    folder.Write("run.json", text);
    return "--headless --scenario " + (folder.path() / "run.json").string() + " --data-dir " + data.string();
}

// The first JSON line a run printed (log lines come first).
nlohmann::json FirstJsonLine(const std::string& output) {
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("{")) return nlohmann::json::parse(line);
    return nullptr;
}

} // namespace

TEST(FailureExit, ScenarioWithAStartSceneThatDoesNotExist) {
    testing_support::TempDir folder, data;
    const auto run = RunThrong(Scenario(folder, data.path(), R"({"start_scene": "Nope", "end": {"at": 1}})"));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(Contains(run.output, "start_scene 'Nope' cannot be loaded"), "");
}

TEST(FailureExit, ScenarioWhoseAssetsFolderIsMissingOrHoldsALinkLoop) {
    testing_support::TempDir folder, data;
    auto run = RunThrong(Scenario(folder, data.path(), R"({"assets": "missing", "end": {"at": 1}})"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(Contains(run.output, "missing is not a folder"), "");

    fs::create_directories(folder.path() / "shadow/Settings");
    fs::create_symlink("sdk.json", folder.path() / "shadow/Settings/sdk.json");
    run = RunThrong(Scenario(folder, data.path(), R"({"assets": "shadow", "end": {"at": 1}})"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(Contains(run.output, "Settings/sdk.json cannot be read"), "");
}

TEST(FailureExit, DumpOfStoredBytesThatAreNotText) {
    testing_support::TempDir folder, data;
    const fs::path odd = data.path() / "data\xff";
    platform::PrefsStore(odd / "prefs.db").SetString("last_level_record", "1\xff");
    const auto run = RunThrong(
        Scenario(folder, odd, R"({"steps": [{"at": 0.1, "dump": "now"}], "end": {"at": 0.2}})"), false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json state = FirstJsonLine(run.output);
    EXPECT_EQ(state["prefs"]["last_level_record"], "1\xEF\xBF\xBD");
}

// An offer of offline earnings covers the start control: the autoplay takes it, as a player would.
TEST(FailureExit, AutoplayClosesAnOfflineOfferAndFailsWhenNoLevelStarts) {
    testing_support::TempDir data;
    {
        platform::PrefsStore store(data.path() / "prefs.db");
        store.SetInt("Level", 3);
        store.SetInt64("offline_timestamp", std::time(nullptr) - 3600);
    }
    auto run = RunThrong("--headless --autoplay --levels 1 --data-dir " + data.path().string(), false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json report = FirstJsonLine(run.output);
    EXPECT_EQ(report["level"], 3);
    EXPECT_GT(report["peak_members"].get<int>(), 0);

    // A play scene without its start control: nothing can start, and the run says so.
    testing_support::TempDir assets;
    fs::copy(THRONG_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(assets.path() / "Scenes/PlayScene.json"));
    std::string text = scene.dump();
    for (size_t at; (at = text.find("\"StartButton\"")) != std::string::npos;)
        text.replace(at, 13, "\"Elsewhere\"");
    assets.Write("Scenes/PlayScene.json", text);
    run = RunThrong("--headless --autoplay --levels 1 --assets " + assets.path().string() + " --data-dir " +
                    data.path().string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(Contains(run.output, "could not be started"), "");
}
