/*
 * Records engine frames one by one and sums up their spread. Step appends one wall time and adds
 * the allocations made during the frame; Report turns the record into benchmark counters through
 * Quantile and AllocationsPerFrame, which both give 0 while nothing is recorded.
 */
#include "FrameTimes.h"

#include "AllocationCount.h"
#include "platform/frame/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace bench {

void FrameTimes::Step(platform::Engine& engine, float frameTime) {
    const uint64_t allocationsBefore = AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    engine.Step(frameTime);
    const auto end = std::chrono::steady_clock::now();
    // Taken before push_back, so a growing record is not charged to the frame.
    allocations_ += AllocationCount() - allocationsBefore;
    milliseconds_.push_back(std::chrono::duration<double, std::milli>(end - start).count());
}

double FrameTimes::Quantile(double q) const {
    if (milliseconds_.empty()) return 0;
    std::vector<double> sorted = milliseconds_;
    std::sort(sorted.begin(), sorted.end());
    // With 600 frames, q = 0.99 gives rank 594, index 593 of the sorted times. q = 0 gives rank 0,
    // which the clamp raises to 1, the fastest frame.
    const auto rank = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double FrameTimes::AllocationsPerFrame() const {
    return milliseconds_.empty() ? 0 : static_cast<double>(allocations_) / frames();
}

void FrameTimes::Report(benchmark::State& state) const {
    state.counters["median_ms"] = Quantile(0.5);
    state.counters["p99_ms"] = Quantile(0.99);
    state.counters["worst_ms"] = Quantile(1);
    state.counters["allocs_per_frame"] = AllocationsPerFrame();
}

} // namespace bench
