// The wall clock's doors for recording and replay: fed readings come back once each, in order,
// ahead of a pinned "now"; the observer sees every reading, whichever source gave it.
#include "platform/frame/Clock.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

using ClockTest = testing_support::EngineTest;

TEST_F(ClockTest, FedReadingsComeBackOnceEachInOrderThenThePinnedOne) {
    std::vector<int64_t> seen;
    Clock::SetReadingObserver([&](int64_t now) { seen.push_back(now); });
    Clock::SetFixedForTests(500);
    Clock::Feed(30);
    Clock::Feed(20);
    EXPECT_EQ(Clock::NowUnixMillis(), 30);
    EXPECT_EQ(Clock::NowUnixMillis(), 20);
    EXPECT_EQ(Clock::NowUnixMillis(), 500);
    Clock::SetReadingObserver({});
    EXPECT_EQ(Clock::NowUnixMillis(), 500);
    EXPECT_EQ(seen, (std::vector<int64_t>{30, 20, 500}));
}

} // namespace
