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
    entries_.resize(count);
    start_.assign(buckets + 1, 0);
    mixed_.assign(buckets, 0);
    mixedBuckets_.clear();
}

void CellGrid::Sort() {
    const uint32_t buckets = mask_ + 1;
    for (uint32_t b = 0; b < buckets; ++b)
        start_[b + 1] += start_[b];
    fill_.assign(start_.begin(), start_.end() - 1);
    for (uint32_t i = 0; i < size(); ++i) {
        const uint32_t bucket = Bucket(cells_[i]);
        const uint32_t at = fill_[bucket]++;
        entries_[at] = {cells_[i], i};
        rank_[i] = at;
        if (at != start_[bucket] && !mixed_[bucket] && !(entries_[start_[bucket]].cell == cells_[i])) {
            mixed_[bucket] = 1;
            mixedBuckets_.push_back(bucket);
        }
    }
    for (const uint32_t bucket : mixedBuckets_)
        GroupMixed(bucket);
}

// A bucket holding more than one cell has few points: a stable insertion sort brings each cell's points
// together and keeps them in increasing order.
void CellGrid::GroupMixed(uint32_t bucket) {
    auto before = [](const Entry& p, const Entry& q) {
        return p.cell.x < q.cell.x || (p.cell.x == q.cell.x && p.cell.z < q.cell.z);
    };
    const uint32_t begin = start_[bucket], end = start_[bucket + 1];
    for (uint32_t k = begin + 1; k < end; ++k) {
        const Entry e = entries_[k];
        uint32_t m = k;
        for (; m > begin && before(e, entries_[m - 1]); --m)
            entries_[m] = entries_[m - 1];
        entries_[m] = e;
    }
    for (uint32_t k = begin; k < end; ++k)
        rank_[entries_[k].point] = k;
}

} // namespace platform
