// A hashed uniform grid over the horizontal plane: points (x, z) sorted into square cells, so that a
// cell's neighbours give the points that can be near. Rebuilt whole from the points whenever they
// have moved; its storage is kept from one build to the next, so a build allocates only when the
// point count reaches a new high.
#pragma once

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

    template <class Visit> void ForEachInCell(Cell cell, Visit visit) const {
        const uint32_t bucket = Bucket(cell);
        for (uint32_t k = start_[bucket]; k < start_[bucket + 1]; ++k)
            if (entries_[k].cell == cell) visit(entries_[k].point);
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

    float cellSize_ = 1, inverse_ = 1;
    uint32_t mask_ = 0;
    std::vector<Cell> cells_;     // by point
    std::vector<uint32_t> start_; // by bucket: where its entries begin; one more at the end
    std::vector<uint32_t> fill_;  // scratch for the sort
    std::vector<Entry> entries_;  // points grouped by bucket
};

} // namespace platform
