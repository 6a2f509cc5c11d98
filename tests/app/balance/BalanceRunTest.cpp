// The balance report played for real: one run in this process, and the command with its files.
#include "app/balance/BalanceRun.h"
#include "app/balance/BalanceRow.h"
#include "platform/util/Log.h"
#include "support/EngineFixture.h"
#include "support/RunThrong.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

using testing_support::RunThrong;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(BalanceRun, TheBestPlayerWinsLevelOneAtTheFirstTry) {
    platform::Log::SetConsoleEnabled(false);
    std::vector<BalanceRow> rows;
    const BalanceJob job{FindBalancePolicy("best"), 1, 1, 7, {}};
    ASSERT_TRUE(PlayBalanceRun(job, [&rows](const BalanceRow& row) { rows.push_back(row); }));
    platform::Log::SetConsoleEnabled(true);
    ASSERT_EQ(rows.size(), 1u);
    const BalanceRow& r = rows[0];
    EXPECT_EQ(r.policy, "best");
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.attempt, 1);
    EXPECT_TRUE(r.won);
    EXPECT_GT(r.seconds, 5);
    EXPECT_GT(r.membersAtBoss, 0);
    EXPECT_GE(r.peakMembers, r.membersAtBoss);
    EXPECT_EQ(r.moneyBefore, 0) << "a run starts on a fresh store";
    EXPECT_GT(r.moneyAfter, r.moneyBefore) << "the win's reward is paid before the next level";
}

TEST(BalanceCommand, WritesTheTableAndTheChartOfATwoLevelRun) {
    testing_support::TempDir out;
    const auto result = RunThrong(
        "--balance --levels 2 --runs 2 --jobs 2 --policy best --policy random --out " + out.path().string(),
        false);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find('\r'), std::string::npos) << "piped, no progress line";
    EXPECT_NE(result.output.find("balance: 2 policies x 2 runs, levels 1-2"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("best: levels 1-2 won at the first try"), std::string::npos)
        << result.output;

    std::istringstream csv(ReadFile(out.path() / "balance.csv"));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "policy,run,level,try,won,seconds,peak_members,members_at_boss,money_before,money_after");
    std::set<std::tuple<std::string, int, int>> levelsPlayed;
    int previousMoney = 0;
    while (std::getline(csv, line)) {
        const auto row = BalanceRow::FromCsv(line);
        ASSERT_TRUE(row) << line;
        EXPECT_TRUE(row->policy == "best" || row->policy == "random") << line;
        EXPECT_TRUE(row->run == 1 || row->run == 2) << line;
        if (row->policy == "best") {
            EXPECT_TRUE(row->won) << line;
            if (row->level == 2) {
                EXPECT_EQ(row->moneyBefore, previousMoney) << "the store goes on to level 2";
            }
            previousMoney = row->moneyAfter;
        }
        levelsPlayed.insert({row->policy, row->run, row->level});
    }
    for (int run = 1; run <= 2; ++run)
        for (int level = 1; level <= 2; ++level)
            EXPECT_TRUE(levelsPlayed.count({"best", run, level})) << "best run " << run << " level " << level;

    const std::string svg = ReadFile(out.path() / "balance.svg");
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_EQ(Occurrences(svg, "<polyline"), 4u) << "two policies in each of the two charts";
    EXPECT_NE(svg.find(">best</text>"), std::string::npos);
    EXPECT_NE(svg.find(">random</text>"), std::string::npos);
}

TEST(BalanceCommand, RefusesAnUnknownPolicy) {
    testing_support::TempDir out;
    const auto run = RunThrong("--balance --policy lucky --out " + out.path().string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("unknown policy 'lucky'"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(out.path() / "balance.csv"));
}

TEST(LevelStart, AutoplayOpensOnTheLevelAskedForWithoutTouchingAGivenStoreElsewhere) {
    const auto fresh = RunThrong("--headless --autoplay --level 3 --seed 2", false);
    ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
    EXPECT_NE(fresh.output.find("{\"level\":3,"), std::string::npos) << fresh.output;

    testing_support::TempDir data;
    const auto given = RunThrong("--headless --autoplay --level 2 --data-dir " + data.path().string(), false);
    ASSERT_EQ(given.exitCode, 0) << given.output;
    EXPECT_NE(given.output.find("{\"level\":2,"), std::string::npos) << given.output;
    const auto next = RunThrong("--headless --autoplay --data-dir " + data.path().string(), false);
    EXPECT_NE(next.output.find("{\"level\":3,"), std::string::npos) << "the given store kept the progress:\n"
                                                                    << next.output;
}

} // namespace
