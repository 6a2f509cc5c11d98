// Frame cost of the player's crowd in the crowd sandbox, crowd logic and physics together:
// BM_CrowdFrame, one 60 Hz frame of a crowd running down the track (us_per_member: the frame's cost
// shared out over the members); BM_DoorBurst, the 0.75 s (45 frames) after 60 members hit a x5
// door, while the copies are placed one by one through the slot search; BM_DoorBurstFrames, the
// same burst frame by frame, at a third door (the earlier ones' copies lost and back in the pool):
// its worst frame against the median of plain running frames before it, and its allocations.
#include "AllocationCount.h"
#include "FrameTimes.h"
#include "RunningCrowd.h"
#include "characters/RoleControl.h"
#include "platform/physics/bullet/PhysicsWorld.h"
#include "platform/physics/grid/PlanarWorld.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace platform;
using bench::kFrame;
using bench::RunningCrowd;

namespace {

void BM_CrowdFrame(benchmark::State& state) {
    RunningCrowd run(static_cast<int>(state.range(0)));
    for (auto _ : state)
        run.engine.Step(kFrame);
    const int members = run.crowd->GetGroupCount();
    state.counters["members"] = members;
    state.counters["us_per_member"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * members,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Solid pairs within the contact margin, which the push apart works on.
    state.counters["solid_contacts"] = PhysicsWorld::Of(run.engine).planar().solidContacts();
}
BENCHMARK(BM_CrowdFrame)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_DoorBurst(benchmark::State& state) {
    int members = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<RunningCrowd>(60);
        state.ResumeTiming();
        run->crowd->MultipleGroup(5);
        for (int i = 0; i < 45; ++i)
            run->engine.Step(kFrame);
        state.PauseTiming();
        members = run->crowd->GetGroupCount();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["members_after"] = members;
}
BENCHMARK(BM_DoorBurst)->Unit(benchmark::kMillisecond);

// The copies of a x5 door on 60 members are all made by 0.75 s after the door; a second more shows
// the frames after it. The machine is shared, so of the runs the one with the smallest excess counts.
constexpr int kPlainFrames = 120, kBurstFrames = 105;
// Past the 1.5 s after which the dead are back in the pool.
constexpr int kRecycleFrames = 100;

// The measured door meets the pool, the spare death effects and the routine frames as play leaves
// them: two doors' copies are made and lost (and recycled) before it. The first fills the pool; at
// the second the recycled copies change sides again and leave their effects for the next ones.
void PassADoorAndLoseTheCopies(RunningCrowd& run) {
    const size_t before = run.crowd->roleGroup.size();
    run.crowd->MultipleGroup(5);
    for (int i = 0; i < kBurstFrames; ++i)
        run.engine.Step(kFrame);
    const std::vector<Ref<RoleControl>> members = run.crowd->roleGroup;
    for (size_t i = before; i < members.size(); ++i)
        if (members[i]) members[i]->Die(false);
    for (int i = 0; i < kRecycleFrames; ++i)
        run.engine.Step(kFrame);
}

void BM_DoorBurstFrames(benchmark::State& state) {
    double plainMedian = 0, burstWorst = 0, excess = 0, allocationsPerCopy = 0;
    int copies = 0;
    bool first = true;
    for (auto _ : state) {
        RunningCrowd run(60);
        PassADoorAndLoseTheCopies(run);
        PassADoorAndLoseTheCopies(run);
        bench::FrameTimes plain, burst;
        for (int i = 0; i < kPlainFrames; ++i)
            plain.Step(run.engine, kFrame);
        const int before = run.crowd->GetGroupCount();
        const uint64_t allocationsBefore = bench::AllocationCount();
        run.crowd->MultipleGroup(5);
        for (int i = 0; i < kBurstFrames; ++i)
            burst.Step(run.engine, kFrame);
        const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
        copies = run.crowd->GetGroupCount() - before;
        if (first || burst.Quantile(1) - plain.Quantile(0.5) < excess) {
            plainMedian = plain.Quantile(0.5);
            burstWorst = burst.Quantile(1);
            excess = burstWorst - plainMedian;
            allocationsPerCopy = copies > 0 ? static_cast<double>(allocations) / copies : 0;
            first = false;
        }
    }
    state.counters["plain_median_ms"] = plainMedian;
    state.counters["burst_worst_ms"] = burstWorst;
    state.counters["worst_over_plain_ms"] = excess;
    state.counters["copies"] = copies;
    state.counters["allocs_per_copy"] = allocationsPerCopy;
}
BENCHMARK(BM_DoorBurstFrames)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
