// A uniform grid over the horizontal plane: points (x, z) sorted into square cells, so that a cell's
// neighbours give the points that can be near. The points are kept in the order of their cells, row
// by row (z, then x) and in increasing order within a cell: a cell's points lie side by side, and so
// do those of the three cells next to each other in a row, so that a pair search reads each
// neighbourhood as a few ranges of positions instead of looking cells up. Rebuilt whole from the
// points whenever they have moved; its storage is kept from one build to the next, so a build
// allocates only when the point count reaches a new high.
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
    // Positions [begin, end) in the order.
    struct Range {
        uint32_t begin = 0, end = 0;
    };
    // What lies ahead of a point, so that each pair of neighbouring points comes up once: the points
    // after it in its own cell, those of the cell after its own (x + 1), and those of the three cells
    // of the next row touching its own (z + 1; x - 1, x, x + 1), each in that order.
    struct Ahead {
        Range rest, next, aboveRow;
    };

    // `positionOf(i, x, z)` gives point i's coordinates.
    template <class PositionOf> void Build(uint32_t count, float cellSize, PositionOf positionOf) {
        inverse_ = 1.0f / cellSize;
        cells_.resize(count);
        for (uint32_t i = 0; i < count; ++i) {
            float x = 0, z = 0;
            positionOf(i, x, z);
            cells_[i] = CellAt(x, z);
        }
        Sort();
        FindNeighbours();
    }

    Cell CellAt(float x, float z) const {
        return {static_cast<int>(std::floor(x * inverse_)), static_cast<int>(std::floor(z * inverse_))};
    }
    Cell CellOf(uint32_t point) const { return cells_[point]; }
    uint32_t size() const { return static_cast<uint32_t>(cells_.size()); }

    uint32_t PointAt(uint32_t position) const { return order_[position]; }
    uint32_t PositionOf(uint32_t point) const { return positionOf_[point]; }
    Ahead AheadOf(uint32_t position) const {
        const Neighbours& n = neighbours_[position];
        return {{position + 1, n.cellEnd}, n.next, n.aboveRow};
    }

    template <class Visit> void ForEachInCell(Cell cell, Visit visit) const {
        ForEachInRow(cell.z, cell.x, cell.x, visit);
    }
    // Every point whose cell lies in the box of cells (each once), row by row; all points in
    // increasing order when the box holds more cells than there are points.
    template <class Visit> void ForEachInBox(Cell lo, Cell hi, Visit visit) const {
        const double cells = (double(hi.x) - lo.x + 1) * (double(hi.z) - lo.z + 1);
        if (cells > double(size())) {
            for (uint32_t i = 0; i < size(); ++i)
                visit(i);
            return;
        }
        for (int z = lo.z; z <= hi.z; ++z)
            ForEachInRow(z, lo.x, hi.x, visit);
    }

private:
    // By position: where its cell's points end, and the points of the neighbouring cells ahead.
    struct Neighbours {
        uint32_t cellEnd = 0;
        Range next, aboveRow;
    };

    void Sort();
    void FindNeighbours();
    // The first position at or after the cell, in the order.
    uint32_t FirstFrom(int64_t z, int64_t x) const;
    template <class Visit> void ForEachInRow(int z, int fromX, int toX, Visit visit) const {
        for (uint32_t k = FirstFrom(z, fromX); k < size() && sorted_[k].z == z && sorted_[k].x <= toX; ++k)
            visit(order_[k]);
    }

    float inverse_ = 1;
    std::vector<Cell> cells_;            // by point
    std::vector<uint32_t> order_;        // the points, cell by cell
    std::vector<Cell> sorted_;           // by position: the cell
    std::vector<uint32_t> positionOf_;   // by point: where it is in order_
    std::vector<Neighbours> neighbours_; // by position
    std::vector<uint32_t> counts_;       // scratch for the sort
    std::vector<uint32_t> byColumn_;     // scratch for the sort
};

} // namespace platform
