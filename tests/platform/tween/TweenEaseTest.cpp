// The easing curves at known points, and their fixed ends.
#include "platform/tween/TweenEase.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(TweenEase, CurvesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutQuad at 0.25 is 2 * 0.0625 = 0.125. OutBack
    // goes past 1 before it settles, hence the expected values above 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.9f, 1.0143142f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(Eased(c.ease, c.t), c.expected, 1e-5f);
        // A curve that missed its ends would make a tween jump at its start or finish.
        EXPECT_NEAR(Eased(c.ease, 0), 0, 1e-6f);
        EXPECT_NEAR(Eased(c.ease, 1), 1, 1e-6f);
    }
}

} // namespace
