// The autoplay wins the first five levels in a row in one headless run, and the store it leaves
// behind remembers them.
#include "support/EngineFixture.h"
#include "support/RunThrong.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

TEST(Autoplay, WinsTheFiveLevelsInARowAndTheGameRemembersThem) {
    testing_support::TempDir data;
    const auto run = testing_support::RunThrong(
        "--headless --autoplay --levels 5 --seed 5 --data-dir " + data.path().string(), false);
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
