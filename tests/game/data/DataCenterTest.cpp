/*
 * Exercises the player's item store from an empty first start through saving, reloading and
 * spending to damaged saved text. Amounts live in an insertion-ordered dictionary, which is
 * written as parallel lists of keys and values under a single preference key. Changes stay in
 * memory until Save, and a new store holds nothing until Load. Text that Load cannot accept is
 * moved to a file in the data folder and the balance starts at zero. The fixture's pinned clock
 * makes the names of those files predictable.
 */
#include "data/DataCenter.h"
#include "DataFixture.h"
#include "data/G.h"
#include "data/TransformDictionary.h"
#include "platform/device/Prefs.h"

#include <climits>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using platform::PlayerPrefs;

// Each test gets its own empty data folder from DataTest, so no balance carries over between
// tests.
class DataCenterTest : public DataTest {
protected:
    // A later run of the game: a new store reading what this one left.
    DataCenter& Restart() {
        // Both objects are replaced: with only a new DataCenter, the preferences still in memory
        // could hide a balance that never reached the folder.
        app.Reset<DataCenter>();
        app.Reset<platform::PrefsStore>();
        return G::dc();
    }
};

TEST_F(DataCenterTest, FirstStartHasNoCoinsAndWritesNothing) {
    // Having nothing saved is a normal start, so Load succeeds, logs nothing and does not create
    // the key.
    ASSERT_TRUE(G::dc().Load());
    EXPECT_EQ(G::dc().GetMoney(), 0);
    EXPECT_FALSE(G::dc().HasEnoughMoney(1));
    EXPECT_TRUE(G::dc().HasEnoughMoney(0));
    EXPECT_FALSE(PlayerPrefs::HasKey(G::DATA_CENTER));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DataCenterTest, SavedBalanceIsTheExactTextAndLoadsBack) {
    G::dc().AddMoney(250);
    G::dc().Save();
    EXPECT_EQ(PlayerPrefs::GetString(G::DATA_CENTER, ""), R"({"keys":["Money"],"values":[250]})");

    DataCenter& later = Restart();
    // A new store does not load by itself; the balance is 0 until Load is called.
    EXPECT_EQ(later.GetMoney(), 0);
    ASSERT_TRUE(later.Load());
    EXPECT_EQ(later.GetMoney(), 250);
}

TEST_F(DataCenterTest, ItemsKeepTheOrderTheyWereFirstAdded) {
    DataCenter& dc = G::dc();
    dc.AddItem("Gem", 3);
    dc.AddMoney(10);
    dc.AddItem("Key", 1);
    // Adding to an existing item raises its amount, 3 + 2 = 5, and leaves it in first place.
    dc.AddItem("Gem", 2);
    std::string text;
    TransformDictionary::Write(dc.items, text);
    EXPECT_EQ(text, R"({"keys":["Gem","Money","Key"],"values":[5,10,1]})");
    const auto parsed = TransformDictionary::Parse(text);
    ASSERT_TRUE(parsed.value) << parsed.error;
    EXPECT_EQ(parsed.value->ToDictionary(), dc.items);
}

// Keys that are not plain text are escaped as the JSON library escapes them, and read back the same.
TEST_F(DataCenterTest, TheSavedTextEscapesKeysAsJsonDoes) {
    ItemDictionary items;
    for (const char* key : {"", "say \"hi\"", "back\\slash", "tab\tnew\nline", "\x01", "caf\xC3\xA9"})
        items.Set(key, -7);
    // Write must replace what the string held, so leftover text would make the comparison below
    // fail.
    std::string text = "left over";
    TransformDictionary::Write(items, text);
    // The expected text is built by the JSON library from the same items, so the hand-written
    // writer is held to its exact output.
    nlohmann::ordered_json json;
    json["keys"] = nlohmann::json::array();
    json["values"] = nlohmann::json::array();
    for (const auto& [key, amount] : items) {
        json["keys"].push_back(key);
        json["values"].push_back(amount);
    }
    EXPECT_EQ(text, json.dump());
    const auto parsed = TransformDictionary::Parse(text);
    ASSERT_TRUE(parsed.value) << parsed.error;
    EXPECT_EQ(parsed.value->ToDictionary(), items);

    items.Set("bad \xFF byte", 1); // not UTF-8: replaced, not thrown on
    TransformDictionary::Write(items, text);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character.
    EXPECT_NE(text.find("bad \xEF\xBF\xBD byte"), std::string::npos) << text;
}

// 9 cannot pay 10 and stays whole, 10 pays exactly and leaves 0, and using 0 of 0 succeeds.
TEST_F(DataCenterTest, UseItemNeedsTheWholeAmount) {
    const struct {
        int balance, use;
        bool used;
        int left;
    } cases[] = {{9, 10, false, 9}, {10, 10, true, 0}, {11, 10, true, 1}, {0, 0, true, 0}};
    for (const auto& c : cases) {
        DataCenter dc;
        dc.AddMoney(c.balance);
        EXPECT_EQ(dc.UseItem(G::MONEY, c.use), c.used) << c.balance;
        EXPECT_EQ(dc.GetMoney(), c.left) << c.balance;
        dc.UseMoney(c.left + 1); // too much: a silent no-op
        EXPECT_EQ(dc.GetMoney(), c.left);
    }
    DataCenter dc;
    EXPECT_FALSE(dc.UseItem("Absent", 1));
    // Asking for an unknown item must not create an entry for it, since that entry would then be
    // saved.
    EXPECT_TRUE(dc.items.empty());
}

// Signed overflow is undefined in C++, so additions stop at the limit in both directions instead
// of wrapping to the other sign.
TEST_F(DataCenterTest, AmountsStopAtTheIntLimits) {
    DataCenter dc;
    dc.AddMoney(INT_MAX);
    dc.AddMoney(1);
    EXPECT_EQ(dc.GetMoney(), INT_MAX);
    dc.AddItem("Debt", INT_MIN);
    dc.AddItem("Debt", -1);
    EXPECT_EQ(dc.GetItemAmount("Debt"), INT_MIN);
}

// Binary mode keeps the bytes as they are, without newline translation. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(DataCenterTest, BadSavedTextStartsEmptyAndIsKeptAside) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"keys":["Money"],"values":[250])",
         "data_center: broken JSON at line 1, column 33: syntax error while "
         "parsing object - unexpected end of input; expected '}'"},
        {R"({"keys":["Money","Gem"],"values":[250]})",
         "data_center: keys and values differ in length (2 keys, 1 values)"},
        {R"({"keys":["Money"],"values":["250"]})",
         "data_center: values[0]: expected an integer, found a string"},
        {R"({"keys":[7],"values":[250]})", "data_center: keys[0]: expected a string, found the number 7"},
        {R"({"keys":["Money","Money"],"values":[1,2]})", "data_center: keys[1]: repeats the key 'Money'"},
        {R"({"values":[250]})", "data_center: keys: missing key"},
        {R"(["Money",250])", "data_center: expected an object, found an array"},
    };
    // The name holds the pinned time, so all cases write to this same path.
    const std::filesystem::path kept =
        dataDir.path() / ("data_center.rejected-" + std::to_string(kNow) + ".json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Without removing the previous case's copy, the next rejection would find the name taken
        // and go to a file with a suffix.
        std::filesystem::remove(kept);
        log.Clear();
        G::dc().AddMoney(99); // in memory only: the bad text replaces it
        PlayerPrefs::SetString(G::DATA_CENTER, c.text);

        // Rejected items do not make Load fail; its result still reports success because the
        // configuration is good.
        ASSERT_TRUE(G::dc().Load());
        EXPECT_EQ(G::dc().GetMoney(), 0);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, std::string(c.error) +
                                           "; the balance starts empty and the rejected text is kept in " +
                                           kept.string());
        EXPECT_EQ(ReadFile(kept), c.text);
        // The key is removed along with the rejection, so the next start does not meet the same
        // bad text again.
        EXPECT_FALSE(PlayerPrefs::HasKey(G::DATA_CENTER));

        G::dc().AddMoney(5);
        G::dc().Save();
        EXPECT_EQ(ReadFile(kept), c.text); // the next save leaves the kept copy alone
    }
}

// The clock does not move between the two loads, so both want the same file name. The second gets
// the suffix -1 and the first copy is not overwritten.
TEST_F(DataCenterTest, SecondRejectionInTheSameMillisecondGetsItsOwnFile) {
    for (const char* text : {"first", "second"}) {
        PlayerPrefs::SetString(G::DATA_CENTER, text);
        G::dc().Load();
    }
    const std::string stem = (dataDir.path() / ("data_center.rejected-" + std::to_string(kNow))).string();
    EXPECT_EQ(ReadFile(stem + ".json"), "first");
    EXPECT_EQ(ReadFile(stem + "-1.json"), "second");
}

} // namespace
