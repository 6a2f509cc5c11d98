// The play scene's interface as laid out: every label the game writes fits its box in its worst case,
// at both phone sizes.
#include "game/ui/UIFixture.h"

#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/device/Input.h"
#include "platform/object/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/draw/DrawList.h"
#include "platform/widgets/draw/FontMetrics.h"
#include "ui/panels/OfflinePanel.h"

#include <string>
#include <utility>
#include <variant>

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

// Worst cases of every label the game writes, at both phone sizes.
TEST_F(InterfaceTest, TextsFitTheirBoxes) {
    ASSERT_TRUE(FontMetrics::Default().available());
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Input::state().screenWidth = w;
        Input::state().screenHeight = h;
        G::dc().AddMoney(999'999'999 - G::dc().GetMoney());
        G::dc().Save();
        GameManager* manager = LoadLevel(999);
        ASSERT_TRUE(manager);
        Seconds(2);
        for (const char* panel : {"Canvas/SettingsPanel", "Canvas/GMPanel", "Canvas/OfflinePanel",
                                  "Canvas/Toast", "Canvas/PlayUI/DevReadout", "Canvas/PlayUI/Progress"})
            Object(panel)->SetActive(true);
        manager->offlineUI->ShowOfflineBonus(2880, 59);
        Object("Canvas/OfflinePanel/Body/Bonus/BonusText")->GetComponent<Text>()->text = "+1000.0M";
        Object("Canvas/OfflinePanel/Body/AdGainBtn/AdsBtnText")->GetComponent<Text>()->text = "+1000.0M";
        Object("Canvas/OfflinePanel/Body/GainBtn/BtnText")->GetComponent<Text>()->text = "JUST $1000.0M";
        Object("Canvas/Toast/Text")->GetComponent<Text>()->text = "No ADs. Try again later.";
        Object("Canvas/PlayUI/Progress/Count")->GetComponent<Text>()->text = "9999";
        Object("Canvas/Toast")->GetComponent<CanvasGroup>()->alpha = 1;
        manager->ShowResult(true, 0, 0);
        Object("Canvas/ResultUI/SuccessPanel/UnlockPanel/Hint/UnlockText")->GetComponent<Text>()->text =
            "99 LEVELS";
        Object("Canvas/ResultUI/SuccessPanel/Reward/RewardText")->GetComponent<Text>()->text = "1000.0M";
        Object("Canvas/ResultUI/SuccessPanel/AdNextBtn/AdBtnText")->GetComponent<Text>()->text = "1000.0M";
        Seconds(2.5f);
        int texts = 0;
        for (const DrawItem& item : BuildInterfaceDrawList()) {
            const DrawText* t = std::get_if<DrawText>(&item);
            if (!t) continue;
            ++texts;
            const float boxW = glm::length(t->box[1] - t->box[0]), boxH = glm::length(t->box[3] - t->box[0]);
            // The box as laid out at scale 1: pop-in tweens may still be under way.
            EXPECT_TRUE(FontMetrics::Default().Fits(t->text, t->pixelSize, boxW + 0.5f, boxH + 0.5f))
                << '"' << t->text << "\" at " << t->pixelSize << " px in " << boxW << "x" << boxH;
        }
        EXPECT_GT(texts, 30);
    }
}

} // namespace
