#include "platform/physics/grid/CellGrid.h"

#include <algorithm>
#include <numeric>

namespace platform {
namespace {

// A row or column of cells at most this many times the point count (and a little) is counted out;
// points spread wider than that are sorted by comparison.
constexpr int64_t kCountedPerPoint = 4, kCountedAtLeast = 64;

bool Before(const CellGrid::Cell& a, const CellGrid::Cell& b) {
    return a.z != b.z ? a.z < b.z : a.x < b.x;
}

} // namespace

void CellGrid::Sort() {
    const uint32_t count = size();
    order_.resize(count);
    sorted_.resize(count);
    positionOf_.resize(count);
    if (count == 0) return;
    int minX = cells_[0].x, maxX = minX, minZ = cells_[0].z, maxZ = minZ;
    for (const Cell& c : cells_) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minZ = std::min(minZ, c.z);
        maxZ = std::max(maxZ, c.z);
    }
    const int64_t counted = kCountedPerPoint * count + kCountedAtLeast;
    const int64_t columns = int64_t(maxX) - minX + 1, rows = int64_t(maxZ) - minZ + 1;
    if (columns <= counted && rows <= counted) {
        // Two stable counting sorts, by column and then by row, leave the points of a cell in
        // increasing order.
        byColumn_.resize(count);
        counts_.reserve(static_cast<size_t>(counted) + 1); // so that no spread of these points allocates
        counts_.assign(static_cast<size_t>(columns) + 1, 0);
        for (const Cell& c : cells_)
            ++counts_[static_cast<size_t>(c.x - minX) + 1];
        std::partial_sum(counts_.begin(), counts_.end(), counts_.begin());
        for (uint32_t i = 0; i < count; ++i)
            byColumn_[counts_[static_cast<size_t>(cells_[i].x - minX)]++] = i;
        counts_.assign(static_cast<size_t>(rows) + 1, 0);
        for (const Cell& c : cells_)
            ++counts_[static_cast<size_t>(c.z - minZ) + 1];
        std::partial_sum(counts_.begin(), counts_.end(), counts_.begin());
        for (const uint32_t i : byColumn_)
            order_[counts_[static_cast<size_t>(cells_[i].z - minZ)]++] = i;
    } else {
        std::iota(order_.begin(), order_.end(), 0u);
        std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
            return Before(cells_[a], cells_[b]) || (cells_[a] == cells_[b] && a < b);
        });
    }
    for (uint32_t k = 0; k < count; ++k) {
        sorted_[k] = cells_[order_[k]];
        positionOf_[order_[k]] = k;
    }
}

void CellGrid::FindNeighbours() {
    const uint32_t count = size();
    neighbours_.resize(count);
    // The cells come in order, and so do the stretches of the next row touching them: two walks
    // find all of those, from their first position and to past their last.
    uint32_t above = 0, beyond = 0;
    for (uint32_t k = 0; k < count;) {
        const Cell cell = sorted_[k];
        uint32_t end = k + 1;
        while (end < count && sorted_[end] == cell)
            ++end;
        Range next{end, end};
        while (next.end < count && sorted_[next.end].z == cell.z &&
               int64_t(sorted_[next.end].x) == int64_t(cell.x) + 1)
            ++next.end;
        const int64_t z = int64_t(cell.z) + 1, fromX = int64_t(cell.x) - 1, toX = int64_t(cell.x) + 1;
        while (above < count && (sorted_[above].z < z || (sorted_[above].z == z && sorted_[above].x < fromX)))
            ++above;
        beyond = std::max(beyond, above);
        while (beyond < count &&
               (sorted_[beyond].z < z || (sorted_[beyond].z == z && sorted_[beyond].x <= toX)))
            ++beyond;
        for (; k < end; ++k)
            neighbours_[k] = {end, next, {above, beyond}};
    }
}

uint32_t CellGrid::FirstFrom(int64_t z, int64_t x) const {
    const auto at = std::partition_point(sorted_.begin(), sorted_.end(),
                                         [&](const Cell& c) { return c.z < z || (c.z == z && c.x < x); });
    return static_cast<uint32_t>(at - sorted_.begin());
}

} // namespace platform
