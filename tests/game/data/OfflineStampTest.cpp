// The offline stamp as stored by this build and older ones, against the offer it makes, and time
// spent in the game or a clock set back never paid as time away.
#include "game/ui/UIFixture.h"

#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Clock.h"
#include "platform/object/GameObject.h"

#include <climits>
#include <filesystem>
#include <variant>

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

constexpr int64_t kNow = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
// Past 2147483647, so it doesn't fit a signed 32-bit number of seconds.
constexpr int64_t k2040 = 2'208'988'800; // 2040-01-01 00:00 UTC
constexpr int64_t kHourInto2040 = k2040 + 3600;

// One row of the check made when a level loads: what the store holds, the time it is then, and
// what must follow. Times are in seconds, while the clock takes milliseconds.
struct StoredStamp {
    const char* name;
    // The alternative held also decides whether the key is stored as a number or as a text.
    std::variant<int64_t, std::string> stored;
    int64_t now;
    const char* offer;  // the time label of the offer, nullptr when none is made
    int64_t stampAfter; // what the store holds after the check
    bool rejected;      // logged and kept aside
};

// A stamp of 0 is old but valid, and its offer shows 48 hours although the span is far longer. A
// stamp one day ahead is kept without an offer, while one a century ahead is rejected and replaced
// by the present time. The wrapped value is 2208988800 - 4294967296 = -2085978496, so it must give
// the same hour as the plain 2040 stamp.
const StoredStamp kStamps[] = {
    {"IntMin", int64_t{INT_MIN}, kNow, nullptr, kNow, true},
    {"MinusTwoBillion", int64_t{-2'000'000'000}, kNow, nullptr, kNow, true},
    {"Zero", int64_t{0}, kNow, "48:0:20", kNow, false},
    {"Now", kNow, kNow, nullptr, kNow, false},
    {"ADayAhead", kNow + 86400, kNow, nullptr, kNow + 86400, false},
    {"ACenturyAhead", kNow + 100LL * 365 * 86400, kNow, nullptr, kNow, true},
    {"In2040", k2040, kHourInto2040, "01:0:00", kHourInto2040, false},
    {"In2040AsAnOlderBuildWrappedIt", int64_t{-2'085'978'496}, kHourInto2040, "01:0:00", kHourInto2040,
     false},
    {"Text", std::string("soon"), kNow, nullptr, kNow, true},
};

class StoredStampTest : public InterfaceTest, public ::testing::WithParamInterface<StoredStamp> {};

// The default of -1 marks a missing stamp, as no row expects that value.
int64_t Stamp() {
    return PlayerPrefs::GetInt64(G::OFFLINE_TIMESTAMP, -1);
}

// Goes through the canvas's transform because the panel must be found while it is inactive, which
// is the state when no offer is made.
bool OfferShown() {
    return GameObject::Find("Canvas")->transform()->Find("OfflinePanel")->gameObject()->activeSelf();
}

} // namespace

// The clock and the stored stamp must be set before LoadLevel, since the check runs while the
// level loads and overwrites most stamps with the present time.
TEST_P(StoredStampTest, OffersTheTimeAwayOrNothing) {
    const StoredStamp& c = GetParam();
    Clock::SetFixedForTests(c.now * 1000);
    if (const int64_t* seconds = std::get_if<int64_t>(&c.stored))
        PlayerPrefs::SetInt64(G::OFFLINE_TIMESTAMP, *seconds);
    else
        PlayerPrefs::SetString(G::OFFLINE_TIMESTAMP, std::get<std::string>(c.stored));
    ASSERT_TRUE(LoadLevel(3));
    EXPECT_EQ(OfferShown(), c.offer != nullptr);
    if (c.offer) {
        EXPECT_EQ(TextOf("Canvas/OfflinePanel/Body/TimeText"), c.offer);
    }
    EXPECT_EQ(Stamp(), c.stampAfter);
    EXPECT_EQ(log.ContainsSubstring("player store: 'offline_timestamp' holds"), c.rejected);
    bool kept = false;
    // A rejected value is kept in a file of its own beside the store, recognised by the start of
    // its name.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir.path()))
        kept = kept || entry.path().filename().string().starts_with("offline_timestamp.rejected-");
    EXPECT_EQ(kept, c.rejected);
}

// The row names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Stamps, StoredStampTest, ::testing::ValuesIn(kStamps),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(InterfaceTest, TimeSpentPlayingIsNotTimeAway) {
    Clock::SetFixedForTests(kNow * 1000);
    PlayerPrefs::SetInt64(G::OFFLINE_TIMESTAMP, kNow);
    GameManager* manager = LoadLevel(3);
    ASSERT_TRUE(manager);
    Tap("Canvas/PlayUI/StartButton");
    // Ten minutes of play pass on the clock while a few seconds of frames run.
    Clock::SetFixedForTests((kNow + 600) * 1000);
    // Enough frames for the stamp to be renewed during play. Without that renewal, play time would
    // count as absence if the game ended without losing focus first.
    Seconds(6);
    EXPECT_EQ(Stamp(), kNow + 600) << "stamped while playing";
    Clock::SetFixedForTests((kNow + 610) * 1000);
    engine.BroadcastApplicationFocus(false);
    EXPECT_EQ(Stamp(), kNow + 610) << "stamped when the game loses focus";
    Clock::SetFixedForTests((kNow + 700) * 1000);
    // The absence runs from the stamp at 610 to 700, which is 90 seconds. Counted from the start
    // of play it would be 700.
    engine.BroadcastApplicationFocus(true);
    EXPECT_FALSE(OfferShown()) << "90 s away";
}

// With the clock a day back, losing focus must leave the stamp at kNow. Had it followed the clock,
// the later return at kNow + 60 would look like an absence of 86460 seconds and could be paid.
TEST_F(InterfaceTest, AClockSetBackPaysNothingOnItsWayForward) {
    Clock::SetFixedForTests(kNow * 1000);
    PlayerPrefs::SetInt64(G::OFFLINE_TIMESTAMP, kNow);
    ASSERT_TRUE(LoadLevel(3));
    Clock::SetFixedForTests((kNow - 86400) * 1000);
    engine.BroadcastApplicationFocus(false);
    engine.BroadcastApplicationFocus(true);
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(Stamp(), kNow) << "the stamp never moves back";
    Clock::SetFixedForTests((kNow + 60) * 1000);
    engine.BroadcastApplicationFocus(false);
    engine.BroadcastApplicationFocus(true);
    EXPECT_FALSE(OfferShown()) << "a minute after the last stamp, not a day";
}
