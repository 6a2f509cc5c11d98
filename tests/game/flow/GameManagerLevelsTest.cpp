// The level record and the map of a level, and the record of recently played levels.
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/device/Prefs.h"
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

#include <set>

using namespace platform;

namespace {

// Sets up a GameManager over a made-up table of 30 levels. Map ids are offset by 100, so a level
// id returned in place of a map id is noticed.
class LevelSelectionTest : public testing_support::EngineTest {
protected:
    LevelSelectionTest() {
        manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
        Levels(30, 0, 3);
    }
    // `count` levels with ids 1..count; level k plays map 100 + k.
    void Levels(int count, int startRecordLevel, int frontLevelCount) {
        GameData& gd = G::dc().gd;
        gd.levels.clear();
        for (int k = 1; k <= count; ++k)
            gd.levels.push_back({k, 100 + k});
        gd.userConfig = {startRecordLevel, frontLevelCount};
        gd.Init();
    }
    // The marker tells a missing record from an empty one.
    std::string Record() const { return PlayerPrefs::GetString(G::LASTLEVERECORD, "<absent>"); }

    GameManager* manager = nullptr;
};

TEST_F(LevelSelectionTest, FixedSequenceThenRandomMapsPastIt) {
    manager->curLevel = 12;
    EXPECT_EQ(manager->GetMapDataID(), 112);
    EXPECT_EQ(manager->currentID, 112);

    // Index 4 is level 5. A map id of -1 means no fixed map, so GetMapDataID draws one at random
    // from 101 to 130.
    G::dc().gd.levels[4].mapId = -1;
    G::dc().gd.Init();
    manager->curLevel = 5;
    const int random = manager->GetMapDataID();
    EXPECT_TRUE(random > 100 && random <= 130) << random;
    EXPECT_TRUE(log.ContainsSubstring("LevelID"));
}

// Levels 10 to 30 are 21 candidates, and the three recorded ones leave 18, levels 10 to 27, hence
// maps 110 to 127. With 400 draws, missing either end is very unlikely.
TEST_F(LevelSelectionTest, RandomChoiceSkipsRecentLevelsAndTheAbsentRecordReadsOne) {
    Levels(30, 10, 3);
    PlayerPrefs::SetString(G::LASTLEVERECORD, "28,29,30");
    std::set<int> seen;
    for (int i = 0; i < 400; ++i)
        seen.insert(manager->GetRandomMapDataID());
    EXPECT_EQ(*seen.begin(), 110);
    EXPECT_EQ(*seen.rbegin(), 127);
    EXPECT_TRUE(log.Contains("GetRandomMapDataID 28,29,30"));
    EXPECT_TRUE(log.Contains("randomMapIds.Count : 18"));

    Levels(30, 1, 3);
    PlayerPrefs::DeleteKey(G::LASTLEVERECORD);
    seen.clear();
    for (int i = 0; i < 400; ++i)
        seen.insert(manager->GetRandomMapDataID());
    EXPECT_EQ(seen.count(101), 0u) << "level 1 is excluded by the absent record";
}

// Levels 29 and 30 are the only candidates and both are on record, so nothing is left after the
// exclusion. A repeat is then accepted instead of failing.
TEST_F(LevelSelectionTest, EveryCandidateExcludedFallsBackToTheDrawnLevel) {
    Levels(30, 29, 3);
    PlayerPrefs::SetString(G::LASTLEVERECORD, "29,30");
    const int map = manager->GetRandomMapDataID();
    EXPECT_TRUE(map == 129 || map == 130) << map;
    EXPECT_TRUE(log.Contains("randomMapIds.Count : 0"));
}

// Starting at level 30 of 30 leaves a single level, which counts as a configuration error, whereas
// the two levels of the test above are enough. The result is the literal map 1, which isn't in
// this table.
TEST_F(LevelSelectionTest, TooFewLevelsForTheRandomChoiceIsAnErrorAndMapOne) {
    Levels(30, 30, 3);
    EXPECT_EQ(manager->GetRandomMapDataID(), 1);
    EXPECT_TRUE(log.Contains("配置错误！！"));
}

// With room for 3 ids, adding 8 to "5,6,7" drops the oldest, 5. Recording 8 again leaves the
// record as it is, so a replayed level doesn't push others out.
TEST_F(LevelSelectionTest, RecordKeepsTheNewestIdsOldestFirst) {
    const std::pair<int, const char*> steps[] = {
        {5, "5"}, {6, "5,6"}, {7, "5,6,7"}, {8, "6,7,8"}, {8, "6,7,8"}};
    for (auto [id, record] : steps) {
        manager->RecordId(id);
        EXPECT_EQ(Record(), record) << "after " << id;
    }
    Levels(30, 0, 2); // lowered below the record's length
    // The stored "6,7,8" is longer than the new limit of 2, and the record starts again with the
    // new id instead of being trimmed to "8,9".
    manager->RecordId(9);
    EXPECT_EQ(Record(), "9");
    Levels(30, 0, 1);
    manager->RecordId(10);
    EXPECT_EQ(Record(), "10");
}

// The valid piece still counts: level 2 stays excluded, so map 102 is never drawn, although the
// text after it can't be read.
TEST_F(LevelSelectionTest, BrokenRecordPiecesAreSkippedWithAWarning) {
    Levels(30, 1, 3);
    PlayerPrefs::SetString(G::LASTLEVERECORD, "2,x,");
    for (int i = 0; i < 50; ++i)
        EXPECT_NE(manager->GetRandomMapDataID(), 102);
    EXPECT_TRUE(log.ContainsSubstring("'x' is not a level id"));
}

} // namespace
