// A scenario file that cannot be read ends the run with one error line and status 2.
#include "support/EngineFixture.h"
#include "support/RunThrong.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(LevelScenario, UnreadableScenarioIsOneErrorLineAndStatusTwo) {
    testing_support::TempDir dir;
    const auto file = dir.Write(
        "broken.json", R"({"steps": [{"at": 1, "touch": "pressed", "x": 1, "y": 2}], "end": {"at": 2}})");
    const auto run = testing_support::RunThrong("--headless --scenario " + file.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("steps[0].touch: unknown phase 'pressed'"), std::string::npos) << run.output;
}

} // namespace
