// A hashed uniform grid over the horizontal plane: points (x, z) sorted into square cells, so that a
// cell's neighbours give the points that can be near. Rebuilt whole from the points whenever they
// have moved; its storage is kept from one build to the next, so a build allocates only when the
// point count reaches a new high.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {

class CellGrid {
public:
    struct Cell {
        int x = 0, z = 0;
        bool operator==(const Cell&) const = default;
    };
    // Positions in order(): one cell's points, in increasing order.
    struct Range {
        uint32_t begin = 0, end = 0;
    };
    // Where a point's pairs are looked for, each pair once: its own cell and the four neighbours that
    // come after it (the other four find it from theirs).
    static constexpr std::array<Cell, 4> kForward{{{1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

    // `positionOf(i, x, z)` gives point i's coordinates.
    template <class PositionOf> void Build(uint32_t count, float cellSize, PositionOf positionOf) {
        cellSize_ = cellSize;
        inverse_ = 1.0f / cellSize;
        Reset(count);
        for (uint32_t i = 0; i < count; ++i) {
            float x = 0, z = 0;
            positionOf(i, x, z);
            cells_[i] = CellAt(x, z);
            ++bucketStart_[Bucket(cells_[i]) + 1];
        }
        Sort();
    }

    Cell CellAt(float x, float z) const {
        return {static_cast<int>(std::floor(x * inverse_)), static_cast<int>(std::floor(z * inverse_))};
    }
    Cell CellOf(uint32_t point) const { return cells_[point]; }
    float cellSize() const { return cellSize_; }
    uint32_t size() const { return static_cast<uint32_t>(cells_.size()); }
    // The points grouped by cell.
    const std::vector<uint32_t>& order() const { return order_; }
    // Where the point sits in order().
    uint32_t RankOf(uint32_t point) const { return rank_[point]; }

    Range RangeOf(Cell cell) const {
        const uint32_t bucket = Bucket(cell);
        for (uint32_t k = bucketCells_[bucket]; k < bucketCells_[bucket + 1]; ++k)
            if (groups_[k].cell == cell) return groups_[k].range;
        return {};
    }
    Range HomeOf(uint32_t point) const { return groups_[groupOf_[point]].range; }
    // The ranges of the kForward cells from the point's; valid after FindForward, until the next build.
    const std::array<Range, 4>& ForwardOf(uint32_t point) const { return groups_[groupOf_[point]].forward; }
    void FindForward();

    template <class Visit> void ForEachInCell(Cell cell, Visit visit) const {
        const Range r = RangeOf(cell);
        for (uint32_t k = r.begin; k < r.end; ++k)
            visit(order_[k]);
    }
    // Every point whose cell lies in the box of cells (each once); all points when the box holds
    // more cells than there are points.
    template <class Visit> void ForEachInBox(Cell lo, Cell hi, Visit visit) const {
        const double cells = (double(hi.x) - lo.x + 1) * (double(hi.z) - lo.z + 1);
        if (cells > double(size())) {
            for (uint32_t i = 0; i < size(); ++i)
                visit(i);
            return;
        }
        for (int z = lo.z; z <= hi.z; ++z)
            for (int x = lo.x; x <= hi.x; ++x)
                ForEachInCell({x, z}, visit);
    }

private:
    // The points of one cell.
    struct Group {
        Cell cell;
        Range range;
        std::array<Range, 4> forward;
    };
    uint32_t Bucket(Cell c) const {
        return ((static_cast<uint32_t>(c.x) * 73856093u) ^ (static_cast<uint32_t>(c.z) * 19349663u)) & mask_;
    }
    void Reset(uint32_t count);
    void Sort();
    void GroupBucket(uint32_t begin, uint32_t end);

    float cellSize_ = 1, inverse_ = 1;
    uint32_t mask_ = 0;
    std::vector<Cell> cells_;           // by point
    std::vector<uint32_t> rank_;        // by point: its place in order_
    std::vector<uint32_t> groupOf_;     // by point: its cell's group
    std::vector<uint32_t> bucketStart_; // by bucket: where its points begin in order_; one more at the end
    std::vector<uint32_t> bucketCells_; // by bucket: where its groups begin; one more at the end
    std::vector<uint32_t> fill_;        // scratch for the sort
    std::vector<uint32_t> order_;       // points by bucket, then by cell, then increasing
    std::vector<Group> groups_;         // in the order of order_
};

} // namespace platform
