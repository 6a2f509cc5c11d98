// Several writes of the store committed as one: what a purchase needs, so that a crash never keeps
// the price paid without the thing bought.
#include "platform/device/Prefs.h"

#include "platform/object/Application.h"

#include <sqlite3.h>

namespace platform {

bool PrefsStore::ExecuteSql(const char* sql, std::string_view action) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    ReportFailure(action, rc);
    return false;
}

bool PrefsStore::WriteTogether(const std::function<void()>& writes) {
    if (!EnsureOpen()) return false;
    if (inTransaction_) {
        writes();
        return !writeFailed_;
    }
    // IMMEDIATE: takes the write lock now, so that no write inside can fail for want of it.
    if (!ExecuteSql("BEGIN IMMEDIATE", "begin a transaction")) return false;
    inTransaction_ = true;
    writeFailed_ = false;
    struct EndOnExit {
        PrefsStore& store;
        bool committed = false;
        ~EndOnExit() {
            store.inTransaction_ = false;
            // A failed commit may have rolled back already.
            if (!committed && !sqlite3_get_autocommit(store.db_))
                store.ExecuteSql("ROLLBACK", "roll back a transaction");
        }
    } end{*this};
    writes();
    if (writeFailed_) return false;
    end.committed = ExecuteSql("COMMIT", "commit a transaction");
    return end.committed;
}

bool PlayerPrefs::WriteTogether(const std::function<void()>& writes) {
    return Application::Current().Get<PrefsStore>().WriteTogether(writes);
}

} // namespace platform
