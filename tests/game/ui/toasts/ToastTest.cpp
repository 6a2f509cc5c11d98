// A toast on the real play scene fades in, holds and fades out, and the earlier of two hides it.
#include "ui/toasts/Toast.h"
#include "game/ui/UIFixture.h"

#include "platform/object/GameObject.h"
#include "ui/toasts/ToastManager.h"

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

TEST_F(InterfaceTest, AToastLivesFadeInHoldAndFadeOutAndTheEarlierOfTwoHidesIt) {
    ASSERT_TRUE(LoadLevel(1));
    GameObject* toast = Object("Canvas/Toast");
    ToastManager::Show("first", 1);
    EXPECT_EQ(toast->transform()->GetSiblingIndex(), toast->transform()->parent()->childCount() - 1);
    Seconds(0.5f);
    ToastManager::Show("second", 1);
    EXPECT_EQ(TextOf("Canvas/Toast/Text"), "second");
    Seconds(0.8f); // 1.3 s after the first
    EXPECT_TRUE(toast->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(toast->activeSelf()) << "about 1.4 s: 0.2 in, 1 held, 0.2 out, ended by the earlier toast";
}

} // namespace
