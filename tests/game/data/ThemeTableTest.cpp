// The themes table: a theme every few levels, round and round, by level number whatever the layout;
// a broken table named by its key; the shipped table's six looks.
#include "data/ThemeTable.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <set>

using namespace platform;

namespace {

// Two valid themes that the broken cases are made from by replacing one piece of text. Changing
// the spacing or the order of keys here also means changing the pieces searched for below.
constexpr const char* kTwoThemes = R"({"everyLevels": 3, "themes": [
  {"name": "a", "sky": "#000000", "fog": "#FFFFFF", "ground": "#102030", "track": "#FFFFFF80",
   "trackEdge": "#FF0000", "props": ["#00FF00", "#0000FF"], "doors": ["#010101", "#020202", "#030303"]},
  {"name": "b", "sky": "#111111", "fog": "#FFFFFF", "ground": "#102030", "track": "#FFFFFF",
   "trackEdge": "#FF0000", "props": ["#00FF00", "#0000FF"], "doors": ["#010101", "#020202", "#030303"]}]})";

// With 3 levels per theme and 2 themes, level 10 gives (10 - 1) / 3 = 3 and 3 % 2 = 1, which is
// theme b. Level 13 gives 4 % 2 = 0, back to a. Level 0 lies before the first level and gets the
// first theme.
TEST(ThemeTableTest, EachThemeLastsItsLevelsThenTheNextComesRoundAndRound) {
    std::string error;
    const auto table = ThemeTable::Parse(kTwoThemes, "themes.json", error);
    ASSERT_TRUE(table) << error;
    const struct {
        int level;
        const char* theme;
    } cases[] = {{1, "a"}, {3, "a"}, {4, "b"}, {6, "b"}, {7, "a"}, {10, "b"}, {13, "a"}, {0, "a"}};
    for (const auto& c : cases)
        EXPECT_EQ(table->ForLevel(c.level).name, c.theme) << "level " << c.level;
    const Theme& a = table->ForLevel(1);
    // The middle pair of #102030 is 0x20, or 32, so green is 32 / 255, about 0.125.
    EXPECT_NEAR(a.ground.g, 0x20 / 255.0f, 1e-6f);
    EXPECT_NEAR(a.track.a, 0x80 / 255.0f, 1e-6f) << "#RRGGBBAA";
    EXPECT_EQ(a.doorColors.size(), 3u);
}

TEST(ThemeTableTest, ABrokenTableNamesTheKey) {
    const struct {
        const char* from;
        const char* to;
        const char* named;
    } cases[] = {
        {R"("sky": "#111111")", R"("sky": "blue")", "themes[1].sky"},
        {R"("everyLevels": 3)", R"("everyLevels": 0)", "everyLevels"},
        {R"("doors": ["#010101", "#020202", "#030303"]}]})", R"("doors": ["#010101"]}]})", "themes[1].doors"},
        {R"(, "fog": "#FFFFFF", "ground": "#102030", "track": "#FFFFFF",)",
         R"(, "ground": "#102030", "track": "#FFFFFF",)", "themes[1].fog"}};
    for (const auto& c : cases) {
        std::string text = kTwoThemes;
        // Searches from the end, so a piece found in both themes is replaced in the second,
        // matching the themes[1] in the expected key.
        const size_t at = text.rfind(c.from);
        // Catches a piece that no longer occurs in the table, for which replace would throw.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        std::string error;
        EXPECT_FALSE(ThemeTable::Parse(text, "themes.json", error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_NE(error.find("themes.json"), std::string::npos) << error;
    }
}

class ShippedThemesTest : public testing_support::EngineTest {};

// Compares neighbouring door colours, first with second and second with third. The first and third
// are not compared.
TEST_F(ShippedThemesTest, SixLooksAtLeastEachWithDoorsThatDifferByFactor) {
    std::string error;
    const auto table = ThemeTable::Load(error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->everyLevels, 5);
    std::set<std::string> names;
    for (const Theme& theme : table->themes) {
        names.insert(theme.name);
        EXPECT_FALSE(theme.doorColors[0] == theme.doorColors[1]) << theme.name;
        EXPECT_FALSE(theme.doorColors[1] == theme.doorColors[2]) << theme.name;
    }
    // The set drops repeated names, so this counts distinct themes, and equal sizes in the next
    // check mean that no name was used twice.
    EXPECT_GE(names.size(), 6u);
    EXPECT_EQ(names.size(), table->themes.size()) << "names are unique";
}

} // namespace
