// The components taking part in one per-frame phase (fixed update, update or late update), in the
// order they were attached, with a bit for each saying whether it may run. Most components of a
// scene sit hidden in pools, so a pass visits only the marked entries instead of looking up every
// one; an entry is marked when it is added and whenever its component becomes enabled, started or
// active in hierarchy, and a pass unmarks those it finds unable to run. Owned by the Engine.
#pragma once

#include "platform/object/Component.h"

#include <cstdint>
#include <vector>

namespace platform {

class PhaseList {
public:
    struct Entry {
        Component* component;
        uint32_t slot;
        uint32_t generation;
    };

    // `which` numbers the list among a component's phase lists (Component::phaseIndex_).
    explicit PhaseList(int which) : which_(which) {}

    void Add(Component& component);
    void MayRun(const Component& component) { Mark(component.phaseIndex_[which_]); }
    // Calls the hook on every entry that was present when the pass began and is alive, enabled,
    // started and active in hierarchy when the pass reaches it.
    void Run(void (Component::*hook)());
    // Drops the entries of destroyed components.
    void Compact();
    size_t size() const { return entries_.size(); }

private:
    void Mark(size_t i) { marks_[i >> 6] |= uint64_t{1} << (i & 63); }
    void Unmark(size_t i) { marks_[i >> 6] &= ~(uint64_t{1} << (i & 63)); }
    bool Marked(size_t i) const { return marks_[i >> 6] >> (i & 63) & 1; }

    int which_;
    std::vector<Entry> entries_;
    std::vector<uint64_t> marks_;
};

} // namespace platform
