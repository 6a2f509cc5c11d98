// ctest-labels: threads
#include "platform/device/Prefs.h"

#include "platform/frame/Clock.h"
#include "platform/object/Application.h"
#include "platform/util/Log.h"
#include "support/EngineFixture.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::PlayerPrefs;
using platform::PrefsStore;
namespace fs = std::filesystem;

// Every test in the fixture runs with the clock frozen at this value, so the name of a moved-aside
// file is known beforehand, for example prefs.db.corrupt-1700000000000.
constexpr int64_t kNow = 1700000000000;

// Returns the raw bytes for exact comparison. A file that cannot be opened reads as an empty
// string, so existence has to be checked apart from content.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PrefsTest : public ::testing::Test {
protected:
    // The body runs once the members are built and before the test itself, so the clock is already
    // fixed when a test opens a store.
    PrefsTest() {
        platform::Log::SetConsoleEnabled(false);
        platform::Clock::SetFixedForTests(kNow);
    }

    // The application's own store uses this path too. The kill tests write here through a separate
    // PrefsStore and read back through PlayerPrefs.
    fs::path File() const { return dataDir.path() / "prefs.db"; }
    // Drops the application's store; the next use opens the file again.
    void Reopen() { app.Reset<PrefsStore>(); }

    // Declaration order matters: app takes its folder from dataDir and is destroyed before it, so
    // the folder object outlives the application's store.
    testing_support::TempDir dataDir;
    platform::LogCapture log;
    platform::Application app{THRONG_ASSETS_DIR, dataDir.path()};
};

TEST_F(PrefsTest, KeepsTypedValuesUnderAnyKey) {
    const std::string keys[] = {
        "Level", "", "with space", "ключ 键", "a'; DROP TABLE prefs; --", std::string(5000, 'k')};
    for (const std::string& key : keys) {
        // Cut to 30 bytes so that the 5000-character key does not flood a failure message.
        SCOPED_TRACE(key.substr(0, 30));
        // Checked before the first write under this key, so a value written under an earlier key
        // must not show up here.
        EXPECT_FALSE(PlayerPrefs::HasKey(key));
        EXPECT_EQ(PlayerPrefs::GetInt(key, -7), -7);
        PlayerPrefs::SetInt(key, 42);
        EXPECT_TRUE(PlayerPrefs::HasKey(key));
        EXPECT_EQ(PlayerPrefs::GetInt(key, 0), 42);
        EXPECT_EQ(PlayerPrefs::GetString(key, "text default"), "text default"); // an int is not a text
        // A key holds one value of one type: the text replaces the 42, so GetInt below falls back
        // to 5. An empty text still counts as stored, which is why the default "x" is not
        // returned.
        PlayerPrefs::SetString(key, "");
        EXPECT_EQ(PlayerPrefs::GetString(key, "x"), "");
        EXPECT_EQ(PlayerPrefs::GetInt(key, 5), 5); // nor a text an int
    }
    PlayerPrefs::SetString("quote", "it's \"quoted\"; 1,2,3");
    PlayerPrefs::DeleteKey("Level");
    // Reads after this come from the file through a new store, so they show that both the writes
    // and the delete were persisted.
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
    EXPECT_TRUE(PlayerPrefs::HasKey("with space"));
    EXPECT_EQ(PlayerPrefs::GetString("quote", ""), "it's \"quoted\"; 1,2,3");
    // Absent keys and reads of the wrong type are ordinary outcomes that return the default
    // without a log line.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsTest, WriteSurvivesKillOfTheProcess) {
    // The fork comes before this test's first use of PlayerPrefs, because an open SQLite
    // connection must not be carried into a child process.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PrefsStore store(File());
        store.SetInt("Level", 12);
        store.SetString("data_center", R"({"keys":["Money"],"values":[250]})");
        // Dying here also keeps the child from running the fixture's destructors or going on with
        // the parent's test run.
        raise(SIGKILL); // no flush, no close
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An ordinary exit would have let the store close normally, and the test would then prove
    // nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // SQLite removes the log when the last connection closes cleanly. Its presence shows that the
    // values below have to be recovered from it.
    EXPECT_TRUE(fs::exists(File().string() + "-wal")) << "the child should have died with its log open";

    EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 12);
    EXPECT_EQ(PlayerPrefs::GetString("data_center", ""), R"({"keys":["Money"],"values":[250]})");
    EXPECT_TRUE(log.lines().empty());
}

// What a purchase needs: the coins and the thing bought land together, whenever the process dies.
TEST_F(PrefsTest, WritesTogetherAreKeptAllOrNoneWhenTheProcessIsKilled) {
    for (const bool killedInside : {true, false}) {
        SCOPED_TRACE(killedInside ? "killed before the commit" : "killed after it");
        // Closes the parent's store, opened by the previous round's reads, before its files are
        // deleted and before the next fork.
        Reopen();
        fs::remove_all(dataDir.path());
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            PrefsStore store(File());
            // Written outside the transaction, so it is kept in both rounds and gives the rollback
            // a value to return to.
            store.SetInt("Level", 3);
            const bool committed = store.WriteTogether([&] {
                store.SetString("data_center", R"({"keys":["Money"],"values":[40]})");
                // Nested: part of the outer transaction, not committed on its own.
                store.WriteTogether([&] { store.SetString("owned_looks", "crown"); });
                // A delete has to follow the same rule as the writes: undone by a kill before the
                // commit, kept after it.
                store.DeleteKey("Level");
                // The nested call has already returned here, yet its "crown" must vanish with the
                // rest because the outer transaction is still open.
                if (killedInside) raise(SIGKILL);
            });
            // A normal exit makes the parent's signal check fail, so a refused commit is not
            // mistaken for the planned kill. Using _exit also skips the destructors of the copied
            // fixture.
            if (!committed) _exit(1);
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(PlayerPrefs::GetString("data_center", ""),
                  killedInside ? "" : R"({"keys":["Money"],"values":[40]})");
        EXPECT_EQ(PlayerPrefs::GetString("owned_looks", ""), killedInside ? "" : "crown");
        // Killed inside, the delete is rolled back and 3 is read. Killed after the commit, the key
        // is gone and the default 1 comes back.
        EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), killedInside ? 3 : 1);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsTest, SaveLeavesEverythingInTheDatabaseFile) {
    // A copy of the database file without its log shows what a power loss would leave.
    auto valueInCopyOfFile = [&] {
        testing_support::TempDir copyDir;
        fs::copy_file(File(), copyDir.path() / "prefs.db");
        // The copy sits in a folder of its own, where no log lies beside it to supply newer
        // values. A missing key would read as 0, which differs from both saved numbers.
        return PrefsStore(copyDir.path() / "prefs.db").GetInt("Level", 0);
    };
    // The save returns before its checkpoint is done: the test waits for it.
    auto save = [&] {
        PlayerPrefs::Save();
        // Without this wait the copy could be taken while pages are still being moved from the log
        // into the database file.
        app.Get<PrefsStore>().WaitForCheckpoint();
    };
    PlayerPrefs::SetInt("Level", 3);
    save();
    PlayerPrefs::SetInt("Level", 4);
    // The 4 is still only in the log, so the copy shows the 3 from the first save. This proves
    // that it is the save, not the write, that updates the main file.
    EXPECT_EQ(valueInCopyOfFile(), 3);
    save();
    EXPECT_EQ(valueInCopyOfFile(), 4);
}

// Writes something unreadable at path.
using Damage = void (*)(const fs::path& path);

void WriteText(const fs::path& path) {
    std::ofstream(path, std::ios::binary) << "this is not a database\n";
}

void DamagePages(const fs::path& path) {
    {
        // The inner scope closes the store before the bytes are overwritten, so no open connection
        // or leftover log can supply good copies of the pages. 300 values of 100 bytes take over
        // 30,000 bytes, well past the range damaged below.
        PrefsStore store(path);
        for (int i = 0; i < 300; ++i)
            store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        store.Flush();
    }
    // Opening for both reading and writing keeps the existing content; an output-only stream would
    // truncate the file.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(4096); // page 1 (the schema) stays readable; the table's pages do not
    // Covers offsets 4096 to 12287, inside the file, so its length does not change.
    const std::string garbage(8192, '\xAB');
    file.write(garbage.data(), garbage.size());
}

// The inner folder makes the outer one non-empty, so a plain remove cannot clear it out of the
// way.
void MakeFolder(const fs::path& path) {
    fs::create_directories(path / "inside");
}

// This file is a valid SQLite database. Only the columns of its prefs table differ, so the
// mismatch lies in the schema and not in damaged bytes.
void CreateOtherTable(const fs::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, number INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST_F(PrefsTest, UnreadableDatabaseIsMovedAsideAndAFreshOneUsed) {
    const struct {
        const char* name;
        Damage damage;
    } cases[] = {{"not a database", WriteText},
                 {"damaged pages", DamagePages},
                 {"another program's table", CreateOtherTable}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir folder;
        const fs::path file = folder.path() / "prefs.db";
        c.damage(file);
        const bool wasFile = fs::is_regular_file(file);
        const std::string before = wasFile ? ReadFile(file) : "";
        // DamagePages runs a store of its own, so lines from the preparation are dropped before
        // counting starts.
        log.Clear();

        PrefsStore store(file);
        // DamagePages wrote key0 to key299, so finding key1 would mean the old content was still
        // in use.
        EXPECT_FALSE(store.HasKey("key1"));
        store.SetInt("Level", 2);
        EXPECT_EQ(store.GetInt("Level", 1), 2);

        const fs::path aside = file.string() + ".corrupt-" + std::to_string(kNow);
        // Opening, reading and writing together report the problem once, not once per call.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Error);
        EXPECT_TRUE(log.ContainsSubstring("preferences store " + file.string() + " is unreadable ("));
        EXPECT_TRUE(log.ContainsSubstring("moved it to " + aside.string() + " and started a fresh store"));
        EXPECT_TRUE(fs::exists(aside));
        if (wasFile) {
            // Compared inside EXPECT_TRUE so that a failure does not print the whole binary
            // content.
            EXPECT_TRUE(ReadFile(aside) == before) << "moved aside unchanged";
        }
    }
}

TEST_F(PrefsTest, SecondBadDatabaseInTheSameMillisecondKeepsTheFirst) {
    const fs::path file = File();
    for (const char* text : {"first", "second"}) {
        std::ofstream(file, std::ios::binary) << text;
        // The temporary store closes at the end of the statement, so the next round overwrites a
        // file that nobody holds open.
        PrefsStore(file).HasKey("Level");
    }
    EXPECT_EQ(ReadFile(file.string() + ".corrupt-" + std::to_string(kNow)), "first");
    // The clock stands still, so both files ask for the same name; the second gets a counter
    // instead of replacing the first.
    EXPECT_EQ(ReadFile(file.string() + ".corrupt-" + std::to_string(kNow) + "-1"), "second");
}

void BlockTheLog(const fs::path& file) {
    // The temporary store closes here, which removes its log and frees that name for the folder.
    PrefsStore(file).SetInt("Level", 7);
    MakeFolder(file.string() + "-wal");
}

void BlockTheSharedMemory(const fs::path& file) {
    PrefsStore(file).SetInt("Level", 7);
    MakeFolder(file.string() + "-shm");
}

// A store SQLite cannot open for writing but does not call damaged may hold the player's progress:
// it stays where it is, untouched, and the game plays from memory.
TEST_F(PrefsTest, IntactStoreThatCannotBeOpenedIsLeftUntouched) {
    const struct {
        const char* name;
        Damage block;
        bool readable; // the saved values still reach the game
    } cases[] = {{"a folder at the log's place", BlockTheLog, true},
                 {"a folder at the shared memory's place", BlockTheSharedMemory, true},
                 {"a folder at the store's place", MakeFolder, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir folder;
        const fs::path file = folder.path() / "prefs.db";
        c.block(file);
        const bool wasFile = fs::is_regular_file(file);
        const std::string before = wasFile ? ReadFile(file) : "";
        log.Clear();
        {
            // Scoped so that the checks below also cover what closing the store does to the file
            // and the log.
            PrefsStore store(file);
            if (c.readable) {
                EXPECT_EQ(store.GetInt("Level", 1), 7);
            }
            // The new value is visible to later reads of this store but lives in memory: the file
            // comparison below must still match.
            store.SetInt("Level", 9);
            EXPECT_EQ(store.GetInt("Level", 1), 9);
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.ContainsSubstring("cannot be used (")) << log.lines()[0].text;
        EXPECT_TRUE(log.ContainsSubstring("the file is left as it is"));
        EXPECT_TRUE(log.ContainsSubstring("nothing is saved"));
        for (const auto& entry : fs::directory_iterator(folder.path()))
            EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
        if (wasFile) {
            EXPECT_TRUE(ReadFile(file) == before) << "left unchanged";
        }
    }
}

TEST_F(PrefsTest, UnusableDataFolderFallsBackToMemory) {
    const fs::path blocked = dataDir.path() / "blocked";
    std::ofstream(blocked) << "a file where the folder should be";
    // The path leads through a regular file, so its parent folder can be neither created nor
    // opened.
    PrefsStore store(blocked / "prefs.db");
    store.SetInt("Level", 5);
    EXPECT_EQ(store.GetInt("Level", 1), 5);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(
        log.ContainsSubstring("preferences store " + (blocked / "prefs.db").string() + " cannot be used"));
    EXPECT_TRUE(log.ContainsSubstring("preferences are kept in memory until the game closes"));
}

} // namespace
