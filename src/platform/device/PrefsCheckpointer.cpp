#include "platform/device/PrefsCheckpointer.h"

#include "platform/device/SyncCountingVfs.h"

#include <sqlite3.h>
#include <utility>

namespace platform {

const PrefsCheckpointer::Journal PrefsCheckpointer::kJournal = {"PRAGMA journal_mode = WAL", "wal",
                                                                "PRAGMA synchronous = NORMAL"};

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
    for (sqlite3* connection : {db_, guards_[0], guards_[1]})
        sqlite3_close_v2(connection); // a guard's open read ends with it
}

std::string PrefsCheckpointer::Open() {
    for (sqlite3** connection : {&db_, &guards_[0], &guards_[1]}) {
        const int rc =
            sqlite3_open_v2(file_.c_str(), connection, SQLITE_OPEN_READWRITE, sync_counting_vfs::Name());
        if (rc != SQLITE_OK) {
            std::string problem = std::string("cannot open it for the checkpoint: ") +
                                  (*connection ? sqlite3_errmsg(*connection) : sqlite3_errstr(rc));
            for (sqlite3** opened : {&db_, &guards_[0], &guards_[1]}) {
                sqlite3_close_v2(*opened);
                *opened = nullptr;
            }
            return problem;
        }
        sqlite3_extended_result_codes(*connection, 1);
        sqlite3_busy_timeout(*connection, 2000);
    }
    // NORMAL in WAL mode: a checkpoint syncs the log before its copy and the file after it.
    sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    return {};
}

std::string PrefsCheckpointer::Hold(int guard) {
    const int rc =
        sqlite3_exec(guards_[guard], "BEGIN; SELECT 1 FROM prefs LIMIT 1", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failure(guards_[guard], "could not hold the log", rc);
    if (held_ >= 0) sqlite3_exec(guards_[held_], "COMMIT", nullptr, nullptr, nullptr);
    held_ = guard;
    return {};
}

std::string PrefsCheckpointer::Checkpoint() {
    if (!db_)
        if (std::string problem = Open(); !problem.empty()) return problem;
    // The log is never started over while the store is open. Its header is synced by whoever starts
    // it, which would be the game's next commit: an open read on the log's latest frames, kept by one
    // of the guards at all times, stops that. The first hold comes before any checkpoint, while the
    // store's start-up write is still in the log only.
    if (held_ < 0)
        if (std::string problem = Hold(0); !problem.empty()) return problem;
    // Passive: copies what is committed without holding up the game's writes, up to the held read.
    int log = 0, copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
    if (rc != SQLITE_OK) return Failure(db_, "checkpoint failed", rc);
    if (copied == log) return {};
    // Newer frames than the held read: the other guard takes a read on them before the first lets
    // go (with frames left to copy, its read pins them), and the copy goes on up to there.
    if (std::string problem = Hold(1 - held_); !problem.empty()) return problem;
    rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failure(db_, "checkpoint failed", rc);
    return {};
}

std::string PrefsCheckpointer::Failure(sqlite3* connection, const char* what, int resultCode) {
    return std::string(what) + ": " + sqlite3_errstr(resultCode) + " (" + sqlite3_errmsg(connection) + ")";
}

} // namespace platform
