// The crowd's progress bar on the real play scene: it fills and moves its marker, and reaching the
// end hides it.
#include "ui/Progress.h"
#include "game/ui/UIFixture.h"

#include "platform/object/GameObject.h"
#include "platform/widgets/Image.h"

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

TEST_F(InterfaceTest, ProgressReachingOneHidesTheBarAndLessKeepsIt) {
    ASSERT_TRUE(LoadLevel(1));
    Progress* progress = Object("Canvas/PlayUI/Progress")->GetComponent<Progress>();
    progress->Show();
    progress->UpdateProgress(0.5f);
    Seconds(0.5f);
    EXPECT_TRUE(progress->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(progress->playerProgress->fillAmount, 0.5f);
    EXPECT_NEAR(progress->show->localPosition().x, 4 + 470 * 0.5f, 1e-3);
    progress->UpdateProgress(1.0f);
    Seconds(0.35f);
    EXPECT_TRUE(progress->gameObject()->activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(progress->gameObject()->activeSelf());
}

} // namespace

// Hiding the bar ends its eases; shown again, a new one runs to its target from where the bar
// stood, and one reported every frame (as the crowd does) lands on the last target.
TEST_F(InterfaceTest, ProgressEasesAgainAfterTheBarWasHidden) {
    ASSERT_TRUE(LoadLevel(1));
    Progress* progress = Object("Canvas/PlayUI/Progress")->GetComponent<Progress>();
    progress->Show();
    progress->UpdateProgress(1.0f);
    Seconds(0.5f);
    ASSERT_FALSE(progress->gameObject()->activeSelf());

    progress->Show();
    progress->UpdateProgress(0.5f);
    Seconds(0.1f);
    EXPECT_GT(progress->playerProgress->fillAmount, 0.6f) << "on its way down from 1";
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(progress->playerProgress->fillAmount, 0.5f);
    for (int frame = 0; frame < 30; ++frame) {
        progress->UpdateProgress(0.5f + frame * 0.01f);
        Seconds(1.0f / 60);
    }
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(progress->playerProgress->fillAmount, 0.79f);
    EXPECT_TRUE(progress->gameObject()->activeSelf());
}
