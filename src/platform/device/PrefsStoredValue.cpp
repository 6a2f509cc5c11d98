// The store's 64-bit ints and the stored form of a value: reads that look at the column's own type.
#include "platform/device/Prefs.h"

#include "platform/object/Application.h"

#include <sqlite3.h>

namespace platform {

// Returns nullopt when the store cannot open, the query cannot be prepared, the key has no row or
// the step fails; of the step's outcomes, an absent row is not reported as a failure. A row
// holding NULL still returns a value, with its default type and no bytes.
std::optional<StoredValue> PrefsStore::GetStored(std::string_view key) {
    if (!EnsureOpen()) return std::nullopt;
    sqlite3_stmt* statement = nullptr;
    // Prepared per call: these reads happen when values are checked at load, not during play.
    if (sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) !=
        SQLITE_OK)
        return std::nullopt;
    // A string_view may hold a null pointer, which SQLite would bind as NULL, and a comparison
    // with NULL matches no row. The explicit size is needed because the view need not end in a
    // zero byte.
    sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_TRANSIENT);
    std::optional<StoredValue> found;
    if (const int rc = sqlite3_step(statement); rc == SQLITE_ROW) {
        StoredValue value;
        // The type first: reading the bytes converts the column.
        const int type = sqlite3_column_type(statement, 0);
        const char* bytes = nullptr;
        if (type == SQLITE_INTEGER) {
            value.type = StoredValue::Type::Integer;
            value.integer = sqlite3_column_int64(statement, 0);
        } else if (type == SQLITE_BLOB) {
            value.type = StoredValue::Type::Blob;
            bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        } else if (type != SQLITE_NULL) {
            // A real is read as its text form but keeps the type Real.
            value.type = type == SQLITE_TEXT ? StoredValue::Type::Text : StoredValue::Type::Real;
            bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // The size is asked for after the read, so it measures the converted form. A zero-length
        // blob comes back as a null pointer and leaves the bytes empty.
        if (bytes) value.bytes.assign(bytes, static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        found = std::move(value);
    } else if (rc != SQLITE_DONE) {
        ReportFailure("read key '" + std::string(key) + "'", rc);
    }
    // The column pointers die here, which is why the bytes were copied first.
    sqlite3_finalize(statement);
    return found;
}

// Nothing is converted: a key that holds the text 12 gives the default, not 12.
int64_t PrefsStore::GetInt64(std::string_view key, int64_t defaultValue) {
    const std::optional<StoredValue> stored = GetStored(key);
    return stored && stored->type == StoredValue::Type::Integer ? stored->integer : defaultValue;
}

void PrefsStore::SetInt64(std::string_view key, int64_t value) {
    if (!EnsureOpen()) return;
    // Parameter 2 is bound before Execute runs the shared statement with the key.
    sqlite3_bind_int64(upsert_, 2, value);
    Execute(upsert_, key, "write");
}

int64_t PlayerPrefs::GetInt64(std::string_view key, int64_t defaultValue) {
    return Application::Current().Get<PrefsStore>().GetInt64(key, defaultValue);
}
void PlayerPrefs::SetInt64(std::string_view key, int64_t value) {
    Application::Current().Get<PrefsStore>().SetInt64(key, value);
}
std::optional<StoredValue> PlayerPrefs::GetStored(std::string_view key) {
    return Application::Current().Get<PrefsStore>().GetStored(key);
}

} // namespace platform
