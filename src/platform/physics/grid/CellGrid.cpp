#include "platform/physics/grid/CellGrid.h"

namespace platform {

void CellGrid::Reset(uint32_t count) {
    // About two buckets a point keeps chains short; a power of two makes the bucket a mask.
    uint32_t buckets = 16;
    while (buckets < 2 * count)
        buckets *= 2;
    mask_ = buckets - 1;
    cells_.resize(count);
    rank_.resize(count);
    groupOf_.resize(count);
    order_.resize(count);
    bucketStart_.assign(buckets + 1, 0);
    bucketCells_.resize(buckets + 1);
}

void CellGrid::Sort() {
    const uint32_t buckets = mask_ + 1;
    for (uint32_t b = 0; b < buckets; ++b)
        bucketStart_[b + 1] += bucketStart_[b];
    fill_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (uint32_t i = 0; i < size(); ++i)
        order_[fill_[Bucket(cells_[i])]++] = i;
    groups_.clear();
    for (uint32_t b = 0; b < buckets; ++b) {
        bucketCells_[b] = static_cast<uint32_t>(groups_.size());
        GroupBucket(bucketStart_[b], bucketStart_[b + 1]);
    }
    bucketCells_[buckets] = static_cast<uint32_t>(groups_.size());
}

void CellGrid::GroupBucket(uint32_t begin, uint32_t end) {
    // Cells sharing a bucket are rare: a stable insertion sort brings each one's points together and
    // keeps them in increasing order.
    auto before = [this](uint32_t p, uint32_t q) {
        const Cell a = cells_[p], b = cells_[q];
        return a.x < b.x || (a.x == b.x && a.z < b.z);
    };
    for (uint32_t k = begin + 1; k < end; ++k) {
        const uint32_t p = order_[k];
        uint32_t m = k;
        for (; m > begin && before(p, order_[m - 1]); --m)
            order_[m] = order_[m - 1];
        order_[m] = p;
    }
    for (uint32_t k = begin; k < end; ++k) {
        const uint32_t p = order_[k];
        if (k == begin || !(cells_[p] == groups_.back().cell)) groups_.push_back({cells_[p], {k, k}, {}});
        groups_.back().range.end = k + 1;
        rank_[p] = k;
        groupOf_[p] = static_cast<uint32_t>(groups_.size() - 1);
    }
}

void CellGrid::FindForward() {
    for (Group& g : groups_)
        for (size_t k = 0; k < kForward.size(); ++k)
            g.forward[k] = RangeOf({g.cell.x + kForward[k].x, g.cell.z + kForward[k].z});
}

} // namespace platform
