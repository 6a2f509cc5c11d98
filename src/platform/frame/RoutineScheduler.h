// Owns the frames of every running routine and resumes them at their points of the frame.
// Routines die with their owner: hiding or destroying the owner's object ends them.
#pragma once

#include "platform/frame/Routine.h"
#include "platform/frame/Time.h"
#include "platform/object/Object.h"

#include <cstdint>
#include <vector>

namespace platform {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the body to its first wait; returns 0 if it finished (or could not start).
    uint64_t Start(Component& owner, Routine routine);
    void Stop(uint64_t id);
    void StopAll(Component& owner);

    // Next-frame, seconds and until waits (after the update phase).
    void ResumeFrameWaits();
    // End-of-frame waits.
    void ResumeEndOfFrame();

    size_t runningCount() const;

    // Used by Routine::ChildAwaiter: starts `child` under the routine being resumed now.
    bool StartChild(Routine::Handle parent, Routine::Handle child);

private:
    struct Entry {
        uint64_t id = 0;
        Routine::Handle handle;
        Component* owner = nullptr;
        Ref<Component> ownerRef;
        uint64_t parent = 0; // the routine waiting for this one, if any
        bool stopped = false;
    };

    // Resumes entry `index`; afterwards finishes or destroys it as needed.
    void Resume(size_t index);
    bool Ready(const Entry& e, const Time::State& t, bool endOfFrame) const;
    void Finish(size_t index);
    size_t IndexOf(uint64_t id) const;
    void MarkStopped(size_t index);
    void Compact();

    std::vector<Entry> entries_;
    std::vector<uint64_t> running_; // ids being resumed, innermost last
    uint64_t nextId_ = 1;
    bool dirty_ = false;
};

} // namespace platform
