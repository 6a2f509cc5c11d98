// Rocks from their template roll 30 units out and back with a fresh spin each trip, then pause, and
// their first child marks where they touch the ground.
#include "level_objects/traps/Rock.h"
#include "game/level_objects/LevelObjectFixture.h"
#include "platform/physics/LayerMask.h"
#include "support/CaseName.h"

#include <cmath>
#include <numbers>

using namespace platform;
using namespace characters_test;

namespace level_objects_test {
namespace {

// The turn about x of a rotation that is one, in degrees within (-180, 180), in the sense of Euler x.
float XTurn(const Quaternion& q) {
    const Vector3 up = q * Vec3::up;
    const float degrees = std::atan2(up.z, up.y) * 180 / std::numbers::pi_v<float>;
    return (Euler(10, 0, 0) * Vec3::up).z > 0 ? degrees : -degrees;
}

struct RockCase {
    const char* name;
    bool isFlip;
    float farZ; // from z = 100
    float minSpin, maxSpin;
};

class RockTest : public LevelObjectTest, public testing::WithParamInterface<RockCase> {
protected:
    void SetUp() override {
        // The floor under the rock's whole run, its top at y = 0; the ball is sunk in it a little.
        GameObject* floor = GameObject::Create("Floor");
        floor->SetTag("Ground");
        floor->SetLayer(LayerMask::NameToLayer("Ground"));
        floor->transform()->SetPosition({0, -0.5f, 100});
        floor->AddComponent<BoxCollider>()->size = {20, 1, 100};
        rock = Place("Rock", {0, 1.45f, 100});
        rock->GetComponent<Rock>()->isFlip = GetParam().isFlip;
    }
    float Z() const { return rock->transform()->position().z; }
    // The spin of the trip under way, from the rock's turn so far and how far it has rolled.
    float Spin() const {
        const float t = std::abs(Z() - 100) / 30;
        return XTurn(rock->transform()->rotation()) / t;
    }

    GameObject* rock = nullptr;
};

TEST_P(RockTest, RollsThirtyUnitsOutAndBackInEightSecondsThenPausesHalfASecond) {
    const RockCase& c = GetParam();
    RunUntil(1);
    const float firstSpin = Spin();
    EXPECT_GE(firstSpin, c.minSpin - 0.5f);
    EXPECT_LE(firstSpin, c.maxSpin + 0.5f);
    RunUntil(4);
    EXPECT_NEAR(Z(), c.farZ, 0.2f);
    RunUntil(8);
    EXPECT_NEAR(Z(), 100, 0.2f);
    RunUntil(8.1f);
    EXPECT_FLOAT_EQ(Z(), 100);
    EXPECT_TRUE(Approximately(rock->transform()->rotation(), kIdentity)) << "back to no spin";
    RunUntil(8.45f);
    EXPECT_FLOAT_EQ(Z(), 100) << "the pause";
    RunUntil(9.5f);
    EXPECT_GT(std::abs(Z() - 100), 1) << "the next trip";
    const float secondSpin = Spin();
    EXPECT_GE(secondSpin, c.minSpin - 0.5f);
    EXPECT_LE(secondSpin, c.maxSpin + 0.5f);
    // Two draws from 160 degrees closer than half a degree are rare, and the engine's seed is fixed.
    EXPECT_GT(std::abs(firstSpin - secondSpin), 0.5f) << "each trip draws its own spin";
}

TEST_P(RockTest, ItsFirstChildMarksWhereItTouchesTheGround) {
    for (float seconds : {0.5f, 3.0f, 6.0f}) {
        RunUntil(seconds);
        const Vector3 mark = rock->transform()->GetChild(0)->position();
        EXPECT_NEAR(mark.y, 0, 0.1f) << seconds << " s";
        EXPECT_NEAR(mark.z, Z(), 0.5f) << seconds << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Rocks, RockTest,
                         testing::Values(RockCase{"TowardMinusZ", false, 70, -360, -200},
                                         RockCase{"TowardPlusZ", true, 130, 200, 360}),
                         testing_support::CaseName());

} // namespace
} // namespace level_objects_test
