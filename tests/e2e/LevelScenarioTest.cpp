// Whole levels played by the throng program from scenario files, judged by the state it prints.
#include "support/EngineFixture.h"
#include "support/RunThrong.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace {

using Json = nlohmann::json;

// Every JSON line a run printed, in order.
std::vector<Json> JsonLines(const std::string& output) {
    std::vector<Json> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() == '{') lines.push_back(Json::parse(line));
    return lines;
}

std::vector<Json> PlayScenario(const std::string& name) {
    testing_support::TempDir data;
    const auto run =
        testing_support::RunThrong("--headless --scenario " + std::string(THRONG_TESTS_DIR) +
                                       "/e2e/scenarios/" + name + " --data-dir " + data.path().string(),
                                   false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return JsonLines(run.output);
}

TEST(LevelScenario, SteeringIntoTheBetterDoorWinsLevelOne) {
    const auto lines = PlayScenario("level1_steer_right.json");
    ASSERT_EQ(lines.size(), 2u);
    const Json& doors = lines[0];
    EXPECT_EQ(doors["label"], "after the doors");
    EXPECT_EQ(doors["crowd"]["members"], 20) << "lead and four figures, times five";
    EXPECT_GT(doors["money"].get<int>(), 0) << "the coins on the way";
    // Where the crowd stands in the picture: fractions from the top left, the lead inside the rectangle.
    const Json& box = doors["view"]["members"];
    ASSERT_EQ(box.size(), 4u) << doors["view"].dump();
    const float leadX = doors["view"]["lead"][0], leadY = doors["view"]["lead"][1];
    EXPECT_LE(box[0].get<float>(), leadX);
    EXPECT_GE(box[2].get<float>(), leadX);
    EXPECT_LE(box[1].get<float>(), leadY);
    EXPECT_GE(box[3].get<float>(), leadY);
    EXPECT_GT(box[0].get<float>(), 0);
    EXPECT_LT(box[3].get<float>(), 1);
    const Json& end = lines[1];
    EXPECT_TRUE(end["result"]["decided"]);
    EXPECT_TRUE(end["result"]["success"]);
    EXPECT_TRUE(end["boss"]["isDie"]);
    EXPECT_EQ(end["enemies"][0], 0);
    EXPECT_EQ(end["phase"], "Start") << "the finger was lifted after steering";
}

TEST(LevelScenario, TheWeakerDoorLosesLevelOneAtTheBoss) {
    const auto lines = PlayScenario("level1_steer_left.json");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["crowd"]["members"], 15) << "lead and four figures, times three";
    const Json& end = lines[1];
    EXPECT_TRUE(end["result"]["decided"]);
    EXPECT_FALSE(end["result"]["success"]);
    EXPECT_FALSE(end["boss"]["isDie"]);
    EXPECT_EQ(end["crowd"]["members"], 0);
}

TEST(LevelScenario, CrowdRunningThroughTheRaisedSpikesDiesInThem) {
    const auto lines = PlayScenario("level2_through_the_spikes.json");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["crowd"]["members"], 10) << "lead and four figures, times two";
    EXPECT_EQ(lines[1]["crowd"]["members"], 0);
    EXPECT_LT(lines[1]["crowd"]["lead"][2].get<float>(), 80.0f) << "stopped in the row at z = 75";
    EXPECT_TRUE(lines[2]["result"]["decided"]);
    EXPECT_FALSE(lines[2]["result"]["success"]);
}

TEST(LevelScenario, TheFightSlowsTimeBrieflyAndTheGearKillsTheRestOnTheMiddleLine) {
    const auto lines = PlayScenario("level3_straight_into_the_gear.json");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["timeScale"], 1);
    EXPECT_EQ(lines[0]["crowd"]["members"], 15) << "lead and four figures, times three";
    for (int i : {1, 2})
        EXPECT_NEAR(lines[i]["timeScale"].get<float>(), 0.7f, 1e-6) << lines[i]["label"];
    EXPECT_EQ(lines[3]["timeScale"], 1);
    EXPECT_EQ(lines[3]["enemies"][0], 0) << "the ten enemies traded for ten members";
    EXPECT_EQ(lines[3]["crowd"]["members"], 5);
    EXPECT_EQ(lines[4]["crowd"]["members"], 0);
    EXPECT_NEAR(lines[4]["crowd"]["lead"][2].get<float>(), 90, 1.5f) << "stopped at the gear";
    EXPECT_FALSE(lines[5]["result"]["success"]);
}

TEST(LevelScenario, TheGroundTurnSwingsTheCrowdAlongXAndTheGapSwallowsIt) {
    const auto lines = PlayScenario("level3_round_the_turn_into_the_gap.json");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["crowd"]["members"], 5) << "steered past the gear";
    const Json& turned = lines[1]["crowd"]["lead"];
    EXPECT_GT(turned[0].get<float>(), 15.0f) << "runs along +x after the turn";
    EXPECT_NEAR(turned[2].get<float>(), 107.4f, 0.5f) << "holds its line across the new track";
    const Json& gap = lines[2]["crowd"];
    EXPECT_EQ(gap["members"], 0);
    EXPECT_LT(gap["lead"][1].get<float>(), -0.5f) << "fell through the floor";
    EXPECT_NEAR(gap["lead"][0].get<float>(), 65, 3) << "at the gap";
    EXPECT_FALSE(lines[3]["result"]["success"]);
}

TEST(LevelScenario, StartAndTapStepsPressControlsThroughTheInterface) {
    testing_support::TempDir dir;
    const auto file = dir.Write("taps.json", R"({"start_scene": "PlayScene", "steps": [
        {"at": 0.2, "dump": "start screen"},
        {"at": 0.5, "do": "start"},
        {"at": 0.6, "do": "tap", "control": "Canvas/NoSuchControl"},
        {"at": 0.7, "dump": "started"}], "end": {"at": 0.8}})");
    const auto run = testing_support::RunThrong("--headless --scenario " + file.string() + " --data-dir " +
                                                (dir.path() / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<Json> lines = JsonLines(run.output);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["phase"], "Prepare");
    EXPECT_EQ(lines[1]["phase"], "Start") << "the start control was pressed";
    const std::string log = lines[1]["log"].dump();
    EXPECT_NE(log.find("scenario: no control 'Canvas/NoSuchControl' to tap at 0.6"), std::string::npos)
        << log;
}

// The developer button is on screen only when the scenario asks for a developer's run.
TEST(LevelScenario, TheDevKeyShowsTheDeveloperButton) {
    for (const char* dev : {"false", "true"}) {
        SCOPED_TRACE(dev);
        testing_support::TempDir dir;
        const auto file = dir.Write("dev.json", std::string(R"({"start_scene": "PlayScene", "dev": )") + dev +
                                                    R"(, "steps": [
            {"at": 0.3, "do": "tap", "control": "Canvas/PlayUI/GMButton"},
            {"at": 0.5, "dump": "tapped"}], "end": {"at": 0.6}})");
        const auto run = testing_support::RunThrong("--headless --scenario " + file.string() +
                                                    " --data-dir " + (dir.path() / "data").string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const bool refused = run.output.find("no control 'Canvas/PlayUI/GMButton'") != std::string::npos;
        EXPECT_EQ(refused, std::string(dev) == "false") << run.output;
    }
}

TEST(LevelScenario, UnreadableScenarioIsOneErrorLineAndStatusTwo) {
    testing_support::TempDir dir;
    const auto file = dir.Write(
        "broken.json", R"({"steps": [{"at": 1, "touch": "pressed", "x": 1, "y": 2}], "end": {"at": 2}})");
    const auto run = testing_support::RunThrong("--headless --scenario " + file.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("steps[0].touch: unknown phase 'pressed'"), std::string::npos) << run.output;
}

} // namespace

namespace {

TEST(Autoplay, WinsTheFiveLevelsInARowAndTheGameRemembersThem) {
    testing_support::TempDir data;
    const auto run = testing_support::RunThrong(
        "--headless --autoplay --levels 5 --seed 7 --data-dir " + data.path().string(), false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<Json> levels;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() == '{') levels.push_back(Json::parse(line));
    ASSERT_EQ(levels.size(), 5u) << run.output;
    int money = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(levels[i]["level"], i + 1);
        EXPECT_TRUE(levels[i]["success"]) << levels[i].dump();
        EXPECT_GT(levels[i]["peak_members"].get<int>(), 20);
        EXPECT_GE(levels[i]["money"].get<int>(), money);
        money = levels[i]["money"];
    }
    EXPECT_GT(money, 0);

    // The store the run left behind, read back through a scenario that only looks.
    testing_support::TempDir dir;
    const auto look = dir.Write("look.json", R"({"start_scene": "Prepare", "end": {"at": 0.05}})");
    const auto seen = testing_support::RunThrong(
        "--headless --scenario " + look.string() + " --data-dir " + data.path().string(), false);
    const auto end = Json::parse(seen.output.substr(seen.output.rfind("\n{") + 1));
    EXPECT_EQ(end["prefs"]["Level"], 6);
    EXPECT_EQ(end["prefs"]["last_level_record"], "3,4,5") << "the three most recent";
}

} // namespace
