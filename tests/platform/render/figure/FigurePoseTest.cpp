// The pose mechanism on a small figure of its own: what each term shape gives at known times, rest
// angles and mirrored limbs, parts hung from parts, looping against holding, the pivot and the
// topple, and which clip plays which motion.
#include "platform/render/figure/FigurePose.h"
#include "platform/physics/LayerMask.h"

#include "support/CaseName.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using namespace platform;

namespace {

// A body, two limbs hanging from shoulders (the left mirrored, the right at rest lifted by 10
// degrees) and a hand hung from the right limb's end.
const std::string kParts = R"(
  "parts": [
    {"name": "Body", "mesh": "box", "joint": [0, 0.5, 0], "size": [0.2, 0.4, 0.2], "color": "tint"},
    {"name": "Left", "mesh": "capsule", "joint": [-0.2, 0.8, 0], "centre": [0, -1, 0], "size": [0.1, 0.2, 0.1],
     "mirror": true, "color": [1, 0, 0]},
    {"name": "Right", "mesh": "capsule", "joint": [0.2, 0.8, 0], "centre": [0, -1, 0], "size": [0.1, 0.2, 0.1],
     "rest": [0, 0, 10], "color": [0, 0, 1]},
    {"name": "Hand", "parent": "Right", "mesh": "sphere", "joint": [0, -0.4, 0], "size": [0.1, 0.1, 0.1],
     "color": [1, 1, 1]}])";

// Wraps the motions and clips in a complete figure around kParts and parses it as a file would be.
// The motions have to include "Stand", which is named as the standing motion. On a parse error the
// result is null, so callers ASSERT on it before using it.
std::shared_ptr<const FigureDescription> Figure(const std::string& motions, const std::string& clips = "{}") {
    // Parsed once and shared by all calls. The parser takes layer settings even though this figure
    // has no layer tints.
    static const LayerSettings layers = LayerSettings::Parse("{}", "ProjectSettings.json");
    const FigureLoad load =
        ParseFigure(R"({"pivot": 0.5, "topplesBelowLean": -30,)" + kParts + R"(, "motions": )" + motions +
                        R"(, "clips": )" + clips + R"(, "standing": "Stand"})",
                    "Figures/Stick.json", layers);
    EXPECT_TRUE(load.figure) << load.error;
    return load.figure;
}

// The result indexes the pose's parts and joints alike.
int Part(const FigureDescription& f, const char* name) {
    return f.FindPart(name);
}
// A capsule limb's far end (local y = -1 of the unit capsule) and a part's middle, in figure space.
Vector3 LimbEnd(const FigureDescription& f, const FigurePose& pose, const char* part) {
    // The 1 in the fourth place makes the matrix move the point as well as turn and scale it.
    return Vector3(pose.parts[static_cast<size_t>(Part(f, part))] * Vector4(0, -1, 0, 1));
}
Vector3 Centre(const FigureDescription& f, const FigurePose& pose, const char* part) {
    return Vector3(pose.parts[static_cast<size_t>(Part(f, part))][3]);
}

// PrintTo lets GoogleTest show a case by its name instead of dumping the bytes of the struct.
struct TermCase {
    const char* name;
    const char* channel; // the value of "bob"
    float t;
    float expected;
    friend void PrintTo(const TermCase& c, std::ostream* out) { *out << c.name; }
};

class FigureTermTest : public ::testing::TestWithParam<TermCase> {};

TEST_P(FigureTermTest, GivesItsValueAtTheTime) {
    // The channel text is pasted in as JSON, so a case can give a bare number or a list of terms.
    const auto figure = Figure(std::string(R"({"Stand": {}, "M": {"bob": )") + GetParam().channel + "}}");
    ASSERT_TRUE(figure);
    // Evaluates the motion without posing the figure, so the value is the term's own, with no
    // pivot or joint mixed in.
    const auto values = EvaluateMotion(*figure, figure->FindMotion("M"), GetParam().t);
    EXPECT_NEAR(values[static_cast<size_t>(RootChannel::Bob)], GetParam().expected, 1e-5f);
}

// Times are fractions of one pass. "CosTwiceAPass" at 0.25 is half a turn into its cycle, so 2 *
// cos(180 degrees) = -2. "EaseHalfway" at 0.4 is midway between 0.2 and 0.6 and gives half of 4.
// "PulseRepeated" runs twice a pass: 0.625 * 2 = 1.25 is 0.25 into the second run, the middle of 0
// to 0.5, so it is at its peak of 3. "SummedInOrder" at a quarter is 5 + 1 - 2 = 4.
INSTANTIATE_TEST_SUITE_P(
    FigureTerms, FigureTermTest,
    ::testing::Values(
        TermCase{"Constant", "3", 0.7f, 3}, TermCase{"SinAtAQuarter", R"([{"sin": 2}])", 0.25f, 2},
        TermCase{"SinAtThreeQuarters", R"([{"sin": 2}])", 0.75f, -2},
        TermCase{"CosTwiceAPass", R"([{"cos": 2, "cycles": 2}])", 0.25f, -2},
        TermCase{"AbsSin", R"([{"abs_sin": 2}])", 0.75f, 2},
        TermCase{"AbsCos", R"([{"abs_cos": 1}])", 0.5f, 1},
        TermCase{"FirstHalfInIt", R"([{"sin_first_half": 2}])", 0.25f, 2},
        TermCase{"FirstHalfPastIt", R"([{"sin_first_half": 2}])", 0.75f, 0},
        TermCase{"SecondHalfInIt", R"([{"sin_second_half": 2}])", 0.75f, 2},
        TermCase{"SecondHalfBeforeIt", R"([{"sin_second_half": 2}])", 0.25f, 0},
        TermCase{"EaseBefore", R"([{"ease": 4, "from": 0.2, "to": 0.6}])", 0.1f, 0},
        TermCase{"EaseHalfway", R"([{"ease": 4, "from": 0.2, "to": 0.6}])", 0.4f, 2},
        TermCase{"EaseAfter", R"([{"ease": 4, "from": 0.2, "to": 0.6}])", 0.8f, 4},
        TermCase{"EaseHeld", R"([{"ease": 4, "from": 0, "to": 0.2, "fallFrom": 0.6, "fallTo": 0.8}])", 0.4f,
                 4},
        TermCase{"EaseFallen", R"([{"ease": 4, "from": 0, "to": 0.2, "fallFrom": 0.6, "fallTo": 0.8}])", 0.9f,
                 0},
        TermCase{"PulsePeak", R"([{"pulse": 3, "from": 0.2, "to": 0.6}])", 0.4f, 3},
        TermCase{"PulseAtItsEnd", R"([{"pulse": 3, "from": 0.2, "to": 0.6}])", 0.6f, 0},
        TermCase{"PulseRepeated", R"([{"pulse": 3, "from": 0, "to": 0.5, "repeat": 2}])", 0.625f, 3},
        TermCase{"Ramp", R"([{"ramp": 360}])", 0.5f, 180},
        TermCase{"SummedInOrder", R"([5, {"sin": 1}, -2])", 0.25f, 4}),
    testing_support::CaseName{});

// A limb's middle is one half-length of 0.2 below its shoulder and its far end another 0.2, so the
// end is 0.4 from the joint. That is also where the hand's joint sits.
TEST(FigurePoseTest, MirroredLimbsLiftToOppositeSidesAndRestAnglesHoldWhereTheMotionIsSilent) {
    const auto f = Figure(R"({"Stand": {}, "Lift": {"Left.z": 90, "Right.z": 90}})");
    ASSERT_TRUE(f);
    const FigurePose lifted = PoseFigure(*f, f->FindMotion("Lift"), 0);
    const Vector3 left = LimbEnd(*f, lifted, "Left"), right = LimbEnd(*f, lifted, "Right");
    EXPECT_NEAR(left.x, -right.x, 1e-5f) << "the same angle lifts the mirrored limb the other way";
    // Without this, two limbs that both ended at x = 0 would pass the check above. Lifted
    // sideways, the end is at 0.2 + 0.4 = 0.6 from the middle.
    EXPECT_GT(std::abs(right.x), 0.5f);
    EXPECT_NEAR(left.y, 0.8f, 1e-5f) << "lifted level with the shoulder";
    // The motion's angle replaces the rest angle. Added together they would make 100 degrees, and
    // the end would be about 0.07 above the shoulder.
    EXPECT_NEAR(right.y, 0.8f, 1e-5f);

    const FigurePose standing = PoseFigure(*f, f->FindMotion("Stand"), 0);
    EXPECT_NEAR(LimbEnd(*f, standing, "Left").x, -0.2f, 1e-5f) << "no rest angle: hangs straight";
    // Ten degrees at a length of 0.4 moves the end by 0.4 * sin(10 degrees), about 0.07, just over
    // the limit.
    EXPECT_GT(std::abs(LimbEnd(*f, standing, "Right").x - 0.2f), 0.05f) << "its rest angle turns it";
    // A part hung from another goes where the other one's end goes.
    for (const FigurePose* pose : {&standing, &lifted})
        EXPECT_LT(glm::distance(Centre(*f, *pose, "Hand"), LimbEnd(*f, *pose, "Right")), 1e-5f);
}

TEST(FigurePoseTest, LoopingMotionsStartOverAndTheOthersHoldTheirEnd) {
    const auto f = Figure(R"({"Stand": {}, "Spin": {"yaw": [{"ramp": 90}]},
                              "Fall": {"loop": false, "lean": [{"ease": -90, "from": 0, "to": 1}]}})");
    ASSERT_TRUE(f);
    const int spin = f->FindMotion("Spin"), fall = f->FindMotion("Fall");
    // The hand is watched because it lies off the axis of the yaw, so a turn moves it.
    auto hand = [&](int motion, float t) { return Centre(*f, PoseFigure(*f, motion, t), "Hand"); };
    EXPECT_LT(glm::distance(hand(spin, 1.25f), hand(spin, 0.25f)), 1e-5f);
    // Shows that the motion moves at all, since a figure standing still would pass the check
    // before it. The same goes for the last check on the fall.
    EXPECT_GT(glm::distance(hand(spin, 0.5f), hand(spin, 0.25f)), 0.05f);
    // The ease reaches its full -90 at 1, so a later time has to give that same pose.
    EXPECT_LT(glm::distance(hand(fall, 1.5f), hand(fall, 1)), 1e-5f) << "held, not replayed";
    EXPECT_GT(glm::distance(hand(fall, 1), hand(fall, 0.5f)), 0.05f);
}

TEST(FigurePoseTest, LeansAboutThePivotUntilItTopplesOverItsFeet) {
    // The figure topples below a lean of -30. "Back" at -20 stays above that and turns about the
    // pivot; "Down" at -90 is past it and turns about the feet.
    const auto f = Figure(R"({"Stand": {}, "Back": {"lean": -20}, "Down": {"lean": -90}})");
    ASSERT_TRUE(f);
    auto body = [&](const char* motion) {
        // The joint is read instead of the part's matrix because it is the point the part turns
        // about, free of the mesh's size.
        return Vector3(
            PoseFigure(*f, f->FindMotion(motion), 0).joints[static_cast<size_t>(Part(*f, "Body"))][3]);
    };
    // The body's joint is at the pivot's height: a lean turns the figure about it.
    EXPECT_LT(glm::distance(body("Back"), Vector3(0, 0.5f, 0)), 1e-5f);
    const Vector3 down = body("Down");
    EXPECT_NEAR(down.y, 0, 1e-5f) << "toppled over its feet, lying on the ground";
    // The joint was 0.5 above the feet, so lying down it is 0.5 away from them along the ground.
    // The sign is left open: which way the figure falls is not checked here.
    EXPECT_NEAR(std::abs(down.z), 0.5f, 1e-5f);
}

// A clip is found through the figure's "clips" table and not by the motion's name. That is why
// "Lift", a motion here but not a clip, stands like an unknown clip.
TEST(FigurePoseTest, ClipsPlayTheirMotionAndAnyOtherClipStands) {
    const auto f = Figure(R"({"Stand": {}, "Lift": {"Left.z": 90}})", R"({"Stick_Lift": "Lift"})");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->MotionForClip("Stick_Lift"), f->FindMotion("Lift"));
    for (const char* clip : {"", "Stick_Run", "Lift"})
        EXPECT_EQ(f->MotionForClip(clip), f->FindMotion("Stand")) << "'" << clip << "'";
}

} // namespace
