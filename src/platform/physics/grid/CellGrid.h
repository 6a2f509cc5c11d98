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

    // `positionOf(i, x, z)` gives point i's coordinates.
    template <class PositionOf> void Build(uint32_t count, float cellSize, PositionOf positionOf) {
        cellSize_ = cellSize;
        inverse_ = 1.0f / cellSize;
        Reset(count);
        for (uint32_t i = 0; i < count; ++i) {
            float x = 0, z = 0;
            positionOf(i, x, z);
            cells_[i] = CellAt(x, z);
            ++start_[Bucket(cells_[i]) + 1];
        }
        Sort();
    }

    Cell CellAt(float x, float z) const {
        return {static_cast<int>(std::floor(x * inverse_)), static_cast<int>(std::floor(z * inverse_))};
    }
    Cell CellOf(uint32_t point) const { return cells_[point]; }
    float cellSize() const { return cellSize_; }
    uint32_t size() const { return static_cast<uint32_t>(cells_.size()); }
    // The k-th point in the order that keeps each cell's points together.
    uint32_t PointAt(uint32_t k) const { return entries_[k].point; }
    // Where the point sits in that order.
    uint32_t RankOf(uint32_t point) const { return rank_[point]; }

    Range RangeOf(Cell cell) const {
        const uint32_t bucket = Bucket(cell);
        const uint32_t end = start_[bucket + 1];
        Range r{start_[bucket], 0};
        while (r.begin < end && !(entries_[r.begin].cell == cell))
            ++r.begin;
        r.end = r.begin;
        while (r.end < end && entries_[r.end].cell == cell)
            ++r.end;
        return r;
    }
    template <class Visit> void ForEachInCell(Cell cell, Visit visit) const {
        const Range r = RangeOf(cell);
        for (uint32_t k = r.begin; k < r.end; ++k)
            visit(entries_[k].point);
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
    struct Entry {
        Cell cell;
        uint32_t point;
    };
    uint32_t Bucket(Cell c) const {
        return ((static_cast<uint32_t>(c.x) * 73856093u) ^ (static_cast<uint32_t>(c.z) * 19349663u)) & mask_;
    }
    void Reset(uint32_t count);
    void Sort();
    void GroupMixed(uint32_t bucket);

    float cellSize_ = 1, inverse_ = 1;
    uint32_t mask_ = 0;
    std::vector<Cell> cells_;     // by point
    std::vector<uint32_t> rank_;  // by point: its place in order_
    std::vector<uint32_t> start_; // by bucket: where its points begin in order_; one more at the end
    std::vector<uint8_t> mixed_;  // by bucket: it holds points of more than one cell
    std::vector<uint32_t> mixedBuckets_;
    std::vector<uint32_t> fill_; // scratch for the sort
    std::vector<Entry> entries_; // points by bucket, then by cell, then increasing
};

} // namespace platform
