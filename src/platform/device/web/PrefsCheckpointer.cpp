// The browser's checkpointer: no thread and no write-ahead log. SQLite's WAL needs a shared-memory
// file the browser's file system cannot map, and the store's file lives in memory until it is
// copied to IndexedDB anyway. A rollback journal that is deleted at each commit leaves, between two
// tasks of the page (which is when IndexedDB is written), either no journal and a whole database or,
// were a transaction ever left open across a frame, a hot journal that rolls it back on the next
// load: what reaches IndexedDB always opens. A checkpoint is a copy of the folder to IndexedDB.
#include "platform/device/PrefsCheckpointer.h"

#include "platform/device/web/IndexedDbStore.h"

namespace platform {

const PrefsCheckpointer::Journal PrefsCheckpointer::kJournal = {"PRAGMA journal_mode = DELETE", "delete",
                                                                // Each commit syncs its file, which
                                                                // the front end takes as its signal to
                                                                // copy the folder; the sync itself
                                                                // costs nothing in memory.
                                                                "PRAGMA synchronous = FULL"};

PrefsCheckpointer::PrefsCheckpointer(std::filesystem::path file) : file_(std::move(file)) {}

PrefsCheckpointer::~PrefsCheckpointer() {
    indexed_db_store::RequestSync();
}

void PrefsCheckpointer::Request() {
    ++requested_;
    indexed_db_store::RequestSync();
}

// A page cannot wait for IndexedDB without giving up its frame: the copy asked for is on its way.
void PrefsCheckpointer::WaitUntilDone() {}

std::optional<std::string> PrefsCheckpointer::TakeFailure() {
    std::string failure = indexed_db_store::TakeFailure();
    if (failure.empty()) return std::nullopt;
    return "IndexedDB: " + failure;
}

uint64_t PrefsCheckpointer::syncs() {
    return indexed_db_store::stats().completed;
}

} // namespace platform
