// A count of the changes that can alter what lies under a screen point: objects shown, hidden,
// re-parented, reordered or destroyed, components added, enabled, disabled or destroyed, and
// interface nodes moved. The interface's pointer test keeps its last answer while the count stands
// still. Process-wide: a change in one engine only makes another engine's next test look again.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform::InterfaceRevision {

inline std::atomic<uint64_t> count{0};

inline void Bump() {
    count.fetch_add(1, std::memory_order_relaxed);
}
inline uint64_t Current() {
    return count.load(std::memory_order_relaxed);
}

} // namespace platform::InterfaceRevision
