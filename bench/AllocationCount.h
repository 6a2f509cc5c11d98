// Heap allocations through the global operator new, counted for the frame benchmarks. The count
// covers every thread and every form of new; memory that C libraries take with malloc (SQLite,
// Bullet's aligned allocator) is not seen.
#pragma once

#include <cstdint>

namespace bench {

uint64_t AllocationCount();

} // namespace bench
