// The looks the player owns and wears, kept in the store: a purchase takes the coins and records the
// look together; damaged or unknown values fall back to the first look, logged, and lose nothing.
#include "data/LookCloset.h"
#include "DataFixture.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "platform/device/Prefs.h"

#include <gtest/gtest.h>

namespace {

using platform::PlayerPrefs;

// Gives each test a fixed catalogue of three looks at 0, 60 and 500 coins, so that prices and ids
// don't move with the shipped shop. The first, classic, is the look that closets fall back to.
class LookClosetTest : public DataTest {
protected:
    LookClosetTest() {
        const std::string text = R"({"looks": [
            {"id": "classic", "name": "Classic", "price": 0, "color": "#338CFF"},
            {"id": "mint", "name": "Mint", "price": 60, "color": "#2ED18A"},
            {"id": "crown", "name": "Crown", "price": 500, "color": "#338CFF", "item": "Crown"}]})";
        std::string error;
        catalog = *LookCatalog::Parse(text, "looks.json", error);
    }
    // Sets an exact balance by emptying the items first. Without that, the calls with 499 and then
    // 500 in one test would add up to 999. Save puts the balance in the store, where StoredMoney
    // can read it back.
    void SetMoney(int money) {
        G::dc().items = {};
        G::dc().AddMoney(money);
        G::dc().Save();
    }
    // What a fresh load of the store holds.
    int StoredMoney() {
        // Replaces the balance in memory with the stored one, so a purchase that was never saved
        // would show up as the old amount.
        G::dc().Load();
        return G::dc().GetMoney();
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : log.lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    LookCatalog catalog;
};

// Of three Buy calls just the first is paid: 100 - 60 leaves 40. Buying also puts the look on,
// which is why mint is selected without a call to Select.
TEST_F(LookClosetTest, ABuyTakesThePriceOnceAndWearsTheLookAfterAReload) {
    SetMoney(100);
    LookCloset closet(catalog);
    EXPECT_TRUE(closet.Owns("classic"));
    EXPECT_FALSE(closet.Owns("mint"));
    EXPECT_EQ(closet.Selected().id, "classic");
    EXPECT_EQ(closet.Buy("mint"), LookCloset::Purchase::Bought);
    EXPECT_EQ(closet.Buy("mint"), LookCloset::Purchase::AlreadyOwned);
    EXPECT_EQ(closet.Buy("nothing"), LookCloset::Purchase::UnknownLook);
    EXPECT_EQ(G::dc().GetMoney(), 40);

    EXPECT_EQ(StoredMoney(), 40);
    // A second closet starts from the stored values, so what it reports was really written by the
    // first.
    LookCloset reloaded(catalog);
    EXPECT_TRUE(reloaded.Owns("mint"));
    EXPECT_EQ(reloaded.Selected().id, "mint");
    EXPECT_TRUE(reloaded.Select("classic"));
    EXPECT_FALSE(reloaded.Select("crown")) << "not owned";
    // Yet another closet shows that Select stores its choice, and that the refused crown did not
    // replace it.
    EXPECT_EQ(LookCloset(catalog).Selected().id, "classic");
    EXPECT_TRUE(log.lines().empty());
}

// One coin short of the price of 500. Neither key may exist afterwards, so creating a closet and
// refusing a purchase both leave the store unwritten.
TEST_F(LookClosetTest, ARefusedBuyChangesNothing) {
    SetMoney(499);
    LookCloset closet(catalog);
    EXPECT_EQ(closet.Buy("crown"), LookCloset::Purchase::NotEnoughMoney);
    EXPECT_EQ(G::dc().GetMoney(), 499);
    EXPECT_FALSE(closet.Owns("crown"));
    EXPECT_FALSE(PlayerPrefs::HasKey(G::OWNED_LOOKS));
    EXPECT_FALSE(PlayerPrefs::HasKey(G::SELECTED_LOOK));
    // The same closet sees the new balance, so Buy reads the money when it is called and not when
    // the closet is built.
    SetMoney(500);
    EXPECT_EQ(closet.Buy("crown"), LookCloset::Purchase::Bought) << "exactly the price is enough";
    EXPECT_EQ(StoredMoney(), 0);
}

// A list that breaks the format is refused as a whole, so "mint,,crown" leaves even mint unowned.
// A well-formed list with an unknown id keeps its other looks, as "mint,rainbow" shows.
TEST_F(LookClosetTest, DamagedOrUnknownValuesFallBackToTheFirstLookAndAreLogged) {
    const struct {
        const char* owned;
        const char* selected;
        const char* logged;
        bool ownsMint;
    } cases[] = {
        {"mint,,crown", "mint", "'owned_looks' holds the text 'mint,,crown': expected look ids", false},
        {"mint,", "mint", "expected look ids separated by commas", false},
        {"MINT", "", "expected look ids separated by commas", false},
        {"mint", "Mint!", "'selected_look' holds the text 'Mint!': expected a look id", true},
        {"mint", "rainbow", "names the look 'rainbow', which Shop/looks.json does not offer", true},
        {"", "crown", "names the look 'crown', which the player does not own", false},
        {"mint,rainbow", "mint",
         "names the look 'rainbow', which Shop/looks.json does not offer; it stays owned", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.owned) + " / " + c.selected);
        // Several rows expect the same words, so a line left from an earlier row could satisfy the
        // check.
        log.Clear();
        PlayerPrefs::SetString(G::OWNED_LOOKS, c.owned);
        PlayerPrefs::SetString(G::SELECTED_LOOK, c.selected);
        // Built after both keys are set, because the closet reads them in its constructor.
        const LookCloset closet(catalog);
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_EQ(closet.Owns("mint"), c.ownsMint);
        // Mint is worn only when it is both owned and selected: "mint," with a selected "mint"
        // ends on classic because the list was refused.
        const bool wearsMint = c.ownsMint && std::string(c.selected) == "mint";
        EXPECT_EQ(closet.Selected().id, wearsMint ? "mint" : "classic");
    }
}

// An owned id that this catalogue doesn't know is written back when the list is saved, so the look
// is still owned once a catalogue offers it again.
TEST_F(LookClosetTest, ABuyKeepsTheLooksALaterCatalogueSold) {
    SetMoney(60);
    PlayerPrefs::SetString(G::OWNED_LOOKS, "rainbow");
    LookCloset closet(catalog);
    EXPECT_EQ(closet.Buy("mint"), LookCloset::Purchase::Bought);
    EXPECT_EQ(PlayerPrefs::GetString(G::OWNED_LOOKS, ""), "rainbow,mint");
}

} // namespace
