/*
 * Checks the game's configuration tables and the lookups on them. The shipped data is loaded
 * through the data centre and tested for gaps and contradictions, and a small hand-made
 * configuration then shows how lookups behave for repeated ids, for levels past the end and for
 * empty tables. Lookups by id need Init to have run after the tables were filled.
 */
#include "data/GameData.h"
#include "DataFixture.h"
#include "data/ConfigSchema.h"
#include "data/DataCenter.h"
#include "data/G.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using ShippedGameDataTest = DataTest;

TEST_F(ShippedGameDataTest, IsCompleteAndConsistent) {
    ASSERT_TRUE(G::dc().Load());
    const GameData& gd = G::dc().gd;
    ASSERT_EQ(gd.levels.size(), 30u);
    for (int n = 1; n <= 30; ++n) {
        const LevelData level = gd.GetLevelData(n);
        EXPECT_EQ(level.id, n);
        // A negative mapId names no fixed map, so there is nothing to find in mapDict for it.
        if (level.mapId >= 0) {
            EXPECT_TRUE(gd.mapDict.contains(level.mapId)) << "level " << n;
        }
    }
    for (const MapData& map : gd.mapDatas) {
        EXPECT_FALSE(map.mapName.empty());
        EXPECT_FALSE(map.multipleDoors.empty());
    }
    ASSERT_EQ(gd.unlock.size(), 10u);
    for (int id = 1; id <= 10; ++id) {
        // Stops the test here if an id is missing, since the at() calls below would throw.
        ASSERT_TRUE(gd.unlockDict.contains(id));
        if (id > 1) {
            EXPECT_GT(gd.unlockDict.at(id).unlockLevel, gd.unlockDict.at(id - 1).unlockLevel);
        }
    }
    // A boss for every level, sized to the crowd its level brings rather than rising row by row; the
    // last ten are still stronger than the first ten.
    ASSERT_EQ(gd.bossDatas.size(), gd.levels.size());
    double firstTen = 0, lastTen = 0;
    for (size_t i = 0; i < gd.bossDatas.size(); ++i) {
        EXPECT_GT(gd.bossDatas[i].HP, 0) << "level " << i + 1;
        if (i < 10) firstTen += gd.bossDatas[i].HP;
        // Written as a sum because the sizes are unsigned. With 30 rows it selects indexes 20 to
        // 29.
        if (i + 10 >= gd.bossDatas.size()) lastTen += gd.bossDatas[i].HP;
    }
    EXPECT_GT(lastTen, firstTen);
    const UpgradeData& up = gd.upgradeData;
    EXPECT_GE(up.CountLevels(), 10);
    EXPECT_GE(up.AttackLevels(), 10);
    EXPECT_GE(up.EarnLevels(), 10);
    for (int k = 2; k <= up.CountLevels(); ++k)
        EXPECT_GT(up.GetUpgradeCountData(k).cost, up.GetUpgradeCountData(k - 1).cost);
    // Loading sound data must log nothing, so a warning about a shipped value fails the test too.
    EXPECT_TRUE(log.lines().empty());
}

// Builds tables of different lengths, three bosses against two rows per upgrade, so a lookup that
// used the wrong table's length would show. Init comes last because it indexes the rows that are
// there when it runs.
GameData SmallConfig() {
    GameData gd;
    gd.levels = {{1, 3}, {2, -1}, {1, 7}}; // id 1 twice
    gd.bossDatas = {{1, 10}, {2, 20}, {3, 30}};
    gd.upgradeData.upgradeCountLevels = {{1, 5, 100}, {2, 6, 200}};
    gd.upgradeData.upgradeAttackLevels = {{1, 1.0f, 100}, {2, 1.5f, 300}};
    gd.upgradeData.upgradeEarnLevels = {{1, 2, 100}, {2, 4, 400}};
    gd.Init();
    return gd;
}

// GetLevelData counts rows from 1 and ignores their ids: level 3 is the third row, with id 1 and
// map 7. Positions 0 and 4 lie outside the three rows and give a zero record, unlike bosses and
// upgrades, which repeat their last row.
TEST(GameDataLookupTest, LevelsGoByPositionAndTheIndexKeepsTheLaterId) {
    const GameData gd = SmallConfig();
    EXPECT_EQ(gd.levelDict.size(), 2u);
    EXPECT_EQ(gd.levelDict.at(1).mapId, 7);
    const struct {
        int level, id, mapId;
    } cases[] = {{1, 1, 3}, {2, 2, -1}, {3, 1, 7}, {4, 0, 0}, {100, 0, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        const LevelData level = gd.GetLevelData(c.level);
        EXPECT_EQ(level.id, c.id) << "level " << c.level;
        EXPECT_EQ(level.mapId, c.mapId) << "level " << c.level;
    }
}

// Level 3 still has its own boss row but is already past the upgrade tables, so it gives 30 HP
// together with the second upgrade row.
TEST(GameDataLookupTest, BossesAndUpgradesPastTheTableUseTheLastEntry) {
    const GameData gd = SmallConfig();
    const struct {
        int level;
        float bossHP;
        int num;
        float atk;
        int gain;
    } cases[] = {{1, 10, 5, 1.0f, 2},
                 {2, 20, 6, 1.5f, 4},
                 {3, 30, 6, 1.5f, 4},
                 {4, 30, 6, 1.5f, 4},
                 {999, 30, 6, 1.5f, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(gd.GetBossData(c.level).HP, c.bossHP);
        EXPECT_EQ(gd.upgradeData.GetUpgradeCountData(c.level).num, c.num);
        EXPECT_EQ(gd.upgradeData.GetUpgradeAttackData(c.level).atk, c.atk);
        EXPECT_EQ(gd.upgradeData.GetUpgradeEarnData(c.level).gain, c.gain);
    }
    EXPECT_EQ(gd.upgradeData.CountLevels(), 2);
}

// Falling back to the last entry must not reach into a table that has none.
TEST(GameDataLookupTest, AnEmptyConfigurationAnswersWithZeroRecords) {
    const GameData gd; // what gd holds before the first load
    EXPECT_EQ(gd.GetBossData(1).HP, 0);
    EXPECT_EQ(gd.upgradeData.GetUpgradeCountData(1).num, 0);
    EXPECT_EQ(gd.GetLevelData(1).mapId, 0);
}

} // namespace
