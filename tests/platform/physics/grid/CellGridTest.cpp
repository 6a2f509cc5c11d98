// The grid the gliding bodies' pairs come from: every cell gives exactly its own points in increasing
// order (cells that share a hash bucket included), and a box walks its cells row by row.
#include "platform/physics/grid/CellGrid.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace platform;

namespace {

struct Points {
    std::vector<float> x, z;
};

// More cells than buckets can tell apart, so that many buckets hold points of several cells.
Points Scatter(uint32_t count, float extent, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> along(-extent, extent);
    Points p;
    for (uint32_t i = 0; i < count; ++i) {
        p.x.push_back(along(random));
        p.z.push_back(along(random));
    }
    return p;
}

void Build(CellGrid& grid, const Points& p, float cellSize) {
    grid.Build(static_cast<uint32_t>(p.x.size()), cellSize, [&](uint32_t i, float& x, float& z) {
        x = p.x[i];
        z = p.z[i];
    });
}

std::vector<uint32_t> InCell(const CellGrid& grid, CellGrid::Cell cell) {
    std::vector<uint32_t> found;
    grid.ForEachInCell(cell, [&](uint32_t i) { found.push_back(i); });
    return found;
}

TEST(CellGrid, EachCellGivesItsOwnPointsInIncreasingOrder) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        const Points p = Scatter(300, 12, seed);
        CellGrid grid;
        Build(grid, p, 0.5f);
        for (int cx = -25; cx < 25; ++cx)
            for (int cz = -25; cz < 25; ++cz) {
                std::vector<uint32_t> expected;
                for (uint32_t i = 0; i < grid.size(); ++i)
                    if (grid.CellOf(i) == CellGrid::Cell{cx, cz}) expected.push_back(i);
                ASSERT_EQ(InCell(grid, {cx, cz}), expected) << "seed " << seed << " cell " << cx << "," << cz;
            }
    }
}

TEST(CellGrid, ABoxWalksItsCellsRowByRowOrEveryPointWhenLarger) {
    // Points 0 and 3 share cell (0, 0); 1 is in (1, 0), 2 in (0, 1), 4 far away.
    const Points p{{0.1f, 1.5f, 0.2f, 0.3f, 40}, {0.1f, 0.2f, 1.5f, 0.4f, 40}};
    CellGrid grid;
    Build(grid, p, 1);
    std::vector<uint32_t> walked;
    grid.ForEachInBox({0, 0}, {1, 1}, [&](uint32_t i) { walked.push_back(i); });
    EXPECT_EQ(walked, (std::vector<uint32_t>{0, 3, 1, 2}));
    walked.clear();
    grid.ForEachInBox({-5, -5}, {5, 5}, [&](uint32_t i) { walked.push_back(i); });
    EXPECT_EQ(walked, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
}

TEST(CellGrid, ARebuildWithFewerPointsForgetsTheOldOnes) {
    CellGrid grid;
    Build(grid, Scatter(100, 3, 4), 0.5f);
    Build(grid, Points{{0.1f}, {0.1f}}, 0.5f);
    EXPECT_EQ(InCell(grid, {0, 0}), std::vector<uint32_t>{0});
    for (int cx = -6; cx < 6; ++cx)
        for (int cz = -6; cz < 6; ++cz)
            EXPECT_EQ(InCell(grid, {cx, cz}).empty(), cx != 0 || cz != 0) << cx << "," << cz;
}

} // namespace
