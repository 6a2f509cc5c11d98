// `throng --check-assets` holds each level layout to its map record (a door too few, a layout that
// does not exist, an endZ short of the finish) and prints a line for every level.
#include "support/EngineFixture.h"
#include "support/RunThrong.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using testing_support::RunResult;
using testing_support::RunThrong;

// Runs the asset check as a separate program and compares what it prints about level layouts with
// what the layouts hold. The shipped assets must give a line for each of levels 1 to 30. After
// that, temporary copies are edited through parsed JSON, written back and checked again, which
// must fail with a message that names the layout. The shipped files are only read.
TEST(HeadlessRun, CheckAssetsSurveysEveryLevelAndHoldsTheCrowdsEndZToTheFinish) {
    testing_support::TempDir data;
    const RunResult good = RunThrong("--check-assets --data-dir " + data.path().string());
    ASSERT_EQ(good.exitCode, 0) << good.output;
    for (int level = 1; level <= 30; ++level) {
        char layout[16];
        std::snprintf(layout, sizeof layout, "Level%02d", level);
        // The colon keeps "level 1: " from matching the line of level 10. For level 7 the text is
        // "level 7: Level07, ".
        const std::string line = "level " + std::to_string(level) + ": " + layout + ", ";
        const size_t at = good.output.find(line);
        ASSERT_NE(at, std::string::npos) << line << "\n" << good.output;
        // Only the rest of this line is kept, so that the doors and the best path of a later level
        // cannot satisfy the checks for this one.
        const std::string rest = good.output.substr(at, good.output.find('\n', at) - at);
        EXPECT_NE(rest.find(" doors, "), std::string::npos) << rest;
        EXPECT_NE(rest.find("; the best path brings "), std::string::npos) << rest;
    }

    testing_support::TempDir assets;
    std::filesystem::copy(THRONG_ASSETS_DIR, assets.path(), std::filesystem::copy_options::recursive);
    std::ifstream levelFile(assets.path() / "Level/Level02.json");
    nlohmann::json level = nlohmann::json::parse(levelFile, nullptr, true, true);
    // The first child must be the one that sets PlayerGroupControl. An endZ of 100 stops the crowd
    // short of the finish.
    level["children"][0]["set"]["PlayerGroupControl"]["endZ"] = 100;
    assets.Write("Level/Level02.json", level.dump());
    const RunResult bad = RunThrong("--check-assets --assets " + assets.path().string() + " --data-dir " +
                                    data.path().string());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("Level/Level02: the crowd's endZ is 100, but the finish lies "),
              std::string::npos)
        << bad.output;
}

// Breaks two different levels in one copy, so that one run has to report both.
TEST(HeadlessRun, CheckAssetsHoldsEachLayoutToItsMapRecord) {
    testing_support::TempDir data, assets;
    std::filesystem::copy(THRONG_ASSETS_DIR, assets.path(), std::filesystem::copy_options::recursive);
    // Level 1 loses one of its two doors, and level 3's layout is gone.
    std::ifstream levelFile(assets.path() / "Level/Level01.json");
    nlohmann::json level = nlohmann::json::parse(levelFile, nullptr, true, true);
    auto& children = level["children"];
    // Door1 must exist in the layout, since erase needs an iterator to a real element and not the
    // end.
    children.erase(
        std::find_if(children.begin(), children.end(), [](const auto& c) { return c["name"] == "Door1"; }));
    assets.Write("Level/Level01.json", level.dump());
    // The map record still names this layout, so the check must start from the records and not
    // only from the files it finds.
    std::filesystem::remove(assets.path() / "Level/Level03.json");
    const RunResult run = RunThrong("--check-assets --assets " + assets.path().string() + " --data-dir " +
                                    data.path().string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Level/Level01: 1 doors, but map 1 gives 2 multipliers"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Level/Level03: map 3 names this layout, which does not exist"),
              std::string::npos)
        << run.output;
    // Exactly two: neither edit may cause a further message.
    EXPECT_NE(run.output.find(" 2 problems"), std::string::npos) << run.output;
}

} // namespace
