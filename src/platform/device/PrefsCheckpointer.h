// Copies the preferences store's write-ahead log into its database file and syncs both, on a thread
// of its own with connections of its own, so that a save during play never waits on the disk. Every
// write is already committed to the log when it returns (a killed process keeps it); the
// checkpoint is what makes it survive a power loss. While the store is open the log is never started
// over (that would make the game's next commit sync the new log's header): it grows by a page or
// two a save, and closing the store folds it into the database file.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;

namespace platform {

class PrefsCheckpointer {
public:
    // How the store's commits reach its file, set on every connection it opens.
    struct Journal {
        const char* modePragma;
        const char* mode; // what the pragma answers when it took
        const char* synchronousPragma;
    };
    // WAL on the desktop: NORMAL commits survive a killed process and sync nothing; the checkpoint
    // thread does the syncs for power loss. The browser's differs (web/PrefsCheckpointer.cpp).
    static const Journal kJournal;

    explicit PrefsCheckpointer(std::filesystem::path file);
    // Finishes the checkpoint asked for last, then stops the thread.
    ~PrefsCheckpointer();
    PrefsCheckpointer(const PrefsCheckpointer&) = delete;
    PrefsCheckpointer& operator=(const PrefsCheckpointer&) = delete;

    // Asks for a checkpoint and returns at once; requests made while one runs are served together.
    void Request();
    // Blocks until every checkpoint asked for before the call is done.
    void WaitUntilDone();
    // What went wrong in the checkpoints since the last call, if anything; read on the caller's thread
    // so that the report goes to the log from there.
    std::optional<std::string> TakeFailure();
    // File syncs the checkpoint thread has done.
    uint64_t syncs();

private:
    void Run();
    // These give back what failed, or nothing.
    std::string Open();
    // One checkpoint on the thread's connection.
    std::string Checkpoint();
    // Starts a read on a guard connection, then ends the other guard's.
    std::string Hold(int guard);
    static std::string Failure(sqlite3* connection, const char* what, int resultCode);

    const std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    uint64_t requested_ = 0, completed_ = 0;
    bool stopping_ = false;
    std::optional<std::string> failure_;
    uint64_t syncs_ = 0;
    // The thread's own connections: one checkpoints, two take turns holding a read open.
    sqlite3* db_ = nullptr;
    sqlite3* guards_[2] = {nullptr, nullptr};
    int held_ = -1;      // the guard holding its read
    std::thread thread_; // last: starts once everything above is set up
};

} // namespace platform
