// The members' places in the crowd's horizontal plane, bucketed into square cells, so that the slot
// search asks the few cells around a slot whether it is free instead of every member. The buckets
// are kept between searches: once they have grown, a search allocates nothing.
#pragma once

#include "platform/util/Math.h"

#include <vector>

class SlotGrid {
public:
    void Clear() { places_.clear(); }
    void Add(platform::Vector3 place) { places_.push_back(place); }
    // Buckets the places added since Clear in cells wider than `reach`.
    void Build(float reach);
    // No place nearer than `reach` to `position`, in x and z, as a scan of every place would answer;
    // `reach` no more than Build's.
    bool IsFree(platform::Vector3 position, float reach) const;

private:
    int Column(float x) const;
    int Row(float z) const;

    std::vector<platform::Vector3> places_;
    std::vector<platform::Vector3> bucketed_; // the places, cell by cell
    std::vector<int> cellStart_;              // where each cell's places begin in bucketed_, and the end
    std::vector<int> cellOf_;
    float originX_ = 0, originZ_ = 0, cell_ = 1;
    int columns_ = 0, rows_ = 0;
    bool scanAll_ = false;
};
