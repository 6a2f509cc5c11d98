// Coins from their template: every player member through one within two seconds of the first
// earns a coin, then it is gone; enemies and neutral figures pick nothing up.
#include "data/DataCenter.h"
#include "data/G.h"
#include "game/level_objects/LevelObjectFixture.h"

using namespace platform;
using namespace characters_test;

namespace level_objects_test {
namespace {

// Figures are placed on a coin at set times, and the money gained since SetUp() is compared with
// the pickups expected. The coin's "Model" and "CoinFx" parts show whether it has been picked up;
// the object itself stays active for a while so that later members can still earn.
class CoinTest : public LevelObjectTest {
protected:
    void SetUp() override {
        AddGameManager();
        coin = Place("Coin", {0, 0, 10});
        crowd = Crowd("Crowd");
        // Money is measured as a difference, so the amount the data centre starts with does not
        // matter.
        startMoney = G::dc().GetMoney();
        RunUntil(1.0f / 60);
    }
    int Earned() const { return G::dc().GetMoney() - startMoney; }
    GameObject* Part(const char* name) const { return coin->transform()->Find(name)->gameObject(); }

    GameObject* coin = nullptr;
    RecordingCrowd* crowd = nullptr;
    int startMoney = 0;
};

TEST_F(CoinTest, EveryMemberThroughItWithinTwoSecondsEarnsACoinThenItIsGone) {
    EXPECT_FALSE(Part("CoinFx")->activeSelf());
    Restart();
    MemberAt("A", crowd, *coin->transform());
    RunUntil(0.1f);
    EXPECT_EQ(Earned(), 1);
    EXPECT_FALSE(Part("Model")->activeSelf());
    EXPECT_TRUE(Part("CoinFx")->activeSelf());

    RunUntil(0.5f);
    MemberAt("B", crowd, *coin->transform())->transform()->Translate({0.6f, 0, 0});
    RunUntil(0.6f);
    EXPECT_EQ(Earned(), 2);
    // The pickups came at about 0.1 s and 0.6 s. Had the second restarted the two seconds, the
    // coin would still be active now.
    RunUntil(2.1f);
    EXPECT_FALSE(coin->activeSelf()) << "gone 2 s after the first pickup, not the last";

    // A latecomer at the coin's place earns nothing, so the total stays at 2.
    MemberAt("C", crowd, *coin->transform())->transform()->Translate({-0.6f, 0, 0});
    RunUntil(2.6f);
    EXPECT_EQ(Earned(), 2);
}

TEST_F(CoinTest, EnemiesAndNeutralFiguresPickNothingUp) {
    Spawn("Enemy", Crowd("Enemies"), RoleType::Enermy, coin->transform()->position());
    Spawn("Neutral", nullptr, RoleType::None, coin->transform()->position() + Vector3{0.6f, 0, 0});
    RunUntil(0.5f);
    EXPECT_EQ(Earned(), 0);
    EXPECT_TRUE(Part("Model")->activeSelf());
}

} // namespace
} // namespace level_objects_test
