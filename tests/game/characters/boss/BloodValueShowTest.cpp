// The boss's hit-point bar: its fill runs on real time whatever the time scale, and its text shows
// the hit points as whole numbers or with one decimal.
#include "characters/boss/BloodValueShow.h"
#include "game/characters/BossFixture.h"
#include "platform/frame/Time.h"
#include "support/CaseName.h"

using namespace platform;
using characters_test::BossTest;

namespace {

// Tests the two halves of the boss's bar separately. UpdateBlood takes the maximum and the current
// hit points and moves the fill towards their ratio over 0.3 s of unscaled time, so the fill is
// read after running frames. BloodText needs no boss or scene and is compared directly with a
// table of strings.
TEST_F(BossTest, TheBarFillsOnRealTimeWhateverTheTimeScale) {
    EnermyBoss* boss = Boss(40);
    BloodValueShow& bar = *boss->valueShow;
    Time::SetTimeScale(0.5f);
    Frames(1);
    bar.UpdateBlood(10, 5, false);
    // 8 frames at 60 per second are 0.133 s, which takes a steady fill from 1 to about 0.78. On
    // scaled time it would have got no further than about 0.89, outside the limits.
    Frames(8); // about half of the 0.3 s
    EXPECT_GT(bar.fillAmount, 0.6f);
    EXPECT_LT(bar.fillAmount, 0.85f);
    // 19 frames in total, about 0.32 s, just past the end of the fill.
    Frames(11);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.5f);
    bar.UpdateBlood(10, -2, false);
    Frames(20);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0) << "below zero hit points the bar is empty";
}

// The flag picks between the two ways of writing the same number, so a value can have a different
// text in each.
struct TextCase {
    const char* name;
    float hp;
    bool decimal;
    const char* text;
};

class BloodTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(BloodTextTest, HitPointsAsTheBarShowsThem) {
    EXPECT_EQ(BloodValueShow::BloodText(GetParam().hp, GetParam().decimal), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, BloodTextTest,
                         testing::Values(TextCase{"whole_rounds_up", 12.1f, false, "13"},
                                         TextCase{"whole_exact", 12, false, "12"},
                                         TextCase{"whole_zero", 0, false, "0"},
                                         TextCase{"whole_negative_half", -2.5f, false, "-2"},
                                         TextCase{"whole_small_negative", -0.4f, false, "0"},
                                         TextCase{"decimal_keeps_a_half", 12.5f, true, "12.5"},
                                         TextCase{"decimal_drops_zero", 7, true, "7"},
                                         TextCase{"decimal_half_to_even_down", 2.25f, true, "2.2"},
                                         TextCase{"decimal_half_to_even_up", 2.75f, true, "2.8"},
                                         TextCase{"decimal_float_below_half", 2.35f, true, "2.3"},
                                         TextCase{"decimal_negative", -2.5f, true, "-2.5"},
                                         TextCase{"decimal_negative_rounds_to_zero", -0.04f, true, "0"},
                                         TextCase{"decimal_under_one", 0.5f, true, "0.5"}),
                         testing_support::CaseName{});

} // namespace
