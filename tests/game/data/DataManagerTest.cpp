/*
 * Feeds the configuration loader spoiled copies of the shipped game data and checks the exact
 * error for each. The loader reads game_data.json from the assets folder, so the fixture points
 * the application at a temporary folder and writes the document there. A good load and a saved
 * balance come first; each refused document must then leave that configuration in place while the
 * balance is still read. The last test skips the good load to show the state without any
 * configuration.
 */
#include "DataFixture.h"
#include "data/DataCenter.h"
#include "data/G.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Parsed afresh on each call, so callers may change the result. A missing or broken file throws
// here.
Json ShippedDocument() {
    return Json::parse(std::ifstream(std::filesystem::path(THRONG_ASSETS_DIR) / "game_data.json"));
}

// A base class of its own because bases are built in the order they are listed: this folder must
// exist before DataTest receives its path. As a plain member of the fixture it would be built
// after DataTest.
struct AssetsFolder {
    testing_support::TempDir assets;
};

// Starts from a good load of the shipped document, written to a folder the test may spoil.
class GameDataLoadTest : public AssetsFolder, public DataTest {
protected:
    GameDataLoadTest() : DataTest(assets.path()) {}

    void WriteDocument(const std::string& text) { assets.Write("game_data.json", text); }

    // A failed ASSERT returns from this helper only, not from the test that called it.
    void LoadGoodConfigAndCoins() {
        WriteDocument(ShippedDocument().dump(2));
        ASSERT_TRUE(G::dc().Load());
        G::dc().AddMoney(250);
        G::dc().Save();
        // The log is emptied so that the refusals that follow can each be checked for exactly one
        // line.
        log.Clear();
    }

    // The bad document is refused with exactly `error`, and the last good configuration stays.
    void ExpectRefused(const std::string& text, const std::string& error) {
        WriteDocument(text);
        // Unlike a damaged balance, a bad configuration makes Load return false.
        EXPECT_FALSE(G::dc().Load());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Error);
        EXPECT_EQ(log.lines()[0].text, error);
        EXPECT_TRUE(G::dc().hasConfig());
        // Still the 30 shipped levels, and the map lookup still matches the map list, so nothing
        // from the refused document was half applied.
        EXPECT_EQ(G::dc().gd.levels.size(), 30u);
        EXPECT_EQ(G::dc().gd.mapDict.size(), G::dc().gd.mapDatas.size());
        EXPECT_EQ(G::dc().GetMoney(), 250); // the saved items are still read
        log.Clear();
    }
};

TEST_F(GameDataLoadTest, BadValueIsNamedByItsKeyPath) {
    // Each entry breaks one thing, and the error names the path to it with indices counted from 0.
    // The cost 3000000000 is a valid JSON number but exceeds the 32-bit maximum of 2147483647.
    // Empty lists are refused where at least one entry is needed.
    const struct {
        std::function<void(Json&)> spoil;
        const char* error;
    } cases[] = {
        {[](Json& d) { d["levels"][3].erase("mapId"); }, "game_data: levels[3].mapId: missing key"},
        {[](Json& d) { d.erase("unlock"); }, "game_data: unlock: missing key"},
        {[](Json& d) { d["levels"][3]["mapId"] = "2"; },
         "game_data: levels[3].mapId: expected an integer, found a string"},
        {[](Json& d) { d["userConfig"]["frontLevelCount"] = nullptr; },
         "game_data: userConfig.frontLevelCount: expected an integer, found null"},
        {[](Json& d) { d["mapDatas"][1]["multipleDoors"][2] = 2.5; },
         "game_data: mapDatas[1].multipleDoors[2]: expected an integer, found the number 2.5"},
        {[](Json& d) { d["upgradeData"]["upgradeCountLevels"][0]["cost"] = 3000000000u; },
         "game_data: upgradeData.upgradeCountLevels[0].cost: expected a 32-bit integer, found the number "
         "3000000000"},
        {[](Json& d) { d["bossDatas"][2]["HP"] = "lots"; },
         "game_data: bossDatas[2].HP: expected a number, found a string"},
        {[](Json& d) { d["mapDatas"][0]["mapName"] = 1; },
         "game_data: mapDatas[0].mapName: expected a string, found the number 1"},
        {[](Json& d) {
             d["rewardConfig"] = Json::array({1, 2});
         },
         "game_data: rewardConfig: expected an object, found an array"},
        {[](Json& d) { d["bossDatas"] = Json::array(); }, "game_data: bossDatas: needs at least one entry"},
        {[](Json& d) { d["upgradeData"]["upgradeEarnLevels"] = Json::array(); },
         "game_data: upgradeData.upgradeEarnLevels: needs at least one entry"},
        {[](Json& d) { d = Json::array(); }, "game_data: expected an object, found an array"},
    };
    LoadGoodConfigAndCoins();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Every case starts from an untouched copy, so faults do not pile up and the error can
        // only come from its own edit.
        Json document = ShippedDocument();
        c.spoil(document);
        ExpectRefused(document.dump(2), c.error);
    }
}

TEST_F(GameDataLoadTest, BrokenJsonIsNamedByItsPosition) {
    // Lines and columns count from 1. An unexpected end is reported one past the last character:
    // the second text has 16 characters, so its column is 17. The number 1e400 is well formed but
    // too large for a double.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{\"levels\": [\n  {\"id\": 1, \"mapId\": }\n]}",
         "game_data: broken JSON at line 2, column 22: syntax error while parsing value - unexpected '}'; "
         "expected '[', '{', or a literal"},
        {"{\"levels\": [1, 2",
         "game_data: broken JSON at line 1, column 17: syntax error while parsing array - "
         "unexpected end of input; expected ']'"},
        {"{\"levels\": 1e400}",
         "game_data: broken JSON at line 1, column 16: number overflow parsing '1e400'"},
        {"",
         "game_data: broken JSON at line 1, column 1: syntax error while parsing value - unexpected end of "
         "input; expected '[', '{', or a literal"},
        {"{} {}",
         "game_data: broken JSON at line 1, column 4: syntax error while parsing value - unexpected '{'; "
         "expected end of input"},
    };
    LoadGoodConfigAndCoins();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectRefused(c.text, c.error);
    }
}

TEST_F(GameDataLoadTest, WithoutAnyGoodConfigurationTheStoreSaysSo) {
    // Well-formed JSON that lacks whole sections. The first complaint is about the absent
    // adsConfig, not the empty levels list.
    WriteDocument("{\"levels\": []}");
    EXPECT_FALSE(G::dc().Load());
    EXPECT_FALSE(G::dc().hasConfig());
    EXPECT_TRUE(log.Contains("game_data: adsConfig: missing key"));

    // A missing file is refused as well, with an error about the resource rather than about its
    // content.
    std::filesystem::remove(assets.path() / "game_data.json");
    EXPECT_FALSE(G::dc().Load());
    EXPECT_TRUE(log.ContainsSubstring("resource 'game_data' not found"));
}

} // namespace
