// A balance row as a line of balance.csv and of a worker's pipe.
#include "app/balance/BalanceRow.h"

#include <gtest/gtest.h>

namespace {

TEST(BalanceRow, ReadsBackWhatItWritesAndNothingElse) {
    const BalanceRow row{"no-upgrades", 3, 12, 2, true, 27.5, 140, 96, 1200, 1450};
    const auto back = BalanceRow::FromCsv(row.ToCsv());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToCsv(), row.ToCsv());
    for (const char* bad : {"", "best,1,1,1,1,1,1,1,1", "best,1,1,1,2,1,1,1,1,1", "best,x,1,1,1,1,1,1,1,1",
                            "best,1,1,1,1,1,1,1,1,1,1", ",1,1,1,1,1,1,1,1,1"})
        EXPECT_FALSE(BalanceRow::FromCsv(bad)) << bad;
}

} // namespace
