// Spike rows from their template that ripple by themselves, two spikes at a time, and a member on a
// sunk spike that lives until the tip comes back up.
#include "game/level_objects/LevelObjectFixture.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

using namespace platform;
using namespace characters_test;

namespace level_objects_test {
namespace {

class SpikeRowTest : public LevelObjectTest {
protected:
    void SetUp() override { row = Place("Spike"); }
    Transform& Spike(int i) const { return *row->transform()->GetChild(i); }
    Transform& Tip(int i) const { return *Spike(i).GetChild(1); }

    // Each spike's tip height, frame by frame from the end of the first frame for `seconds`.
    std::vector<std::array<float, 6>> Record(float seconds) {
        engine.RunFrames(1);
        std::vector<std::array<float, 6>> heights;
        for (int frame = 0; frame <= std::lround(seconds * 60); ++frame) {
            if (frame > 0) engine.RunFrames(1);
            std::array<float, 6>& now = heights.emplace_back();
            for (int i = 0; i < 6; ++i)
                now[i] = Tip(i).localPosition().y;
        }
        return heights;
    }

    GameObject* row = nullptr;
};

struct SpikeMoment {
    float afterPairStart;
    float tipY; // NaN: on its way, strictly between 0 and -6
};

TEST_F(SpikeRowTest, PairsRunFourSecondCyclesAFifthOfASecondApart) {
    constexpr float kMoving = std::numeric_limits<float>::quiet_NaN();
    const SpikeMoment moments[] = {{0.45f, 0},      {1.0f, kMoving}, {1.55f, -6}, {2.95f, -6},
                                   {3.5f, kMoving}, {4.05f, 0},      {4.45f, 0},  {5.0f, kMoving}};
    const auto heights = Record(5.5f);
    for (int spike = 0; spike < 6; ++spike) {
        EXPECT_FALSE(Spike(spike).gameObject()->GetComponent<Animator>()->enabled());
        const float pairStart = 0.2f * static_cast<float>(spike / 2);
        for (const SpikeMoment& m : moments) {
            const float y = heights[std::lround((pairStart + m.afterPairStart) * 60)][spike];
            SCOPED_TRACE(testing::Message() << "spike " << spike << " at " << m.afterPairStart << " s");
            if (std::isnan(m.tipY)) {
                EXPECT_LT(y, 0);
                EXPECT_GT(y, -6);
            } else {
                EXPECT_FLOAT_EQ(y, m.tipY);
            }
        }
    }
}

TEST_F(SpikeRowTest, AnOddLastSpikeKeepsItsAnimationAndStandsStill) {
    Spike(5).gameObject()->SetActive(false); // a row of five
    const auto heights = Record(5);
    EXPECT_TRUE(Spike(4).gameObject()->GetComponent<Animator>()->enabled());
    for (const auto& now : heights)
        ASSERT_EQ(now[4], 0);
    EXPECT_EQ(heights[std::lround(2.0f * 60)][3], -6) << "the pairs before it still move";
}

TEST_F(SpikeRowTest, AMemberOnASunkSpikeLivesUntilTheTipComesBackUp) {
    RecordingCrowd* crowd = Crowd("Crowd");
    RunUntil(1.6f);
    RoleControl* member = MemberAt("OnTop", crowd, Spike(0));
    RunUntil(2.95f);
    EXPECT_FALSE(member->isDie);
    RunUntil(4.2f);
    EXPECT_TRUE(member->isDie);
    EXPECT_EQ(crowd->calls, (std::vector<std::string>{"Shake", "ReduceMember OnTop"}));
}

} // namespace
} // namespace level_objects_test
