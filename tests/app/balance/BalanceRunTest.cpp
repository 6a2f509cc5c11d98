// One balance run played for real in this process.
#include "app/balance/BalanceRun.h"
#include "app/balance/BalanceRow.h"
#include "platform/util/Log.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(BalanceRun, TheBestPlayerWinsLevelOneAtTheFirstTry) {
    platform::Log::SetConsoleEnabled(false);
    // The callback fills this during the call, so the rows can be read once PlayBalanceRun has
    // returned.
    std::vector<BalanceRow> rows;
    const BalanceJob job{FindBalancePolicy("best"), 1, 1, 7, {}};
    ASSERT_TRUE(PlayBalanceRun(job, [&rows](const BalanceRow& row) { rows.push_back(row); }));
    platform::Log::SetConsoleEnabled(true);
    // Each try gives a row of its own, so a single row means that one level was played and no try
    // was lost.
    ASSERT_EQ(rows.size(), 1u);
    const BalanceRow& r = rows[0];
    EXPECT_EQ(r.policy, "best");
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.attempt, 1);
    EXPECT_TRUE(r.won);
    EXPECT_GT(r.seconds, 5);
    EXPECT_GT(r.membersAtBoss, 0);
    // The peak covers the whole level, including the arrival at the boss, so it can never be the
    // smaller number.
    EXPECT_GE(r.peakMembers, r.membersAtBoss);
    EXPECT_EQ(r.moneyBefore, 0) << "a run starts on a fresh store";
    EXPECT_GT(r.moneyAfter, r.moneyBefore) << "the win's reward is paid before the next level";
}

} // namespace
