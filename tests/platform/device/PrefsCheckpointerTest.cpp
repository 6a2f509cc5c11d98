// The preferences store's checkpoint thread: a save hands the sync to it and returns, the game's
// thread syncs nothing, and what was written reaches the database file.
#include "platform/device/Prefs.h"

#include "platform/util/Log.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using platform::PrefsStore;
namespace fs = std::filesystem;

class PrefsCheckpointerTest : public ::testing::Test {
protected:
    PrefsCheckpointerTest() { platform::Log::SetConsoleEnabled(false); }

    fs::path File() const { return dataDir.path() / "prefs.db"; }
    // What a power loss would leave: the database file without its log.
    int LevelInCopyOfFile() const {
        testing_support::TempDir copyDir;
        fs::copy_file(File(), copyDir.path() / "prefs.db");
        return PrefsStore(copyDir.path() / "prefs.db").GetInt("Level", 0);
    }

    testing_support::TempDir dataDir;
    platform::LogCapture log;
};

TEST_F(PrefsCheckpointerTest, SavesSyncOnTheCheckpointThreadOnly) {
    PrefsStore store(File());
    store.SetInt("Level", 0); // opens the store: its set-up may sync, play may not
    const uint64_t syncsBefore = PrefsStore::SyncsOnThisThread();
    for (int level = 1; level <= 50; ++level) {
        store.SetInt("Level", level);
        store.SetString("data_center", std::string(static_cast<size_t>(level) * 40, 'd'));
        store.Checkpoint();
    }
    store.WaitForCheckpoint();
    EXPECT_EQ(PrefsStore::SyncsOnThisThread(), syncsBefore);
    EXPECT_GT(store.checkpointThreadSyncs(), 0u) << "the syncs are done, and counted, on the thread";
    EXPECT_EQ(LevelInCopyOfFile(), 50);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsCheckpointerTest, WritesDuringACheckpointAreKeptAndReachTheFileWithTheNext) {
    PrefsStore store(File());
    store.SetInt("Level", 1);
    store.Checkpoint();
    for (int level = 2; level <= 200; ++level)
        store.SetInt("Level", level); // while the checkpoint may be running
    EXPECT_EQ(store.GetInt("Level", 0), 200);
    store.Flush();
    EXPECT_EQ(LevelInCopyOfFile(), 200);
}

TEST_F(PrefsCheckpointerTest, ACheckpointThatCannotOpenTheFileIsReportedOnTheCallersThread) {
    PrefsStore store(File());
    store.SetInt("Level", 3);
    // The store keeps its open file; the checkpoint thread finds nothing under the name.
    fs::rename(File(), dataDir.path() / "moved.db");
    store.Flush();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Error);
    EXPECT_TRUE(log.ContainsSubstring("preferences store " + File().string() +
                                      ": could not sync to disk: cannot open it for the checkpoint"));
    EXPECT_EQ(store.GetInt("Level", 0), 3) << "the value is still there";
}

TEST_F(PrefsCheckpointerTest, AStoreInMemoryHasNothingToSync) {
    const fs::path blocked = dataDir.path() / "blocked";
    dataDir.Write("blocked", "a file where the folder should be");
    PrefsStore store(blocked / "prefs.db");
    store.SetInt("Level", 5);
    log.Clear(); // the fallback's own report
    store.Flush();
    EXPECT_EQ(store.checkpointThreadSyncs(), 0u);
    EXPECT_EQ(store.GetInt("Level", 0), 5);
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
