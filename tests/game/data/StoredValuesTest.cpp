// What the store holds is checked when it is loaded: a value of the wrong type or out of range is
// logged, kept aside and replaced by the default; money is never negative.
#include "DataFixture.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "platform/device/Prefs.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sstream>

namespace {

using platform::PlayerPrefs;

// Opened in binary mode so that the comparison sees the exact bytes that were kept.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Adds two views past PlayerPrefs: the files that rejected values are moved to, and direct access
// to the database for a value type the game itself doesn't write.
class StoredValuesTest : public DataTest {
protected:
    // The one file kept aside for `key`, or "" when there is none.
    std::filesystem::path Kept(std::string_view key) const {
        // Returns the first match in directory order, so a test that rejects the same key twice
        // must remove the earlier file.
        for (const auto& entry : std::filesystem::directory_iterator(dataDir.path()))
            if (entry.path().filename().string().starts_with(std::string(key) + ".rejected-"))
                return entry.path();
        return {};
    }
    // A value of a type the game never writes, as another tool might leave it.
    void StoreBlob(std::string_view key, std::string_view bytes) {
        // The UPDATE below changes an existing row and inserts none, so the key has to be written
        // once beforehand.
        PlayerPrefs::SetString(key, ""); // creates the store
        sqlite3* db = nullptr;
        sqlite3_open((dataDir.path() / "prefs.db").c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?2 WHERE key = ?1", -1, &statement, nullptr);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, and the explicit length is needed because
        // a string_view need not end in a zero.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(statement, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        sqlite3_step(statement);
        // The statement must be finalized before the close, which SQLite refuses while statements
        // are open.
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
};

// 4294967298 is 2^32 + 2 and would become a believable level 2 if it were cut to 32 bits, so the
// range has to be checked on the full number. The text "3" is rejected for its type and is not
// converted.
TEST_F(StoredValuesTest, IntsOutOfRangeOrOfTheWrongTypeAreKeptAsideForTheirDefaults) {
    const struct {
        const char* key;
        std::variant<int64_t, std::string> stored;
        const char* keptText;
    } cases[] = {{"Level", int64_t{-5}, "-5"},
                 {"Level", int64_t{0}, "0"},
                 {"Level", int64_t{4294967298}, "4294967298"},
                 {"Level", std::string("3"), "3"},
                 {"Audio", int64_t{7}, "7"},
                 {"upgrade_roleCount_level", int64_t{-1}, "-1"},
                 {"unlock_count", int64_t{-3}, "-3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + std::string(" ") + c.keptText);
        if (const int64_t* number = std::get_if<int64_t>(&c.stored))
            PlayerPrefs::SetInt64(c.key, *number);
        else
            PlayerPrefs::SetString(c.key, std::get<std::string>(c.stored));
        // Cleared after the value is stored, so the single line counted below comes from Load.
        log.Clear();
        G::dc().Load();
        EXPECT_FALSE(PlayerPrefs::HasKey(c.key)) << "the default applies";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.ContainsSubstring(std::string("player store: '") + c.key + "' holds"));
        const std::filesystem::path kept = Kept(c.key);
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(ReadFile(kept), c.keptText);
        // Level appears in four rows, and Kept would otherwise find the file of an earlier one.
        std::filesystem::remove(kept);
    }
    // The counterpart to the rows above: a level in range stays in the store and logs nothing.
    PlayerPrefs::SetInt("Level", 12);
    log.Clear();
    G::dc().Load();
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 12);
    EXPECT_TRUE(log.lines().empty());
}

// The blob's 32 bytes are well-formed store text, so it is the type that gets it rejected, not the
// content. The balance starts at 0 instead of 50, and the bytes survive in the kept file.
TEST_F(StoredValuesTest, AStoreTextHeldAsABlobIsKeptAsideNotDropped) {
    StoreBlob(G::DATA_CENTER, R"({"keys":["Money"],"values":[50]})");
    G::dc().Load();
    EXPECT_EQ(G::dc().GetMoney(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(G::DATA_CENTER));
    EXPECT_TRUE(log.ContainsSubstring("'data_center' holds a blob of 32 bytes: expected a text"));
    EXPECT_EQ(ReadFile(Kept(G::DATA_CENTER)), R"({"keys":["Money"],"values":[50]})");
}

// Only the Money entry is reset, yet the whole original text is kept aside, so the old balance of
// -396 can still be read there.
TEST_F(StoredValuesTest, MoneyIsNeverNegative) {
    PlayerPrefs::SetString(G::DATA_CENTER, R"({"keys":["Gem","Money"],"values":[4,-396]})");
    G::dc().Load();
    EXPECT_EQ(G::dc().GetMoney(), 0);
    EXPECT_EQ(G::dc().GetItemAmount("Gem"), 4) << "the other items stay";
    EXPECT_TRUE(log.ContainsSubstring("data_center: a negative Money; the balance starts at 0"));
    EXPECT_EQ(ReadFile(Kept(G::DATA_CENTER)), R"({"keys":["Gem","Money"],"values":[4,-396]})");

    G::dc().AddMoney(10);
    // 10 - 25 would be -15. The same floor holds for changes in memory as for loaded values.
    G::dc().AddMoney(-25);
    EXPECT_EQ(G::dc().GetMoney(), 0) << "spending past the balance stops at 0";
}

} // namespace
