// A seeded level played again is the same game, frame by frame: level 1 (two doors, an enemy crowd,
// the boss) from a scripted scenario, with the state hash of every frame compared between two
// engines in one process and two runs of the program.
#include "app/CommandLine.h"
#include "app/scenario/ScenarioRunner.h"
#include "support/EngineFixture.h"
#include "support/RunThrong.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kLevelOne = std::string(THRONG_TESTS_DIR) + "/e2e/scenarios/level1_steer_right.json";

struct HashedRun {
    std::vector<std::string> frames; // "frame N hash HEX", in the order printed
    nlohmann::json end;              // the last state line
};

HashedRun ReadRun(const std::string& output) {
    HashedRun run;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("frame ")) run.frames.push_back(line);
        if (line.starts_with("{")) run.end = nlohmann::json::parse(line);
    }
    return run;
}

// The first frame at which the two runs' hashes differ, among the frames both played.
std::optional<size_t> FirstDifferingFrame(const HashedRun& a, const HashedRun& b) {
    const auto parted = std::mismatch(a.frames.begin(), a.frames.end(), b.frames.begin(), b.frames.end());
    if (parted.first == a.frames.end() || parted.second == b.frames.end()) return std::nullopt;
    return parted.first - a.frames.begin();
}

// Empty when the runs agree; otherwise where they part.
std::string Disagreement(const HashedRun& a, const HashedRun& b) {
    if (const std::optional<size_t> i = FirstDifferingFrame(a, b))
        return "first differing frame: '" + a.frames[*i] + "' against '" + b.frames[*i] + "'";
    if (a.frames.size() != b.frames.size())
        return "the same frames until one run ends: " + std::to_string(a.frames.size()) + " frames against " +
               std::to_string(b.frames.size());
    return "";
}

HashedRun PlayHere(const std::string& extraArguments = "", const std::string& scenario = kLevelOne) {
    testing_support::TempDir data;
    std::vector<std::string> arguments = {"--headless",    "--scenario", scenario,
                                          "--hash-frames", "--data-dir", data.path().string()};
    std::istringstream extra(extraArguments);
    for (std::string word; extra >> word;)
        arguments.push_back(word);
    std::string error;
    const std::optional<CommandLine> options = CommandLine::Parse(arguments, error);
    EXPECT_TRUE(options) << error;
    platform::Log::SetConsoleEnabled(false);
    std::ostringstream out;
    EXPECT_EQ(options ? RunScenario(*options, out) : -1, 0);
    return ReadRun(out.str());
}

HashedRun PlayInItsOwnProcess() {
    testing_support::TempDir data;
    const auto run = testing_support::RunThrong(
        "--headless --scenario " + kLevelOne + " --hash-frames --data-dir " + data.path().string(), false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return ReadRun(run.output);
}

TEST(Determinism, ASeededLevelPlaysTheSameFrameByFrameInOneProcessAndInTwo) {
    const HashedRun first = PlayHere();
    ASSERT_FALSE(first.frames.empty());
    ASSERT_TRUE(first.end.value("/result/decided"_json_pointer, false))
        << "the level was played to its result: " << first.end.dump();
    EXPECT_TRUE(first.end.value("/boss/isDie"_json_pointer, false));

    const HashedRun second = PlayHere();
    EXPECT_EQ(Disagreement(first, second), "") << "two engines, one after the other";
    for (int process = 1; process <= 2; ++process)
        EXPECT_EQ(Disagreement(first, PlayInItsOwnProcess()), "") << "run of the program " << process;
}

TEST(Determinism, AnotherSeedPlaysAnotherGame) {
    // The scenario's seed is 7; the random source places the members, so their positions part.
    EXPECT_TRUE(FirstDifferingFrame(PlayHere(), PlayHere("--seed 8")))
        << "the same hash on every frame both runs played";
}

TEST(Determinism, TheLookTheCrowdWearsChangesNothingOfTheGame) {
    std::ifstream file(kLevelOne);
    nlohmann::json scenario = nlohmann::json::parse(file);
    const std::string folder = std::string(THRONG_TESTS_DIR) + "/e2e/scenarios/";
    scenario["assets"] = folder + scenario["assets"].get<std::string>();
    scenario["game_data"] = folder + scenario["game_data"].get<std::string>();
    scenario["prefs"] = {{"owned_looks", "crown,coal"}, {"selected_look", "crown"}};
    testing_support::TempDir dir;
    const HashedRun crowned = PlayHere("", dir.Write("crowned.json", scenario.dump()).string());
    EXPECT_EQ(crowned.end["prefs"]["selected_look"], "crown");
    EXPECT_EQ(Disagreement(PlayHere(), crowned), "");
}

} // namespace
