// The browser's file system kept in IndexedDB (emscripten's IDBFS): a folder that is mounted once,
// filled from IndexedDB before the game starts, and copied back after the store's commits without
// blocking a frame (FS.syncfs is asynchronous; a write is in IndexedDB only once it calls back).
// A sync asked for while one runs is served by one more after it, so the last commit is never left
// behind. Application lifetime: one folder per page.
#pragma once

#include <cstdint>
#include <string>

namespace platform::indexed_db_store {

// Mounts `folder` on IndexedDB and loads what it holds, then calls `then` (from a later task).
void Mount(const std::string& folder, void (*then)());
// Asks for the folder to be copied to IndexedDB; returns at once.
void RequestSync();

struct Stats {
    uint64_t requested = 0;
    uint64_t completed = 0; // syncs done; one may serve several requests
    bool pending = false;   // a sync runs or is due: the latest commit may not be in IndexedDB yet
    // Milliseconds from the first request after a completed sync to the sync that covered it: how long
    // a commit stays only in memory, the last time and at most.
    double lastUnsyncedMs = 0;
    double longestUnsyncedMs = 0;
    std::string failure; // what the last failed sync said, until TakeFailure
};
const Stats& stats();
// The failure of a sync since the last call, or empty.
std::string TakeFailure();

} // namespace platform::indexed_db_store
