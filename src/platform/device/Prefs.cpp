#include "platform/device/Prefs.h"

#include "platform/device/PrefsCheckpointer.h"
#include "platform/device/SyncCountingVfs.h"
#include "platform/frame/Clock.h"
#include "platform/object/Application.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <sqlite3.h>
#include <system_error>

namespace platform {
namespace {

constexpr const char* kFileName = "prefs.db";
constexpr const char* kInMemory = ":memory:";

// Values keep the type they were written with (the column has no declared type), so an int and a
// text are told apart on reading.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

// sqlite3_bind_text reads a null pointer as SQL NULL; an empty key or value must stay an empty text.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// Runs one pragma or statement and hands back the first column of its first row ("" when none).
int QueryFirstText(sqlite3* db, const char* sql, std::string& firstText) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            firstText = text ? text : "";
        }
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

// Failures that say the file itself is damaged or no database. Others (cannot open, busy, full,
// read-only, out of memory) are the device's or the folder's: the file is left as it is, since it
// may hold the player's progress intact.
bool MeansDamagedFile(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// "file:" and the path with everything but letters, digits, "/", "-", "_", "." and "~" escaped.
std::string FileUri(const std::filesystem::path& file) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || (c != 0 && std::strchr("/-_.~", c))) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri;
}

std::string Quoted(std::string_view key) {
    return "'" + std::string(key) + "'";
}

} // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {}

PrefsStore::~PrefsStore() {
    Close();
}

void PrefsStore::Close() {
    intReads_.clear();
    checkpointer_.reset(); // its last checkpoint first; the connection closes after it
    for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PrefsStore::TryOpen(const std::string& location, std::string& problem, bool& fileIsBad) {
    auto fail = [&](int resultCode, std::string what) {
        problem = std::move(what);
        fileIsBad = MeansDamagedFile(resultCode);
        Close();
        return false;
    };
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI;
    if (const int rc = sqlite3_open_v2(location.c_str(), &db_, flags, sync_counting_vfs::Name());
        rc != SQLITE_OK)
        return fail(rc, db_ ? sqlite3_errmsg(db_) : "out of memory");
    sqlite3_extended_result_codes(db_, 1);
    // SQLite opens a file it may not write read-only without a word; every write would then fail.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");
    sqlite3_busy_timeout(db_, 2000);

    std::string text;
    auto run = [&](const char* sql) {
        const int rc = QueryFirstText(db_, sql, text);
        return rc == SQLITE_OK || fail(rc, std::string(sql) + ": " + sqlite3_errmsg(db_));
    };
    // Checks first, so that a file which is not ours is moved aside unchanged.
    if (!run("PRAGMA quick_check")) return false;
    if (text != "ok") {
        // One error line of reasonable length: the report lists every damaged page.
        std::replace(text.begin(), text.end(), '\n', ' ');
        if (text.size() > 200) text = text.substr(0, 200) + " ...";
        return fail(SQLITE_CORRUPT, "integrity check failed: " + text);
    }
    // An empty file holds nothing of the player's yet: making its table and switching its journal
    // need not wait on the disk. A killed process still leaves every write whole, and the first
    // checkpoint syncs them with the first saves.
    if (!run("PRAGMA page_count")) return false;
    if (text == "0" && !run("PRAGMA synchronous = OFF")) return false;
    // A schema error here means a "prefs" of another shape: another program's database.
    auto notOurs = [](int rc) { return (rc & 0xff) == SQLITE_ERROR ? SQLITE_NOTADB : rc; };
    if (const int rc = QueryFirstText(db_, kCreateTable, text); rc != SQLITE_OK)
        return fail(notOurs(rc), std::string(kCreateTable) + ": " + sqlite3_errmsg(db_));
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&select_, kSelect}, {&upsert_, kUpsert}, {&delete_, kDelete}};
    for (auto [statement, sql] : statements)
        if (const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            rc != SQLITE_OK)
            return fail(notOurs(rc), std::string(sql) + ": " + sqlite3_errmsg(db_));
    const PrefsCheckpointer::Journal& journal = PrefsCheckpointer::kJournal;
    if (!run(journal.modePragma)) return false;
    if (location != kInMemory && text != journal.mode)
        return fail(SQLITE_OK,
                    std::string("cannot switch to journal mode ") + journal.mode + " (it is '" + text + "')");
    // A commit never checkpoints by itself, which would sync here.
    sqlite3_wal_autocheckpoint(db_, 0);
    if (!run(journal.synchronousPragma)) return false;
    // A store that opened but cannot be written (a read-only file or mount, no shared-memory file)
    // says so here, rather than at every write.
    if (!run("BEGIN IMMEDIATE")) return false;
    if (!run("ROLLBACK")) return false;
    // The first commit after opening may start the log over, which syncs the log's header: a write
    // of the unused user version does it now, at start-up, rather than the first save during play.
    return run("PRAGMA user_version = 0");
}

std::filesystem::path PrefsStore::MoveAside(std::string& problem) {
    const std::string stem = file_.string() + ".corrupt-" + std::to_string(Clock::NowUnixMillis());
    std::filesystem::path aside = stem;
    std::error_code ec;
    // Never replace an earlier bad copy.
    for (int n = 1; std::filesystem::exists(aside, ec); ++n)
        aside = stem + "-" + std::to_string(n);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::filesystem::path from = file_.string() + suffix;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, aside.string() + suffix, ec);
        if (ec) {
            problem += "; could not move " + from.string() + " aside: " + ec.message();
            return {};
        }
    }
    return aside;
}

bool PrefsStore::EnsureOpen() {
    if (openAttempted_) return db_ != nullptr;
    openAttempted_ = true;
    if (file_.empty()) file_ = Application::Current().dataDir() / kFileName;

    std::string problem;
    bool fileIsBad = false;
    std::error_code ec;
    if (!file_.parent_path().empty()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) {
        problem = "cannot create the folder " + file_.parent_path().string() + ": " + ec.message();
    } else {
        if (TryOpen(file_.string(), problem, fileIsBad)) return true;
        if (fileIsBad && std::filesystem::exists(file_, ec)) {
            const std::filesystem::path aside = MoveAside(problem);
            if (!aside.empty()) {
                Log::Error("preferences store " + file_.string() + " is unreadable (" + problem +
                           "); moved it to " + aside.string() + " and started a fresh store");
                if (TryOpen(file_.string(), problem, fileIsBad)) return true;
            }
        }
    }
    const bool intact = !fileIsBad;
    if (!TryOpen(kInMemory, problem, fileIsBad)) return false;
    const bool copied = intact && CopyReadOnly();
    Log::Error("preferences store " + file_.string() + " cannot be used (" + problem +
               "); the file is left as it is" + (copied ? ", the game plays from what it holds" : "") +
               ", and nothing is saved: preferences are kept in memory until the game closes");
    return true;
}

bool PrefsStore::CopyReadOnly() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec)) return false;
    // Read-only first; failing that (no log or lock file can be had), as a file nothing changes, which
    // misses only what a killed process left in the log: older values, never broken ones.
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        sqlite3_stmt* attach = nullptr;
        const std::string uri = FileUri(file_) + mode;
        bool attached =
            sqlite3_prepare_v2(db_, "ATTACH DATABASE ?1 AS saved", -1, &attach, nullptr) == SQLITE_OK;
        if (attached) {
            sqlite3_bind_text(attach, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
            attached = sqlite3_step(attach) == SQLITE_DONE;
        }
        sqlite3_finalize(attach);
        if (!attached) continue;
        const bool copied =
            sqlite3_exec(db_, "INSERT INTO prefs (key, value) SELECT key, value FROM saved.prefs", nullptr,
                         nullptr, nullptr) == SQLITE_OK;
        sqlite3_exec(db_, "DETACH DATABASE saved", nullptr, nullptr, nullptr);
        if (copied) return true;
    }
    return false;
}

void PrefsStore::ReportFailure(std::string_view action, int resultCode) {
    Log::Error("preferences store " + file_.string() + ": could not " + std::string(action) + ": " +
               sqlite3_errstr(resultCode) + " (" + sqlite3_errmsg(db_) + ")");
}

template <class OnRow> bool PrefsStore::FindValue(std::string_view key, OnRow onRow) {
    if (!EnsureOpen()) return false;
    ResetOnExit reset{select_};
    BindText(select_, 1, key);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        onRow(select_);
    } else if (rc != SQLITE_DONE) {
        ReportFailure("read key " + Quoted(key), rc);
        return false;
    }
    return true;
}

void PrefsStore::Execute(sqlite3_stmt* statement, std::string_view key, std::string_view action) {
    if (auto it = intReads_.find(key); it != intReads_.end()) intReads_.erase(it);
    ResetOnExit reset{statement};
    BindText(statement, 1, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return;
    writeFailed_ = true;
    ReportFailure(std::string(action) + " key " + Quoted(key), rc);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) {
    if (auto it = intReads_.find(key); it != intReads_.end()) return it->second.value_or(defaultValue);
    std::optional<int> value;
    const bool read = FindValue(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) return;
        const sqlite3_int64 stored = sqlite3_column_int64(row, 0);
        if (stored >= INT_MIN && stored <= INT_MAX) value = static_cast<int>(stored);
    });
    if (read && !inTransaction_) intReads_.emplace(key, value);
    return value.value_or(defaultValue);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value(defaultValue);
    FindValue(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        value.assign(text, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    });
    return value;
}

bool PrefsStore::HasKey(std::string_view key) {
    bool found = false;
    FindValue(key, [&](sqlite3_stmt*) { found = true; });
    return found;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    if (!EnsureOpen()) return;
    sqlite3_bind_int(upsert_, 2, value);
    Execute(upsert_, key, "write");
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    if (!EnsureOpen()) return;
    BindText(upsert_, 2, value);
    Execute(upsert_, key, "write");
}

void PrefsStore::DeleteKey(std::string_view key) {
    if (!EnsureOpen()) return;
    Execute(delete_, key, "delete");
}

void PrefsStore::Checkpoint() {
    if (!EnsureOpen()) return;
    ReportCheckpointFailure();
    if (sqlite3_db_filename(db_, "main")[0] == '\0') return; // in memory: nothing to sync
    if (!checkpointer_) checkpointer_ = std::make_unique<PrefsCheckpointer>(file_);
    checkpointer_->Request();
}

void PrefsStore::WaitForCheckpoint() {
    if (!checkpointer_) return;
    checkpointer_->WaitUntilDone();
    ReportCheckpointFailure();
}

void PrefsStore::Flush() {
    Checkpoint();
    WaitForCheckpoint();
}

void PrefsStore::ReportCheckpointFailure() {
    if (!checkpointer_) return;
    if (const std::optional<std::string> problem = checkpointer_->TakeFailure())
        Log::Error("preferences store " + file_.string() + ": could not sync to disk: " + *problem);
}

uint64_t PrefsStore::SyncsOnThisThread() {
    return sync_counting_vfs::SyncsOnThisThread();
}

uint64_t PrefsStore::checkpointThreadSyncs() {
    return checkpointer_ ? checkpointer_->syncs() : 0;
}

namespace {
PrefsStore& CurrentStore() {
    return Application::Current().Get<PrefsStore>();
}
} // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return CurrentStore().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    CurrentStore().SetInt(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return CurrentStore().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    CurrentStore().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return CurrentStore().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    CurrentStore().DeleteKey(key);
}
void PlayerPrefs::Save() {
    CurrentStore().Checkpoint();
}

} // namespace platform
