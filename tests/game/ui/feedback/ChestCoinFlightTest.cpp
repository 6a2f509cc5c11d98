// The victory chest's coins on the real play scene: none before the chest bursts 3 s after the
// victory, then they leave the chest's point in the picture one by one and each arrives at the
// balance with a tick, all before the result opens at 4.7 s; the show itself pays nothing.
#include "game/ui/UIFixture.h"

#include "app/CurrentLevel.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "game/services/AudioPlayer.h"
#include "level_objects/TreasureChest.h"
#include "platform/frame/Engine.h"
#include "platform/object/GameObject.h"
#include "ui/PlayUI.h"
#include "ui/feedback/ChestCoinFlight.h"
#include "ui/feedback/PicturePoint.h"

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

// The shown icon nearest to a picture point, in pixels; a large number when none shows.
float NearestIcon(const ChestCoinFlight& flight, const Vector3& point) {
    float nearest = 1e9f;
    for (int i = 0; i < flight.transform()->childCount(); ++i) {
        const Transform& icon = *flight.transform()->GetChild(i);
        if (!icon.gameObject()->activeSelf()) continue;
        const Vector3 at = icon.position();
        nearest = std::min(nearest, glm::length(Vector2(at.x - point.x, at.y - point.y)));
    }
    return nearest;
}

TEST_F(InterfaceTest, TheChestsCoinsFlyToTheBalanceBetweenItsBurstAndTheResult) {
    ASSERT_TRUE(LoadLevel(1));
    testing_support::MakeAudioPlayer();
    LevelControl* level = CurrentLevel();
    PlayUI* display = PlayUI::Current();
    ASSERT_TRUE(level && display && display->chestCoins && level->chest && level->chest->coinFx);
    ChestCoinFlight& flight = *display->chestCoins;
    ASSERT_EQ(flight.transform()->childCount(), flight.count) << "the icons are made with the scene";
    const int money = G::dc().GetMoney();
    const int ticks = testing_support::Played("Audio/gold");

    level->Victory();
    Seconds(2.9f);
    EXPECT_EQ(flight.InFlight(), 0) << "nothing flies before the chest bursts";
    Seconds(0.15f);
    ASSERT_GT(flight.InFlight(), 0);
    EXPECT_LT(NearestIcon(flight, PicturePoint(level->chest->coinFx->transform()->position())), 40)
        << "the first coins leave from the chest";

    int most = 0;
    float nearestToBalance = 1e9f;
    for (int frame = 0; frame < 90; ++frame) { // to 4.55 s
        engine.RunFrames(1);
        most = std::max(most, flight.InFlight());
        nearestToBalance = std::min(nearestToBalance, NearestIcon(flight, display->CollectMoneyPosition()));
    }
    EXPECT_GT(most, 3) << "a stream, not one coin at a time";
    EXPECT_LT(most, flight.count) << "one after another";
    EXPECT_LT(nearestToBalance, 40) << "they end at the balance";
    EXPECT_EQ(flight.InFlight(), 0) << "all arrived before the result";
    EXPECT_EQ(testing_support::Played("Audio/gold") - ticks, flight.count) << "a tick for each coin";
    EXPECT_TRUE(display->coinTextAnim->enabled()) << "the balance pops";
    EXPECT_FALSE(Object("Canvas/ResultUI/SuccessPanel")->activeSelf());
    EXPECT_EQ(G::dc().GetMoney(), money) << "the result pays, not the show";
}

} // namespace
