// The figures of a balance report, counted from hand-made rows.
#include "app/balance/BalanceStats.h"
#include "app/balance/BalanceFixture.h"

#include <gtest/gtest.h>

namespace {

using balance_testing::AddRun;

// Counts two "best" runs and one "other" run with the limit 3, and checks that level 3, where only
// the first run arrived, still has figures.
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
    // The 11 of the stopped run adds only 10 tries, so 3 + 10 = 13 and the mean over two runs is
    // 6.5.
    EXPECT_EQ(two.tries, 13);
    EXPECT_EQ(two.wins, 1);
    EXPECT_EQ(two.walls, 1);
    EXPECT_DOUBLE_EQ(two.MeanTries(), 6.5);
    EXPECT_DOUBLE_EQ(two.FirstTryRate(), 0);
    EXPECT_EQ(stats.At(0, 3).runsReached, 1) << "the run that stopped never reached level 3";
    EXPECT_EQ(stats.IndexOf("other"), -1);
}

} // namespace
