// A SQLite file system that hands every call to the default one and counts the file syncs it
// passes on, for each thread: the preferences store opens its connections through it, so that a
// sync done on the main thread during play can be seen.
#pragma once

#include <cstdint>

namespace platform::sync_counting_vfs {

// The name to open a connection with; the file system is registered on the first call.
const char* Name();
// File syncs done through it by the calling thread since the thread started.
uint64_t SyncsOnThisThread();

} // namespace platform::sync_counting_vfs
