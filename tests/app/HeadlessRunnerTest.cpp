// The throng program run headless as a player or CI would: start-up through Prepare into the play
// scene, and a refusal to start on a broken configuration.
#include "support/EngineFixture.h"
#include "support/RunThrong.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using testing_support::RunResult;
using testing_support::RunThrong;

TEST(HeadlessRun, StartsThroughPrepareIntoThePlayScene) {
    // Both runs share this folder. It starts empty, so the first run is a first login and the
    // second finds the stamp the first one stored.
    testing_support::TempDir data;
    const RunResult first = RunThrong("--headless --frames 5 --seed 3 --data-dir " + data.path().string());
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Saving first login time:"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("Saving login time:"), std::string::npos);
    EXPECT_NE(first.output.find("in scene 'PlayScene'"), std::string::npos) << first.output;
    // An exit code of 0 does not prove that loading went well, so the log is also searched for
    // error lines.
    EXPECT_EQ(first.output.find("[error]"), std::string::npos) << "the shipped assets load cleanly:\n"
                                                               << first.output;

    // The first login stamp must not be written again, while the ordinary login stamp is written
    // on every start. A new folder here would make this a first login too.
    const RunResult second = RunThrong("--headless --frames 2 --data-dir " + data.path().string());
    EXPECT_EQ(second.output.find("Saving first login time:"), std::string::npos) << "stamped once only";
    EXPECT_NE(second.output.find("Saving login time:"), std::string::npos);
}

TEST(HeadlessRun, RefusesToStartOnABrokenConfiguration) {
    testing_support::TempDir assets, data;
    // The whole assets folder is copied so that one file can be broken while the rest stays valid
    // and the shipped files stay untouched.
    std::filesystem::copy(THRONG_ASSETS_DIR, assets.path(), std::filesystem::copy_options::recursive);
    // The text stops inside an open array, so it fails as JSON before any field can be looked at.
    assets.Write("game_data.json", R"({"levels": [)");
    const RunResult run = RunThrong("--headless --frames 5 --assets " + assets.path().string() +
                                    " --data-dir " + data.path().string());
    // A configuration that cannot be loaded ends with 1, unlike a bad option, which ends with 2.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("game_data"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("cannot start"), std::string::npos) << run.output;
}

} // namespace
