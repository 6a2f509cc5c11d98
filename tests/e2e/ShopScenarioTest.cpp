// The shop played by the throng program from scenarios: buying takes the price once however the
// taps come, a refusal spends nothing, an owned look is worn by a tap, and what was bought is still
// owned when the shop is opened again from the play scene.
#include "support/EngineFixture.h"
#include "support/JsonLines.h"
#include "support/RunThrong.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

using Json = nlohmann::json;

// The step carries its own time in seconds, so tests list steps by the moment they fall due, and
// `control` is the full path of the control in the scene.
Json Tap(double at, const std::string& control) {
    return {{"at", at}, {"do", "tap"}, {"control", control}};
}
// Each look's button sits in the shop grid under the look's own id, so the ids used here must
// exist in the catalogue the run reads.
Json TapLook(double at, const std::string& id) {
    return Tap(at, "Canvas/Panel/Grid/" + id);
}
// Tests read the printed state lines by position: the first dump listed is lines[0], the second
// lines[1].
Json Dump(double at, const std::string& label) {
    return {{"at", at}, {"dump", label}};
}

// The shop opened with `money` coins and the given store; the state lines it printed. `looks`, when
// given, replaces the catalogue of looks.
std::vector<Json> PlayShop(int money, Json prefs, Json steps, double end = 1, const std::string& looks = "") {
    testing_support::TempDir dir;
    // The balance is stored as JSON text inside a string pref, so 100 coins become
    // {"keys":["Money"],"values":[100]}. This replaces a "data_center" entry the caller may have
    // passed.
    prefs["data_center"] = R"({"keys":["Money"],"values":[)" + std::to_string(money) + "]}";
    Json scenario = {
        {"start_scene", "ShopScene"}, {"prefs", prefs}, {"steps", steps}, {"end", {{"at", end}}}};
    if (!looks.empty()) {
        dir.Write("assets/Shop/looks.json", looks);
        scenario["assets"] = "assets";
    }
    const auto file = dir.Write("shop.json", scenario.dump());
    const auto run = testing_support::RunThrong(
        "--headless --scenario " + file.string() + " --data-dir " + (dir.path() / "data").string(), false);
    // An ASSERT cannot be used in a function that returns a value, so a failed run carries on to
    // the parsing. That is why callers check the number of lines before they index them.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return testing_support::JsonLines(run.output);
}

TEST(ShopScenario, ABuyTakesThePriceOnceHoweverTheTapsCome) {
    const struct {
        const char* how;
        std::vector<double> taps;
    } cases[] = {
        {"one tap", {0.3}}, {"two taps in one frame", {0.3, 0.3}}, {"taps in two frames", {0.3, 0.31}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Json steps = Json::array();
        for (double at : c.taps)
            steps.push_back(TapLook(at, "mint"));
        steps.push_back(Dump(0.6, "after"));
        const auto lines = PlayShop(100, Json::object(), steps);
        ASSERT_GE(lines.size(), 1u);
        EXPECT_EQ(lines[0]["money"], 40) << "mint costs 60";
        EXPECT_EQ(lines[0]["prefs"]["owned_looks"], "mint");
        EXPECT_EQ(lines[0]["prefs"]["selected_look"], "mint");
        // The saved purse is compared as well as the live balance: 100 - 60 = 40 has to reach the
        // stored text too.
        EXPECT_EQ(lines[0]["prefs"]["data_center"], R"({"keys":["Money"],"values":[40]})");
    }
}

TEST(ShopScenario, TooFewCoinsBuyNothing) {
    // One coin short of the price of 500, the closest balance that must still be refused.
    const auto lines = PlayShop(499, Json::object(), {TapLook(0.3, "crown"), Dump(0.6, "after")});
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0]["money"], 499);
    // The keys must be absent, not empty: a refusal writes neither the owned list nor the choice.
    EXPECT_FALSE(lines[0]["prefs"].contains("owned_looks"));
    EXPECT_FALSE(lines[0]["prefs"].contains("selected_look"));
    EXPECT_NE(lines[0]["log"].dump().find("ShopScreen: 'crown' costs 500 coins, the balance is 499"),
              std::string::npos)
        << lines[0]["log"].dump();
}

TEST(ShopScenario, AnOwnedLookIsWornByATapForNothing) {
    const auto lines =
        PlayShop(5, {{"owned_looks", "mint,cap"}, {"selected_look", "mint"}},
                 {TapLook(0.3, "cap"), Dump(0.5, "cap"), TapLook(0.6, "classic"), Dump(0.8, "classic")});
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0]["prefs"]["selected_look"], "cap");
    EXPECT_EQ(lines[1]["prefs"]["selected_look"], "classic");
    EXPECT_EQ(lines[1]["money"], 5);
    // Classic was worn although the owned list does not name it, and wearing it does not add it.
    EXPECT_EQ(lines[1]["prefs"]["owned_looks"], "mint,cap");
}

TEST(ShopScenario, WhatWasBoughtIsStillOwnedWhenTheShopOpensAgainFromPlay) {
    // Classic is tapped before mint on the second visit so that the mint tap has a change to make.
    // The run ends at 2.6 because the default end of 1 second would come before the return to the
    // shop.
    const auto lines = PlayShop(100, Json::object(),
                                {TapLook(0.3, "mint"), Tap(0.5, "Canvas/BackBtn"), Dump(1.2, "in play"),
                                 Tap(1.5, "Canvas/PlayUI/ShopButton"), TapLook(2.0, "classic"),
                                 TapLook(2.2, "mint"), Dump(2.5, "back in the shop")},
                                2.6);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0]["phase"], "Prepare") << "the play scene was loaded";
    EXPECT_EQ(lines[0]["money"], 40);
    EXPECT_EQ(lines[1]["money"], 40) << "wearing mint again costs nothing";
    EXPECT_EQ(lines[1]["prefs"]["selected_look"], "mint");
    // A state line's log covers what was logged since the dump before it, so the purchase at 0.3
    // belongs to lines[0] and a second one would show here.
    EXPECT_EQ(lines[1]["log"].dump().find("ShopScreen: bought"), std::string::npos) << lines[1]["log"].dump();
}

TEST(ShopScenario, ABrokenCatalogueClosesTheShopAndLosesNothing) {
    // The replacement catalogue prices its first look at 5, which the reader refuses. No grid is
    // built from it, so the tap on mint finds no control, while the back button still works.
    const auto lines =
        PlayShop(100, {{"selected_look", "mint"}},
                 {TapLook(0.3, "mint"), Dump(0.5, "shop"), Tap(0.6, "Canvas/BackBtn"), Dump(1.2, "in play")},
                 1.3, R"({"looks": [{"id": "classic", "name": "Classic", "price": 5, "color": "#338CFF"}]})");
    ASSERT_GE(lines.size(), 2u);
    const std::string log = lines[0]["log"].dump();
    EXPECT_NE(log.find("Shop/looks.json: looks[0].price: the first look is every player's"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("no control 'Canvas/Panel/Grid/mint'"), std::string::npos) << "no grid: " << log;
    EXPECT_EQ(lines[1]["money"], 100);
    EXPECT_EQ(lines[1]["phase"], "Prepare") << "the play scene plays on";
    EXPECT_EQ(lines[1]["prefs"]["selected_look"], "mint") << "kept for a catalogue that reads";
}

} // namespace
