#include "crowd/SlotGrid.h"

#include "data/G.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {
// A cell a little wider than the reach: a place within reach is then at most one cell away, whatever
// the rounding of the cell arithmetic.
constexpr float kCellOverReach = 1.01f;
// A crowd spread far (a member left behind) gets coarser cells rather than a huge empty grid.
constexpr int kCellsPerPlace = 4, kMinimumCells = 64;
} // namespace

int SlotGrid::Column(float x) const {
    return static_cast<int>(std::floor((x - originX_) / cell_));
}

int SlotGrid::Row(float z) const {
    return static_cast<int>(std::floor((z - originZ_) / cell_));
}

void SlotGrid::Build(float reach) {
    columns_ = rows_ = 0;
    scanAll_ = false;
    if (places_.empty()) return;
    float minX = places_[0].x, maxX = minX, minZ = places_[0].z, maxZ = minZ;
    for (const Vector3& p : places_) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    scanAll_ = !std::isfinite(maxX - minX) || !std::isfinite(maxZ - minZ);
    if (scanAll_) return; // a place out of all bounds: no cells to speak of
    originX_ = minX;
    originZ_ = minZ;
    cell_ = std::max(reach, 1e-3f) * kCellOverReach;
    const double cellsAllowed = kCellsPerPlace * static_cast<double>(places_.size()) + kMinimumCells;
    auto cellsAcross = [&](float extent) { return static_cast<double>(std::floor(extent / cell_)) + 1; };
    while (cellsAcross(maxX - minX) * cellsAcross(maxZ - minZ) > cellsAllowed)
        cell_ *= 2;
    columns_ = Column(maxX) + 1;
    rows_ = Row(maxZ) + 1;

    // Counting sort of the places by cell. No place lies before the origin: its column and row are
    // the truncated quotients, which for these is what floor gives.
    cellStart_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
    cellOf_.resize(places_.size());
    for (size_t i = 0; i < places_.size(); ++i) {
        const int column = std::min(static_cast<int>((places_[i].x - originX_) / cell_), columns_ - 1);
        const int row = std::min(static_cast<int>((places_[i].z - originZ_) / cell_), rows_ - 1);
        cellOf_[i] = row * columns_ + column;
        ++cellStart_[cellOf_[i] + 1];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c)
        cellStart_[c] += cellStart_[c - 1];
    bucketed_.resize(places_.size());
    for (size_t i = 0; i < places_.size(); ++i)
        bucketed_[cellStart_[cellOf_[i]]++] = places_[i];
    // Each start has moved on to the next cell's: back by one cell.
    for (size_t c = cellStart_.size() - 1; c > 0; --c)
        cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;
}

bool SlotGrid::IsFree(Vector3 position, float reach) const {
    if (scanAll_)
        return std::none_of(places_.begin(), places_.end(),
                            [&](const Vector3& p) { return G::PointXZDistance(p, position) < reach; });
    if (columns_ == 0) return true;
    const float columnAt = std::floor((position.x - originX_) / cell_);
    const float rowAt = std::floor((position.z - originZ_) / cell_);
    // Beyond the grid's edge cells (or not a number): no place near enough.
    if (!(columnAt >= -1 && columnAt <= columns_ && rowAt >= -1 && rowAt <= rows_)) return true;
    const int column = static_cast<int>(columnAt), row = static_cast<int>(rowAt);
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, rows_ - 1); ++r)
        for (int c = std::max(column - 1, 0); c <= std::min(column + 1, columns_ - 1); ++c) {
            const int cell = r * columns_ + c;
            for (int i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i)
                if (G::PointXZDistance(bucketed_[i], position) < reach) return false;
        }
    return true;
}
