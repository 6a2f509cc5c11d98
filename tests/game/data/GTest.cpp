/*
 * Checks the G helpers at the values where their result changes form. The number, distance and
 * login-date tests feed tables of inputs to pure functions. The clock test instead needs the data
 * fixture, because the time stamp and the item store belong to the running application.
 */
#include "data/G.h"
#include "DataFixture.h"
#include "data/DataCenter.h"

#include <gtest/gtest.h>

namespace {

// The K, M and B borders are exclusive (1000 stays plain, 1001 becomes 1.00K), while the number of
// decimals changes at 10000 and 100000 inclusive. The decimals are chosen before rounding, so 9999
// prints as 10.00K and not 10.0K.
TEST(GHelpers, FormatNumAtItsBorders) {
    const struct {
        int num;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-5, "-5"},
        {-1234567, "-1234567"},
        {1000, "1000"},
        {1001, "1.00K"},
        {1005, "1.01K"}, // 1.00499995 in float reads 1.005000 first
        {1500, "1.50K"},
        {9999, "10.00K"},
        {10000, "10.0K"},
        {25000, "25.0K"},
        {99999, "100.0K"},
        {100000, "100K"},
        {150000, "150K"},
        {999499, "999K"},
        {1000000, "1000K"},
        {1000001, "1.0M"},
        {2500000, "2.5M"},
        {1000000000, "1000.0M"},
        {1000000001, "1.0B"},
        {2000000000, "2.0B"},
        {2147483647, "2.1B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(G::FormatNum(c.num), c.text) << c.num;
}

TEST(GHelpers, PointXZDistanceIgnoresHeight) {
    EXPECT_FLOAT_EQ(G::PointXZDistance({0, 5, 0}, {3, -2, 4}), 5.0f);
    EXPECT_FLOAT_EQ(G::PointXZDistance({1, 0, 1}, {1, 100, 1}), 0.0f);
}

// Each text is the tick count since 0001-01-01 added to INT64_MIN: 638397072000000000 ticks give
// -8584974964854775808 for the first row.
TEST(GHelpers, LoginDateIsTheEncodedUtcTicks) {
    const struct {
        int64_t unixMillis;
        const char* text;
    } cases[] = {
        {1704110400000, "-8584974964854775808"}, // 2024-01-01 12:00 UTC
        {0, "-8602016068854775808"},             // 1970-01-01: 621355968000000000 ticks
        {1704110400001, "-8584974964854765808"}, // one millisecond is 10000 ticks
        {INT64_MIN, "-9223372036854775808"},     // held at 0001-01-01
    };
    for (const auto& c : cases)
        EXPECT_EQ(G::EncodeLoginDate(c.unixMillis), c.text) << c.unixMillis;
}

using GClockTest = DataTest;

TEST_F(GClockTest, TimeStampAndStoreBelongToTheApplication) {
    EXPECT_EQ(G::GetTimeStamp(), kNow);
    G::dc().AddMoney(7);
    {
        // Declared before the application, so the directory is destroyed after the application
        // that uses it.
        testing_support::TempDir otherData;
        platform::Application other(THRONG_ASSETS_DIR, otherData.path());
        EXPECT_EQ(G::dc().GetMoney(), 0);
        EXPECT_NE(G::GetTimeStamp(), kNow); // the pin went with the other application
    }
    EXPECT_EQ(G::dc().GetMoney(), 7);
}

} // namespace
