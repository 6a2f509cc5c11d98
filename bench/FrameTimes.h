// Per-frame wall times and allocations of a run of engine frames, for the benchmarks that report
// how the frames are spread (median, p99, worst) rather than their mean.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace platform {
class Engine;
}

namespace bench {

class FrameTimes {
public:
    FrameTimes() { milliseconds_.reserve(4096); } // the record itself allocates nothing while it runs
    // Steps the engine one frame, recording its time and the allocations made in it.
    void Step(platform::Engine& engine, float frameTime);

    int frames() const { return static_cast<int>(milliseconds_.size()); }
    // q in [0, 1]: 0.5 the median, 0.99 the p99, 1 the worst frame (nearest rank).
    double Quantile(double q) const;
    double AllocationsPerFrame() const;
    // Adds median_ms, p99_ms, worst_ms and allocs_per_frame.
    void Report(benchmark::State& state) const;

private:
    std::vector<double> milliseconds_;
    uint64_t allocations_ = 0;
};

} // namespace bench
