/*
 * Mounts a folder on IndexedDB and copies it back on request, one copy at a time. RequestSync
 * starts a copy or, while one runs, marks that another is due; the script's callback ends the copy
 * and starts the due one. The state is kept in plain globals shared by these functions and the two
 * exported callbacks.
 */
#include "platform/device/web/IndexedDbStore.h"

#include <emscripten.h>
#include <utility>

namespace platform::indexed_db_store {
namespace {

Stats counters;
bool running = false;
bool another = false;   // asked for while one ran
double firstAsked = -1; // when the oldest request not yet covered came, or -1
double runningSince = 0;
void (*afterMount)() = nullptr;

// Takes over the oldest waiting request's time, so later requests are timed afresh. Asked at 100
// and 130 ms with the first copy done at 180, the first waited 80 ms and the next counts from 130.
void Start() {
    running = true;
    counters.pending = true;
    another = false;
    runningSince = firstAsked;
    firstAsked = -1;
    EM_ASM({
        FS.syncfs(
            false, function(error) {
                Module.ccall('throng_indexed_db_synced', null, ['string'], [error ? String(error) : ""]);
            });
    });
}

} // namespace

// Returns before the folder is filled; a failed read still leads to the callback.
void Mount(const std::string& folder, void (*then)()) {
    afterMount = then;
    EM_ASM(
        {
            const folder = UTF8ToString($0);
            FS.mkdirTree(folder);
            FS.mount(IDBFS, {}, folder);
            FS.syncfs(
                true, function(error) {
                    if (error) console.warn('store: could not read IndexedDB, starting empty: ' + error);
                    Module.ccall('throng_indexed_db_mounted', null, [], []);
                });
        },
        folder.c_str());
}

void RequestSync() {
    ++counters.requested;
    if (firstAsked < 0) firstAsked = emscripten_get_now();
    if (running)
        another = true;
    else
        Start();
}

const Stats& stats() {
    return counters;
}

std::string TakeFailure() {
    return std::exchange(counters.failure, {});
}

} // namespace platform::indexed_db_store

using namespace platform::indexed_db_store;

extern "C" EMSCRIPTEN_KEEPALIVE void throng_indexed_db_mounted() {
    // Cleared before the call, so it runs once.
    if (afterMount) std::exchange(afterMount, nullptr)();
}

// A failed copy counts as completed too, and a later success does not clear its message.
extern "C" EMSCRIPTEN_KEEPALIVE void throng_indexed_db_synced(const char* error) {
    running = false;
    ++counters.completed;
    if (error && *error) counters.failure = error;
    counters.lastUnsyncedMs = emscripten_get_now() - runningSince;
    if (counters.lastUnsyncedMs > counters.longestUnsyncedMs)
        counters.longestUnsyncedMs = counters.lastUnsyncedMs;
    counters.pending = another;
    if (another) Start();
}
