// The goals of a balance report, held against hand-made rows.
#include "app/balance/BalanceGoals.h"
#include "app/balance/BalanceFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using balance_testing::AddRun;

// Looks a goal up by the beginning of its text and returns the first match, so `start` must be
// long enough to tell goals of one policy apart. The reference points into `goals`, which has to
// outlive it.
const GoalResult& Goal(const std::vector<GoalResult>& goals, const std::string& start) {
    const auto it = std::find_if(goals.begin(), goals.end(),
                                 [&](const GoalResult& g) { return g.goal.rfind(start, 0) == 0; });
    EXPECT_NE(it, goals.end()) << start;
    return *it;
}

TEST(BalanceGoals, NameTheLevelThatMissesAGoal) {
    std::vector<BalanceRow> rows;
    for (int run = 1; run <= 4; ++run) {
        // Only run 1 needs a second try at level 6: the average is (2 + 1 + 1 + 1) / 4 = 1.25
        // tries, and 4 wins in 5 tries make 80%.
        AddRun(rows, "best", run, {1, 1, 1, 1, 1, run == 1 ? 2 : 1, 1});
        AddRun(rows, "random", run, {2, 2, 2, 3, 1, 3, 3}); // level 5 always won at once
        // The last entry gives level 7 ten lost tries in each run and no win, so its win rate is 0
        // of 40.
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
    // The same 0% at level 7 meets this goal and breaks the next one, which is why both are needed
    // to describe a level that is hard but can be won.
    EXPECT_TRUE(Goal(goals, "no-upgrades: win rate below 30%").met);
    EXPECT_FALSE(Goal(goals, "no-upgrades: never 0%").met) << "level 7 is never won";
}

// Each run wins level 2 at the fourth try, so 2 wins in 8 tries make 25% between two levels at
// 100%. That dip of 75 points must fail, where the 20 points in the test above pass.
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
