// Five levels of autoplay on a store on disk: every save commits, and none of them makes the
// game's thread wait for the disk.
#include "app/Autoplay.h"
#include "app/GameComponents.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Engine.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(DiskSyncRun, FiveLevelsOfPlayDoNoSyncOnTheGamesThread) {
    testing_support::TempDir data;
    platform::EngineOptions options;
    options.dataDir = data.path();
    options.seed = 1;
    platform::Log::SetConsoleEnabled(false);
    platform::Engine engine(options);
    RegisterGameComponents();
    G::dc().Load(); // opens the store
    platform::SceneManager::LoadScene("PlayScene");
    engine.Step(options.frameTime);
    const uint64_t syncsBefore = platform::PrefsStore::SyncsOnThisThread();

    Autoplay player(engine);
    for (int level = 1; level <= 5; ++level)
        player.PlayLevel();
    ASSERT_GT(G::dc().GetMoney(), 0) << "the levels paid out, so the store was written";
    EXPECT_EQ(platform::PrefsStore::SyncsOnThisThread(), syncsBefore);

    // The saves reached the database file itself, through the checkpoint thread.
    auto& store = engine.app().Get<platform::PrefsStore>();
    store.WaitForCheckpoint();
    EXPECT_GT(store.checkpointThreadSyncs(), 0u);
    testing_support::TempDir copy;
    std::filesystem::copy_file(data.path() / "prefs.db", copy.path() / "prefs.db");
    EXPECT_EQ(platform::PrefsStore(copy.path() / "prefs.db").GetString(G::DATA_CENTER, ""),
              platform::PlayerPrefs::GetString(G::DATA_CENTER, ""));
}

} // namespace
