#include "platform/physics/grid/CellGrid.h"

namespace platform {

void CellGrid::Reset(uint32_t count) {
    // About two buckets a point keeps chains short; a power of two makes the bucket a mask.
    uint32_t buckets = 16;
    while (buckets < 2 * count)
        buckets *= 2;
    mask_ = buckets - 1;
    cells_.resize(count);
    entries_.resize(count);
    start_.assign(buckets + 1, 0);
}

void CellGrid::Sort() {
    const uint32_t buckets = mask_ + 1;
    for (uint32_t b = 0; b < buckets; ++b)
        start_[b + 1] += start_[b];
    fill_.assign(start_.begin(), start_.end() - 1);
    for (uint32_t i = 0; i < size(); ++i)
        entries_[fill_[Bucket(cells_[i])]++] = {cells_[i], i};
}

} // namespace platform
