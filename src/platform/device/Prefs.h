// The preferences store: int or text values by key, kept in the SQLite database <dataDir>/prefs.db.
// One PrefsStore per Application (application lifetime), reached by game code through PlayerPrefs.
// Every write is committed to the write-ahead log when it returns, so a killed process keeps it
// (WriteTogether commits several as one); a checkpoint copies the log into the database file and
// syncs it, which survives a power loss. The checkpoints run on a thread of their own
// (PrefsCheckpointer): the game's thread never syncs. A
// database SQLite finds damaged is moved aside and a fresh one started; one that is intact but cannot
// be opened for writing (permissions, a read-only mount, a folder in the way) is left untouched, and
// the values live in memory, read from it where possible, until the game closes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class PrefsCheckpointer;
// A value as the database holds it, whatever its type: for checking what was stored and for keeping
// a rejected value aside.
struct StoredValue {
    enum class Type { Integer, Real, Text, Blob, Null };
    Type type = Type::Null;
    int64_t integer = 0;
    std::string bytes; // a text's or a blob's bytes; a real as decimal text
};

class PrefsStore {
public:
    // Opens <dataDir>/prefs.db of the current application on first use.
    PrefsStore();
    explicit PrefsStore(std::filesystem::path file);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A key holding the other type reads as absent.
    int GetInt(std::string_view key, int defaultValue);
    std::string GetString(std::string_view key, std::string_view defaultValue);
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    // Times and amounts that need more than 32 bits. GetInt64 reads what SetInt wrote as well.
    int64_t GetInt64(std::string_view key, int64_t defaultValue);
    void SetInt64(std::string_view key, int64_t value);
    std::optional<StoredValue> GetStored(std::string_view key);
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    // Runs `writes` (Set and Delete calls on this store) as one transaction: a killed process keeps
    // all of them or none. False, with none kept, when the store cannot be written or one of them
    // failed (an error line says which). Inside another, it is part of the outer one.
    bool WriteTogether(const std::function<void()>& writes);
    // Asks for everything written so far to be synced into the database file, on the checkpoint
    // thread; returns at once.
    void Checkpoint();
    // Blocks until the checkpoints asked for so far are done: waits on the disk.
    void WaitForCheckpoint();
    // Checkpoint and wait: durable against a power loss when it returns.
    void Flush();
    // File syncs the store's connections did on the calling thread (shared by the stores of the
    // process), and those of this store's checkpoint thread.
    static uint64_t SyncsOnThisThread();
    uint64_t checkpointThreadSyncs();

private:
    bool EnsureOpen();
    // fileIsBad: the failure says the file is no usable database (rather than the device refusing).
    bool TryOpen(const std::string& location, std::string& problem, bool& fileIsBad);
    std::filesystem::path MoveAside(std::string& problem);
    // Fills the in-memory store from the file opened read-only, when that much works.
    bool CopyReadOnly();
    void Close();
    void ReportFailure(std::string_view action, int resultCode);
    void ReportCheckpointFailure();

    template <class OnRow> void FindValue(std::string_view key, OnRow onRow);
    // Binds the key as parameter 1 and runs a statement whose other parameters are bound.
    void Execute(sqlite3_stmt* statement, std::string_view key, std::string_view action);
    // Runs a statement without parameters; false after an error line.
    bool ExecuteSql(const char* sql, std::string_view action);

    std::filesystem::path file_;
    bool openAttempted_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::unique_ptr<PrefsCheckpointer> checkpointer_; // started with the first checkpoint of a file
    bool inTransaction_ = false;
    bool writeFailed_ = false; // a write of the open transaction failed
};

// The static face of the current application's store, as game code uses it.
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);
    static int64_t GetInt64(std::string_view key, int64_t defaultValue);
    static void SetInt64(std::string_view key, int64_t value);
    static std::optional<StoredValue> GetStored(std::string_view key);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static bool WriteTogether(const std::function<void()>& writes);
    // The change is committed already; asks for the checkpoint that makes it survive a power loss,
    // without waiting for it.
    static void Save();
};

} // namespace platform
