// Scenario scripts pressing controls through the interface: the start step and taps, and a tap on a
// control that is not there noted in the run's log.
#include "support/EngineFixture.h"
#include "support/JsonLines.h"
#include "support/RunThrong.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
using testing_support::JsonLines;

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

} // namespace
