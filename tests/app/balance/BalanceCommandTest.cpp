// `throng --balance` as a designer runs it: the table and the chart of a short report, and bad options.
#include "app/balance/BalanceRow.h"
#include "support/EngineFixture.h"
#include "support/RunThrong.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <tuple>

namespace {

using testing_support::RunThrong;

// A file that cannot be opened gives an empty string, so a missing report fails the checks on its
// text instead of throwing.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search goes on one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Two policies, two runs and two levels are the smallest report in which each of these can be
// mixed up with another. The rows are checked one by one while the table is read, then the set of
// levels played, then the chart.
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
    // A level that takes several tries has several rows; the set folds them into one entry per
    // policy, run and level.
    std::set<std::tuple<std::string, int, int>> levelsPlayed;
    // Carries the money from one "best" row to the next. This works because the rows of a run
    // stand together in level order, even though two jobs play at once.
    int previousMoney = 0;
    while (std::getline(csv, line)) {
        const auto row = BalanceRow::FromCsv(line);
        ASSERT_TRUE(row) << line;
        EXPECT_TRUE(row->policy == "best" || row->policy == "random") << line;
        EXPECT_TRUE(row->run == 1 || row->run == 2) << line;
        // Only "best" is sure to win here, so a lost row of "random" is no failure.
        if (row->policy == "best") {
            EXPECT_TRUE(row->won) << line;
            if (row->level == 2) {
                EXPECT_EQ(row->moneyBefore, previousMoney) << "the store goes on to level 2";
            }
            previousMoney = row->moneyAfter;
        }
        levelsPlayed.insert({row->policy, row->run, row->level});
    }
    // All four pairs of run and level must be there for "best"; without this a table with no rows
    // would pass the loop above.
    for (int run = 1; run <= 2; ++run)
        for (int level = 1; level <= 2; ++level)
            EXPECT_TRUE(levelsPlayed.count({"best", run, level})) << "best run " << run << " level " << level;

    const std::string svg = ReadFile(out.path() / "balance.svg");
    // A reverse search from position 0 can match only at the very start, so this means "begins
    // with".
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    // One line for each policy in each chart: 2 x 2 = 4.
    EXPECT_EQ(Occurrences(svg, "<polyline"), 4u) << "two policies in each of the two charts";
    EXPECT_NE(svg.find(">best</text>"), std::string::npos);
    EXPECT_NE(svg.find(">random</text>"), std::string::npos);
}

TEST(BalanceCommand, RefusesAnUnknownPolicy) {
    testing_support::TempDir out;
    const auto run = RunThrong("--balance --policy lucky --out " + out.path().string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("unknown policy 'lucky'"), std::string::npos) << run.output;
    // The policy is checked before the report is begun, so a refused command leaves no table
    // behind.
    EXPECT_FALSE(std::filesystem::exists(out.path() / "balance.csv"));
}

} // namespace
