// The figures and goals of a balance report, counted from hand-made rows.
#include "app/balance/BalanceStats.h"
#include "app/balance/BalanceGoals.h"
#include "app/balance/BalanceRow.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A run of `policy` that needs `tries[i]` tries for level i + 1 (11: a wall after 10 lost tries).
void AddRun(std::vector<BalanceRow>& rows, const std::string& policy, int run,
            const std::vector<int>& tries) {
    for (size_t i = 0; i < tries.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        for (int t = 1; t <= std::min(tries[i], 10); ++t)
            rows.push_back({policy, run, level, t, t == tries[i], 20, 30, 25, 0, 0});
        if (tries[i] > 10) return;
    }
}

const GoalResult& Goal(const std::vector<GoalResult>& goals, const std::string& start) {
    const auto it = std::find_if(goals.begin(), goals.end(),
                                 [&](const GoalResult& g) { return g.goal.rfind(start, 0) == 0; });
    EXPECT_NE(it, goals.end()) << start;
    return *it;
}

TEST(BalanceRow, ReadsBackWhatItWritesAndNothingElse) {
    const BalanceRow row{"no-upgrades", 3, 12, 2, true, 27.5, 140, 96, 1200, 1450};
    const auto back = BalanceRow::FromCsv(row.ToCsv());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToCsv(), row.ToCsv());
    for (const char* bad : {"", "best,1,1,1,1,1,1,1,1", "best,1,1,1,2,1,1,1,1,1", "best,x,1,1,1,1,1,1,1,1",
                            "best,1,1,1,1,1,1,1,1,1,1", ",1,1,1,1,1,1,1,1,1"})
        EXPECT_FALSE(BalanceRow::FromCsv(bad)) << bad;
}

TEST(BalanceStats, CountsTriesFirstTryWinsAndWalls) {
    std::vector<BalanceRow> rows;
    AddRun(rows, "best", 1, {1, 3, 1});
    AddRun(rows, "best", 2, {1, 11}); // stops at level 2
    AddRun(rows, "other", 1, {5});
    const BalanceStats stats(rows, {"best"}, 3);
    const LevelFigures& one = stats.At(0, 1);
    EXPECT_EQ(one.runsReached, 2);
    EXPECT_DOUBLE_EQ(one.FirstTryRate(), 1);
    const LevelFigures& two = stats.At(0, 2);
    EXPECT_EQ(two.tries, 13);
    EXPECT_EQ(two.wins, 1);
    EXPECT_EQ(two.walls, 1);
    EXPECT_DOUBLE_EQ(two.MeanTries(), 6.5);
    EXPECT_DOUBLE_EQ(two.FirstTryRate(), 0);
    EXPECT_EQ(stats.At(0, 3).runsReached, 1) << "the run that stopped never reached level 3";
    EXPECT_EQ(stats.IndexOf("other"), -1);
}

TEST(BalanceGoals, NameTheLevelThatMissesAGoal) {
    std::vector<BalanceRow> rows;
    for (int run = 1; run <= 4; ++run) {
        AddRun(rows, "best", run, {1, 1, 1, 1, 1, run == 1 ? 2 : 1, 1});
        AddRun(rows, "random", run, {2, 2, 2, 3, 1, 3, 3}); // level 5 always won at once
        AddRun(rows, "no-upgrades", run, {1, 1, 1, 1, 1, 1, 11});
    }
    const std::vector<GoalResult> goals =
        CheckBalanceGoals(BalanceStats(rows, {"best", "random", "no-upgrades"}, 7));
    EXPECT_TRUE(Goal(goals, "best: levels 1-5 won at the first try").met);
    EXPECT_TRUE(Goal(goals, "best: levels 1-7 won in <= 3").met) << "level 6 averages 1.25 tries";
    EXPECT_TRUE(Goal(goals, "best: no run stopped").met);
    const GoalResult& smooth = Goal(goals, "best: no level's win rate");
    EXPECT_TRUE(smooth.met) << smooth.detail << ": 80% at level 6 is only 20 points below its neighbours";
    const GoalResult& random = Goal(goals, "random:");
    EXPECT_FALSE(random.met);
    EXPECT_EQ(random.detail, "level 5: 100% of tries won");
    EXPECT_TRUE(Goal(goals, "no-upgrades: win rate below 30%").met);
    EXPECT_FALSE(Goal(goals, "no-upgrades: never 0%").met) << "level 7 is never won";
}

TEST(BalanceGoals, ADipBelowBothNeighboursBreaksTheCurve) {
    std::vector<BalanceRow> rows;
    for (int run = 1; run <= 2; ++run)
        AddRun(rows, "best", run, {1, 4, 1});
    const std::vector<GoalResult> goals = CheckBalanceGoals(BalanceStats(rows, {"best"}, 3));
    const GoalResult& smooth = Goal(goals, "best: no level's win rate");
    EXPECT_FALSE(smooth.met);
    EXPECT_EQ(smooth.detail, "level 2: 25% between 100% and 100%");
}

} // namespace
