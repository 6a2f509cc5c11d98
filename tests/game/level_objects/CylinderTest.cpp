// The cylinder's roller turning over its axle: whom it catches and when, its smoke, and the layout's
// node that stays put under it.
#include "game/level_objects/LevelObjectFixture.h"
#include "platform/physics/Collider.h"
#include "support/CaseName.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace platform;
using namespace characters_test;

namespace level_objects_test {
namespace {

// The roller is watched in steps of simulated time and checked in three ways: when it kills a
// member standing at a given place, whether its smoke matches its height, and whether the placed
// node keeps still while the roller circles. All of them rest on one cycle of 2 s in which the
// roller is low from about 0.8 s to 1.4 s, then again from 2.8 s to 3.4 s. Positions in the cases
// are offsets from this point.
constexpr Vector3 kPlaced{-2, 0, 30};
// Infinity stands for a death that does not happen. It compares equal to itself, so the tests can
// check for it exactly.
constexpr float kNever = std::numeric_limits<float>::infinity();
constexpr float kRollerRadius = 0.75f;

class CylinderTest : public LevelObjectTest {
protected:
    void SetUp() override { cylinder = Place("Cylinder", kPlaced); }
    // The collider sits on the "Swing" child, which moves, and not on the placed node.
    const Collider& KillVolume() const {
        return *cylinder->transform()->Find("Swing")->gameObject()->GetComponent<Collider>();
    }
    // The height of the roller's axis (its bounds are the loose box the physics keeps around it).
    float RollerHeight() const { return KillVolume().transform()->TransformPoint(KillVolume().center).y; }

    GameObject* cylinder = nullptr;
};

struct PassCase {
    const char* name;
    float x, z;              // from the layout's node
    float arrives;           // seconds
    float diesAfter, diesBy; // kNever: lives until `watchUntil`
    float watchUntil;
};

class CylinderPassTest : public CylinderTest, public testing::WithParamInterface<PassCase> {};

TEST_P(CylinderPassTest, TheRollerCatchesOnlyWhoIsInItsPathWhileItSweepsTheFloor) {
    const PassCase& c = GetParam();
    RunUntil(c.arrives);
    RecordingCrowd* crowd = Crowd("Crowd");
    RoleControl* member = Spawn("M", crowd, RoleType::Player, kPlaced + Vector3{c.x, 0, c.z});
    float diedAt = kNever;
    // Counting whole frames keeps rounding errors from piling up and fixes the time of death to
    // 1/60 s. For an arrival at 1.45 s the loop starts at frame 88, the one after the arrival.
    for (int frame = std::lround(c.arrives * 60) + 1; frame <= std::lround(c.watchUntil * 60); ++frame) {
        RunUntil(static_cast<float>(frame) / 60);
        if (member->isDie) {
            diedAt = static_cast<float>(frame) / 60;
            break;
        }
    }
    if (c.diesAfter == kNever) {
        EXPECT_EQ(diedAt, kNever);
        EXPECT_TRUE(crowd->calls.empty());
    } else {
        EXPECT_GE(diedAt, c.diesAfter);
        EXPECT_LE(diedAt, c.diesBy);
        // The exact list also shows that one death shakes once and removes the member once, in
        // that order.
        EXPECT_EQ(crowd->calls, (std::vector<std::string>{"Shake", "ReduceMember M"}));
    }
}

// The volume reaches 4 units to either side, so x = 3.5 is caught and x = 4.6 is missed, though it
// is watched through two sweeps. Whoever arrives at 1.45 s has just missed the first sweep and
// dies in the second, 2 s after the usual window.
INSTANTIATE_TEST_SUITE_P(
    Places, CylinderPassTest,
    testing::Values(PassCase{"UnderTheAxle", 0, 0, 0, 0.8f, 1.4f, 2},
                    PassCase{"BeforeTheAxle", 0, -1.5f, 0, 0.8f, 1.4f, 2},
                    PassCase{"PastTheAxle", 0, 1.5f, 0, 0.8f, 1.4f, 2},
                    PassCase{"UnderOneEnd", 3.5f, 0, 0, 0.8f, 1.4f, 2},
                    PassCase{"BesideTheEnd", 4.6f, 0, 0, kNever, kNever, 4.5f},
                    // Under the axle just as the roller lifts: clear until the next sweep.
                    PassCase{"ArrivesAsItLifts", 0, 0, 1.45f, 2.8f, 3.4f, 4}),
    testing_support::CaseName());

TEST_F(CylinderTest, TheSmokeShowsExactlyWhileTheRollerIsDownAmongTheCrowd) {
    struct Moment {
        float seconds;
        bool down; // the smoke shown, and the roller's underside lower than a member's head
    };
    // The moments lie 0.05 s to either side of each change, at 0.8, 1.4, 2.8 and 3.4 s.
    const Moment moments[] = {{0.75f, false}, {0.85f, true}, {1.35f, true}, {1.45f, false},
                              {2.75f, false}, {2.85f, true}, {3.35f, true}, {3.45f, false}};
    for (const Moment& m : moments) {
        RunUntil(m.seconds);
        SCOPED_TRACE(testing::Message() << m.seconds << " s");
        EXPECT_EQ(cylinder->transform()->Find("Smoke")->gameObject()->activeSelf(), m.down);
        // The axis height less the radius is the roller's underside: with the axis at 1.5 it is at
        // 0.75, below the limit of 1.
        EXPECT_EQ(RollerHeight() - kRollerRadius < 1, m.down) << "the roller at " << RollerHeight();
    }
}

TEST_F(CylinderTest, TheLayoutsNodeStaysWhereTheLayoutPutsItWhileTheRollerGoesRound) {
    // Starting from opposite infinities lets the first sample set both extremes.
    float lowest = kNever, highest = -kNever;
    // Eight quarter seconds make one full cycle of 2 s, so both the lowest and the highest part
    // are sampled.
    for (int quarter = 1; quarter <= 8; ++quarter) {
        RunUntil(0.25f * static_cast<float>(quarter));
        SCOPED_TRACE(testing::Message() << 0.25f * static_cast<float>(quarter) << " s");
        EXPECT_EQ(cylinder->transform()->position(), kPlaced);
        EXPECT_EQ(cylinder->transform()->rotation(), kIdentity);
        const Bounds volume = KillVolume().bounds();
        // The node is at x = -2, so the ends must stay near -6 and 2.
        EXPECT_NEAR(volume.min().x, kPlaced.x - 4, 0.1f) << "the roller's span across the track is fixed";
        EXPECT_NEAR(volume.max().x, kPlaced.x + 4, 0.1f);
        lowest = std::min(lowest, RollerHeight());
        highest = std::max(highest, RollerHeight());
    }
    // An axis one radius above the floor means the roller touches it; 0.2 is the slack for
    // sampling only each quarter second.
    EXPECT_LT(lowest, kRollerRadius + 0.2f) << "down to the floor";
    EXPECT_GT(highest, 5) << "over the axle";
}

} // namespace
} // namespace level_objects_test
