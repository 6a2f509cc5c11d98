/*
 * Runs coroutines as entries in a list sorted by id. Start and StartChild append an entry and run
 * it to its first wait; the awaiters note in the promise what is waited for, and the two passes
 * ask Ready and resume those whose wait is over. A finished or stopped entry loses its frame at
 * once, or on suspending if it is running, but keeps its place until Compact, so indexes hold
 * while routines start or stop others.
 */
#include "platform/frame/RoutineScheduler.h"

#include "platform/frame/Engine.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/util/Log.h"

#include <algorithm>

namespace platform {
namespace {
// Deadlines within this margin count as reached, so that a fixed frame clock lands on round times.
constexpr double kTimeEpsilon = 1e-6;
constexpr size_t kNone = SIZE_MAX;
} // namespace

// Ended entries have a null handle, and a waiting parent's frame holds only a bare handle to its
// child, so no frame is destroyed twice.
RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

uint64_t RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    if (!owner.gameObject()->activeInHierarchy()) {
        Log::Error("StartRoutine: object '" + owner.gameObject()->name() +
                   "' is inactive; the routine does not run");
        // After Release the Routine no longer destroys the frame, so a refused start has to do it
        // here.
        h.destroy();
        return 0;
    }
    const uint64_t id = nextId_++;
    entries_.push_back(Entry{id, h, &owner, Ref<Component>(&owner), 0, false});
    ++owner.routineCount_;
    Resume(entries_.size() - 1);
    return IndexOf(id) == kNone ? 0 : id;
}

bool RoutineScheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
    if (!child) return false;
    // The awaiting routine is the one being resumed right now.
    const size_t parentIndex = running_.empty() ? kNone : IndexOf(running_.back());
    if (parentIndex == kNone || entries_[parentIndex].handle != parent) {
        Log::Error("a routine can only be awaited inside a routine started with StartRoutine");
        child.destroy();
        return false;
    }
    Entry& p = entries_[parentIndex];
    Component& owner = *p.owner;
    // Copied out because the push_back below may move the entries and leave p dangling.
    const uint64_t parentId = p.id;
    // Set before the child runs, since Finish goes by this mark to tell that the parent is
    // waiting.
    parent.promise().wait = WaitKind::Child;
    const uint64_t id = nextId_++;
    entries_.push_back(Entry{id, child, &owner, Ref<Component>(&owner), parentId, false});
    ++owner.routineCount_;
    Resume(entries_.size() - 1);
    // The child may have finished synchronously; Finish then cleared the parent's wait.
    const size_t pi = IndexOf(parentId);
    // True suspends the parent until Finish resumes it; false lets it run on at once, as when the
    // child ended without waiting.
    return pi != kNone && !entries_[pi].stopped && entries_[pi].handle.promise().wait == WaitKind::Child;
}

void RoutineScheduler::Resume(size_t index) {
    const uint64_t id = entries_[index].id;
    Routine::Handle h = entries_[index].handle;
    // Cleared before resuming, because the body sets its next wait while it runs.
    h.promise().wait = WaitKind::None;
    running_.push_back(id);
    h.resume();
    running_.pop_back();
    // Entries only grow while a routine runs, so the index still holds unless compacted.
    const size_t i = index < entries_.size() && entries_[index].id == id ? index : IndexOf(id);
    // Stopped during its own run: MarkStopped has already lowered the owner's count and left the
    // frame for here. Finish is skipped, so the parent is not resumed.
    if (entries_[i].stopped) {
        entries_[i].handle.destroy();
        entries_[i].handle = {};
        return;
    }
    if (h.done()) Finish(i);
}

void RoutineScheduler::Finish(size_t index) {
    Entry& e = entries_[index];
    const uint64_t parent = e.parent;
    e.handle.destroy();
    e.handle = {};
    e.stopped = true;
    if (Component* owner = e.ownerRef.get()) --owner->routineCount_;
    dirty_ = true;
    if (parent == 0) return;
    const size_t pi = IndexOf(parent);
    if (pi == kNone || entries_[pi].stopped) return;
    Routine::Handle ph = entries_[pi].handle;
    if (ph.promise().wait != WaitKind::Child) return; // still running its first step: it will not suspend
    // Resume the parent only if it is not on the running stack (a child finishing inside
    // StartChild returns to the parent's await_suspend instead).
    if (std::find(running_.begin(), running_.end(), parent) != running_.end()) {
        ph.promise().wait = WaitKind::None;
        return;
    }
    // The parent continues as soon as its child ends, not a frame later; if that finishes it too,
    // its own parent follows the same way.
    Resume(pi);
}

bool RoutineScheduler::Ready(const Entry& e, const Time::State& t, bool endOfFrame) const {
    const auto& p = e.handle.promise();
    // An end-of-frame wait may end in the very frame that asked for it.
    if (endOfFrame) return p.wait == WaitKind::EndOfFrame && t.frameCount >= p.frame;
    // Other waits need a later frame: WaitSeconds{0} asked for in frame 10 resumes in frame 11 at
    // the earliest.
    if (t.frameCount <= p.frame) return false;
    switch (p.wait) {
    case WaitKind::NextFrame:
        return true;
    // A wait of 0.5 asked for at game time 2.0 has deadline 2.5. While the time scale is 0 it is
    // held even if the deadline is reached.
    case WaitKind::Seconds:
        return t.timeScale > 0 && t.frameTime + kTimeEpsilon >= p.deadline;
    case WaitKind::RealSeconds:
        return t.unscaledTime + kTimeEpsilon >= p.deadline;
    case WaitKind::Until:
        return p.until && p.until();
    // Child waits land here, as Finish ends them rather than a pass.
    default:
        return false;
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    const Time::State& t = Engine::Current().time();
    // Routines started during the pass have already run to their first wait, so the loop stops at
    // the old size.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped || !e.handle) continue;
        if (!e.ownerRef) {
            MarkStopped(i);
            continue;
        }
        if (Ready(e, t, false)) Resume(i);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const Time::State& t = Engine::Current().time();
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // Entries whose owner is gone are only skipped here; ResumeFrameWaits is what stops them.
        if (e.stopped || !e.handle || !e.ownerRef) continue;
        if (Ready(e, t, true)) Resume(i);
    }
    Compact();
}

size_t RoutineScheduler::IndexOf(uint64_t id) const {
    // Entries are appended with rising ids and compaction keeps their order.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, uint64_t value) { return e.id < value; });
    return it != entries_.end() && it->id == id ? static_cast<size_t>(it - entries_.begin()) : kNone;
}

void RoutineScheduler::MarkStopped(size_t index) {
    Entry& e = entries_[index];
    if (e.stopped) return;
    e.stopped = true;
    dirty_ = true;
    if (Component* owner = e.ownerRef.get()) --owner->routineCount_;
    const bool running = std::find(running_.begin(), running_.end(), e.id) != running_.end();
    // A running frame is destroyed by Resume once it has suspended.
    if (!running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
    const uint64_t id = e.id;
    // Children end with their parent, at every depth: if 2 has parent 1 and 3 has parent 2,
    // stopping 1 stops all three.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].parent == id && !entries_[i].stopped) MarkStopped(i);
}

void RoutineScheduler::Stop(uint64_t id) {
    const size_t i = IndexOf(id);
    if (i != kNone) MarkStopped(i);
}

void RoutineScheduler::StopAll(Component& owner) {
    // The count includes child routines, so a component with none left skips the scan.
    if (owner.routineCount_ <= 0) return;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == &owner && !entries_[i].stopped) MarkStopped(i);
}

void RoutineScheduler::Compact() {
    // Erasing shifts positions that a Resume further up the stack still holds, so this waits until
    // no routine is running.
    if (!dirty_ || !running_.empty()) return;
    std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.handle; });
    dirty_ = false;
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    return Engine::Current().routines().StartChild(parent, child);
}

namespace {
void Wait(Routine::Handle h, WaitKind kind, double deadline = 0) {
    auto& p = h.promise();
    p.wait = kind;
    p.deadline = deadline;
    // Ready compares this stamp with the current frame to keep a wait from ending too early.
    p.frame = Engine::Current().time().frameCount;
}
} // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
    Wait(h, WaitKind::Seconds, Engine::Current().time().frameTime + seconds);
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    Wait(h, WaitKind::RealSeconds, Engine::Current().time().unscaledTime + seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const {
    Wait(h, WaitKind::NextFrame);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
    Wait(h, WaitKind::EndOfFrame);
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    Wait(h, WaitKind::Until);
    // Ready calls this copy in each frame pass until it returns true.
    h.promise().until = predicate;
}

} // namespace platform
