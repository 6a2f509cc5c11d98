#include "platform/device/PrefsCheckpointer.h"

#include "platform/device/SyncCountingVfs.h"

#include <sqlite3.h>
#include <utility>

namespace platform {

PrefsCheckpointer::PrefsCheckpointer(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { Run(); }) {}

PrefsCheckpointer::~PrefsCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PrefsCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        ++requested_;
    }
    wake_.notify_one();
}

void PrefsCheckpointer::WaitUntilDone() {
    std::unique_lock lock(mutex_);
    const uint64_t asked = requested_;
    done_.wait(lock, [&] { return completed_ >= asked; });
}

std::optional<std::string> PrefsCheckpointer::TakeFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(failure_, std::nullopt);
}

uint64_t PrefsCheckpointer::syncs() {
    std::lock_guard lock(mutex_);
    return syncs_;
}

void PrefsCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || completed_ < requested_; });
        if (completed_ == requested_) break; // stopping, with nothing left to do
        const uint64_t serving = requested_;
        lock.unlock();
        const std::string problem = Checkpoint();
        const uint64_t syncs = sync_counting_vfs::SyncsOnThisThread();
        lock.lock();
        if (!problem.empty()) failure_ = failure_ ? *failure_ + "; " + problem : problem;
        syncs_ = syncs;
        completed_ = serving;
        done_.notify_all();
    }
    lock.unlock();
    sqlite3_close_v2(db_);
}

std::string PrefsCheckpointer::Checkpoint() {
    if (!db_) {
        const int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, sync_counting_vfs::Name());
        if (rc != SQLITE_OK) {
            std::string problem = std::string("cannot open it for the checkpoint: ") +
                                  (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
            sqlite3_close_v2(db_);
            db_ = nullptr;
            return problem;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);
        // NORMAL in WAL mode: a checkpoint syncs the log before its copy and the file after it.
        sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    }
    // Passive: copies what is committed without holding up the game's writes.
    int log = 0, copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
    if (rc != SQLITE_OK) return Failure("checkpoint failed", rc);
    // Once everything is copied the next commit starts the log over, and a fresh log's header is
    // synced by whoever writes first: a write from here takes that sync off the game's thread. The
    // write sets the database's unused user version to what it is.
    if (log > 0 && copied == log) {
        rc = sqlite3_exec(db_, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Failure("could not start the log over", rc);
    }
    return {};
}

std::string PrefsCheckpointer::Failure(const char* what, int resultCode) const {
    return std::string(what) + ": " + sqlite3_errstr(resultCode) + " (" + sqlite3_errmsg(db_) + ")";
}

} // namespace platform
