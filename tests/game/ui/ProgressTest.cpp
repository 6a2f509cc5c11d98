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
