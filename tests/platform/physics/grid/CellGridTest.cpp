// The grid the gliding bodies' pairs come from: every cell gives exactly its own points in increasing
// order, a box walks its cells row by row, and what lies ahead of a point is the rest of its cell and
// the four cells after it, in the order a cell-by-cell search would visit them (whether the points
// are counted out or, spread far, sorted).
#include "platform/physics/grid/CellGrid.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace platform;

namespace {

struct Points {
    std::vector<float> x, z;
};

// Points at random over a square, many cells holding several.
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

std::vector<uint32_t> AheadOf(const CellGrid& grid, uint32_t point) {
    std::vector<uint32_t> found;
    const CellGrid::Ahead ahead = grid.AheadOf(grid.PositionOf(point));
    for (const CellGrid::Range range : {ahead.rest, ahead.next, ahead.aboveRow})
        for (uint32_t k = range.begin; k < range.end; ++k)
            found.push_back(grid.PointAt(k));
    return found;
}

TEST(CellGrid, AheadOfAPointLieTheLaterOnesOfItsCellThenFourCellsAfterIt) {
    Points spread = Scatter(300, 4, 9);
    spread.x.push_back(1e6f); // far enough that the points are sorted rather than counted out
    spread.z.push_back(-3);
    for (const Points& p : {Scatter(300, 4, 7), Scatter(40, 30, 8), spread}) {
        CellGrid grid;
        Build(grid, p, 0.5f);
        for (uint32_t i = 0; i < grid.size(); ++i) {
            const CellGrid::Cell home = grid.CellOf(i);
            std::vector<uint32_t> expected;
            for (uint32_t j = i + 1; j < grid.size(); ++j)
                if (grid.CellOf(j) == home) expected.push_back(j);
            for (const CellGrid::Cell step : {CellGrid::Cell{1, 0}, {-1, 1}, {0, 1}, {1, 1}}) {
                const std::vector<uint32_t> there = InCell(grid, {home.x + step.x, home.z + step.z});
                expected.insert(expected.end(), there.begin(), there.end());
            }
            ASSERT_EQ(AheadOf(grid, i), expected) << p.x.size() << " points, point " << i;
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
