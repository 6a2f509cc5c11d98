// Counts of the changes that can alter what lies under a screen point. The interface's pointer test
// keeps its last answer while both stand still, and the list of what it tests while the structure
// does. Process-wide: a change in one engine only makes another engine's next test look again.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform::InterfaceRevision {

// Objects shown, hidden, re-parented, reordered or destroyed, components added, enabled, disabled
// or destroyed.
inline std::atomic<uint64_t> structure{0};
// Interface nodes moved: what is hit changes, not what can be.
inline std::atomic<uint64_t> moves{0};

inline void Bump() {
    structure.fetch_add(1, std::memory_order_relaxed);
}
inline void Moved() {
    moves.fetch_add(1, std::memory_order_relaxed);
}
inline uint64_t Structure() {
    return structure.load(std::memory_order_relaxed);
}
// Changes whenever either count does.
inline uint64_t Current() {
    return Structure() + moves.load(std::memory_order_relaxed);
}

} // namespace platform::InterfaceRevision
