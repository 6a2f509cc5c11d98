// The slot search's buckets answer exactly as a scan of every place: near the reach, across cell
// edges, for crowds spread far, and with no places at all.
#include "crowd/SlotGrid.h"
#include "data/G.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

using platform::Vector3;

namespace {

// The plain reference answer, which the grid must match. The comparison is strict, so a place
// exactly at the reach leaves the spot free, and an empty list makes every spot free. Height plays
// no part, which is why places get random heights below.
bool ScanSaysFree(const std::vector<Vector3>& places, Vector3 at, float reach) {
    for (const Vector3& p : places)
        if (G::PointXZDistance(p, at) < reach) return false;
    return true;
}

TEST(SlotGrid, AnswersAsAScanOfEveryPlace) {
    const struct {
        const char* name;
        int places;
        float spread; // places in [-spread, spread] on x and z
        float reach;
    } cases[] = {{"a packed crowd", 300, 6, 0.8f},
                 {"a sparse crowd", 40, 20, 1.2f},
                 {"one far from the rest", 1, 0, 0.8f},
                 {"a crowd wider than its cells allow", 50, 5000, 0.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixed seed repeats the same places and probes on each run, so a failure can be
        // reproduced.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> coordinate(-c.spread, c.spread);
        std::vector<Vector3> places;
        for (int i = 0; i < c.places; ++i)
            places.push_back({coordinate(random), coordinate(random), coordinate(random)});
        // With spread 0 the first place is the origin. The second lies 500 units away, leaving a
        // large empty stretch between them.
        if (c.places == 1) places.push_back({400, 0, -300});
        SlotGrid grid;
        for (const Vector3& p : places)
            grid.Add(p);
        grid.Build(c.reach);

        int free = 0, taken = 0;
        // Probes reach 3 units past the places, so spots outside the occupied area are asked about
        // too.
        std::uniform_real_distribution<float> probe(-c.spread - 3, c.spread + 3);
        std::uniform_real_distribution<float> angle(0, 6.2831853f);
        for (int i = 0; i < 4000; ++i) {
            Vector3 at{probe(random), 0, probe(random)};
            // Odd probes sit at 0.9999 or 1.0001 times the reach, where a wrongly skipped
            // neighbouring cell or a loose comparison would change the answer.
            if (i % 2) { // right at the reach of a place, to either side of it
                const Vector3& p = places[i % places.size()];
                const float a = angle(random);
                const float d = c.reach * (i % 4 == 1 ? 0.9999f : 1.0001f);
                at = {p.x + d * std::cos(a), 0, p.z + d * std::sin(a)};
            }
            const bool expected = ScanSaysFree(places, at, c.reach);
            ASSERT_EQ(grid.IsFree(at, c.reach), expected) << "at " << at.x << ", " << at.z;
            (expected ? free : taken) += 1;
        }
        // Agreement proves little if all probes got the same answer, so each case must produce
        // both.
        EXPECT_GT(free, 0);
        EXPECT_GT(taken, 0);
    }
}

TEST(SlotGrid, EmptyOrUnboundedPlaces) {
    SlotGrid grid;
    grid.Build(0.8f);
    EXPECT_TRUE(grid.IsFree({0, 0, 0}, 0.8f)) << "no places";
    grid.Add({0, 0, 0});
    // An infinite coordinate must not spoil the cells for the finite place: 0.5 from the origin is
    // still taken, and 2 is free.
    grid.Add({std::numeric_limits<float>::infinity(), 0, 0});
    grid.Build(0.8f);
    EXPECT_FALSE(grid.IsFree({0.5f, 0, 0}, 0.8f));
    EXPECT_TRUE(grid.IsFree({2, 0, 0}, 0.8f));
    // After Clear and a new Build the origin no longer blocks its surroundings; only the new place
    // does.
    grid.Clear();
    grid.Add({10, 0, 10});
    grid.Build(0.8f);
    EXPECT_TRUE(grid.IsFree({0.5f, 0, 0}, 0.8f)) << "built afresh";
    EXPECT_FALSE(grid.IsFree({10, 0, 10.5f}, 0.8f));
    // A comparison with NaN is false, so no place counts as near and the spot is free, just as in
    // the scan.
    EXPECT_TRUE(grid.IsFree({std::nanf(""), 0, 0}, 0.8f));
}

} // namespace
