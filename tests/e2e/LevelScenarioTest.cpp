// Whole levels played by the throng program from scenario files, judged by the state it prints.
#include "support/EngineFixture.h"
#include "support/JsonLines.h"
#include "support/RunThrong.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

using Json = nlohmann::json;
using testing_support::JsonLines;

// Plays one scenario file in a process of its own and returns the JSON lines it printed, in order.
// The data directory is new for each call, so no saved level or money carries over from another
// test.
std::vector<Json> PlayScenario(const std::string& name) {
    testing_support::TempDir data;
    const auto run =
        testing_support::RunThrong("--headless --scenario " + std::string(THRONG_TESTS_DIR) +
                                       "/e2e/scenarios/" + name + " --data-dir " + data.path().string(),
                                   false);
    // A fatal assertion cannot be used in a function that returns a value, so a failed run is
    // recorded here and the caller still gets whatever was printed.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return JsonLines(run.output);
}

TEST(LevelScenario, SteeringIntoTheBetterDoorWinsLevelOne) {
    const auto lines = PlayScenario("level1_steer_right.json");
    // Has to stop the test when it fails, since the lines are indexed directly below. The other
    // tests here do the same.
    ASSERT_EQ(lines.size(), 2u);
    const Json& doors = lines[0];
    EXPECT_EQ(doors["label"], "after the doors");
    EXPECT_EQ(doors["crowd"]["members"], 20) << "lead and four figures, times five";
    EXPECT_GT(doors["money"].get<int>(), 0) << "the coins on the way";
    const Json& end = lines[1];
    EXPECT_TRUE(end["result"]["decided"]);
    EXPECT_TRUE(end["result"]["success"]);
    EXPECT_TRUE(end["boss"]["isDie"]);
    EXPECT_EQ(end["enemies"][0], 0);
    EXPECT_EQ(end["phase"], "Start") << "the finger was lifted after steering";
}

// The same level as above under other steering, so the door taken decides the result.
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
    // The lead is printed as x, y, z, so index 2 is how far down the track it got. The bound
    // leaves 5 units past the row.
    EXPECT_LT(lines[1]["crowd"]["lead"][2].get<float>(), 80.0f) << "stopped in the row at z = 75";
    EXPECT_TRUE(lines[2]["result"]["decided"]);
    EXPECT_FALSE(lines[2]["result"]["success"]);
}

TEST(LevelScenario, TheFightSlowsTimeBrieflyAndTheGearKillsTheRestOnTheMiddleLine) {
    const auto lines = PlayScenario("level3_straight_into_the_gear.json");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["timeScale"], 1);
    EXPECT_EQ(lines[0]["crowd"]["members"], 15) << "lead and four figures, times three";
    // Two states in a row must show the slowed time, and the next one normal time again, so the
    // slowdown both lasts and ends.
    for (int i : {1, 2})
        EXPECT_NEAR(lines[i]["timeScale"].get<float>(), 0.7f, 1e-6) << lines[i]["label"];
    EXPECT_EQ(lines[3]["timeScale"], 1);
    EXPECT_EQ(lines[3]["enemies"][0], 0) << "the ten enemies traded for ten members";
    // Fifteen members less the ten traded leave five, and these are the ones the gear kills in the
    // next state.
    EXPECT_EQ(lines[3]["crowd"]["members"], 5);
    EXPECT_EQ(lines[4]["crowd"]["members"], 0);
    EXPECT_NEAR(lines[4]["crowd"]["lead"][2].get<float>(), 90, 1.5f) << "stopped at the gear";
    EXPECT_FALSE(lines[5]["result"]["success"]);
}

TEST(LevelScenario, TheGroundTurnSwingsTheCrowdAlongXAndTheGapSwallowsIt) {
    const auto lines = PlayScenario("level3_round_the_turn_into_the_gap.json");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["crowd"]["members"], 5) << "steered past the gear";
    // Once the track has turned, index 0 is the way forward and index 2 the place across it, the
    // reverse of the stretch before.
    const Json& turned = lines[1]["crowd"]["lead"];
    EXPECT_GT(turned[0].get<float>(), 15.0f) << "runs along +x after the turn";
    EXPECT_NEAR(turned[2].get<float>(), 107.4f, 0.5f) << "holds its line across the new track";
    const Json& gap = lines[2]["crowd"];
    EXPECT_EQ(gap["members"], 0);
    // Index 1 is the height, and a value below zero shows that the lead dropped instead of
    // stopping at the edge.
    EXPECT_LT(gap["lead"][1].get<float>(), -0.5f) << "fell through the floor";
    // Anywhere from x = 62 to 68 counts as the gap.
    EXPECT_NEAR(gap["lead"][0].get<float>(), 65, 3) << "at the gap";
    EXPECT_FALSE(lines[3]["result"]["success"]);
}

} // namespace
