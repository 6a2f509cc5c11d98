// The wrapping queue: first in, first out across a wrap, a grow and a reserve made while wrapped.
#include "platform/util/RingQueue.h"

#include <gtest/gtest.h>
#include <vector>

using platform::RingQueue;

namespace {

std::vector<int> Drain(RingQueue<int>& q) {
    std::vector<int> out;
    while (!q.empty()) {
        out.push_back(q.front());
        q.pop_front();
    }
    return out;
}

// Eight slots (the first buffer) with the head moved to slot 5, so that the queue wraps.
RingQueue<int> Wrapped() {
    RingQueue<int> q;
    for (int i = 0; i < 5; ++i)
        q.emplace_back(-1);
    for (int i = 0; i < 5; ++i)
        q.pop_front();
    for (int i = 1; i <= 6; ++i)
        q.emplace_back(i);
    return q;
}

TEST(RingQueue, KeepsOrderThroughGrowAndReserve) {
    RingQueue<int> grown = Wrapped();
    for (int i = 7; i <= 12; ++i)
        grown.emplace_back(i); // past eight: grows while wrapped
    EXPECT_EQ(Drain(grown), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    RingQueue<int> reserved = Wrapped();
    reserved.reserve(20);
    reserved.reserve(4); // never shrinks
    for (int i = 7; i <= 20; ++i)
        reserved.emplace_back(i);
    EXPECT_EQ(reserved.size(), 20u);
    std::vector<int> expected;
    for (int i = 1; i <= 20; ++i)
        expected.push_back(i);
    EXPECT_EQ(Drain(reserved), expected);
}

} // namespace
