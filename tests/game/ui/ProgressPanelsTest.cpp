// Unlock progress, the developer panel, the interface animation component and text fitting, on the
// real play scene.
#include "game/ui/UIFixture.h"

#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GMPanel.h"
#include "flow/GameManager.h"
#include "platform/device/Input.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Engine.h"
#include "platform/object/Application.h"
#include "platform/object/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/FontMetrics.h"
#include "platform/widgets/Image.h"
#include "ui/OfflinePanel.h"
#include "ui/UIAnimation.h"
#include "ui/UnlockPanel.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

// Path of the panel without a trailing slash, so the names appended to it begin with one.
const std::string kUnlock = "Canvas/ResultUI/SuccessPanel/UnlockPanel";

// Replaces the unlock table with two known items, so the expected fills and texts do not depend on
// the shipped list.
class UnlockTest : public InterfaceTest {
protected:
    // Reads the shipped game data, swaps only its unlock entry, writes the result to a temporary
    // directory and registers that file as the resource. The reload has to come last, or the
    // tables would still hold the shipped items.
    UnlockTest() {
        // Two items, unlocking at levels 5 and 12.
        std::ifstream in(std::string(THRONG_ASSETS_DIR) + "/game_data.json");
        std::stringstream text;
        text << in.rdbuf();
        // The last two arguments let a parse error throw and make the parser accept comments in
        // the file.
        nlohmann::json data = nlohmann::json::parse(text.str(), nullptr, true, true);
        data["unlock"] = {{{"id", 1}, {"name", "Desk"}, {"unlockLevel", 5}},
                          {{"id", 2}, {"name", "Chair"}, {"unlockLevel", 12}}};
        Application::Current().OverrideResource("game_data", overrides.Write("game_data.json", data.dump()));
        G::dc().Load();
    }
    // Loads the level and reports it as won straight away, which brings up the result screen with
    // the unlock panel in it.
    UnlockPanel* Open(int level) {
        GameManager* manager = LoadLevel(level);
        manager->ShowResult(true, 5, 0);
        return Object(kUnlock)->GetComponent<UnlockPanel>();
    }
    float Cover() { return Object(kUnlock + "/Item/Cover")->GetComponent<Image>()->fillAmount; }
    // Members are initialised before the constructor body runs, so the constructor can already
    // write through it, and it lives as long as the test does.
    testing_support::TempDir overrides;
};

// The cover shows the share of levels still to go. Item 1 spans 5 levels, so winning level 3 takes
// it from 3/5 to 2/5. Item 2 spans 12 - 5 = 7 levels, so level 6 starts it at full and ends at
// 6/7.
TEST_F(UnlockTest, CoverTextAndPreviewFollowTheLevel) {
    struct Case {
        int level;
        // Cover fill as the panel opens, counting only the levels before this one, and its fill
        // once the animation has ended.
        float preset, after;
        const char* text;     // levels to go on the current item ("" when unchanged)
        bool preview;         // the next item is shown
        const char* nextText; // its levels to go
        // The id of the item being worked on and the stored number of items passed. Level 5
        // uncovers item 1 but still records 1 and 0; the move to 2 and 1 comes with level 6.
        int record, count;    // the stored counters afterwards
    } cases[] = {{3, 0.6f, 0.4f, "2 LEVELS", false, "", 1, 0},
                 {4, 0.4f, 0.2f, "1 LEVEL", false, "", 1, 0},
                 {5, 0.2f, 0.0f, "", true, "7 LEVELS", 1, 0},
                 {6, 1.0f, 1 - 1.0f / 7, "6 LEVELS", false, "", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Without these deletions a case would start from the counters the previous one left
        // behind.
        PlayerPrefs::DeleteKey(G::UNLOCKRECORD);
        PlayerPrefs::DeleteKey(G::UNLOCKCOUNT);
        UnlockPanel* panel = Open(c.level);
        // The cover's first step runs as it starts.
        EXPECT_NEAR(Cover(), c.preset, 0.01f) << "preset to the state before this level";
        // Long enough for the cover to finish, so the next check can be far tighter than the one
        // on the moving cover.
        Seconds(0.6f);
        EXPECT_NEAR(Cover(), c.after, 1e-5);
        if (*c.text) {
            EXPECT_EQ(TextOf(kUnlock + "/Hint/UnlockText"), c.text);
        }
        EXPECT_EQ(Object(kUnlock + "/Next")->activeSelf(), c.preview);
        // Level 5 uncovers the item completely, leaving no levels to announce; the preview of the
        // next item is shown instead of the hint.
        EXPECT_EQ(Object(kUnlock + "/Hint")->activeSelf(), c.level != 5);
        if (c.preview) {
            EXPECT_EQ(TextOf(kUnlock + "/Next/NextUnlockText"), c.nextText);
            EXPECT_EQ(Object(kUnlock + "/Next/Icon")->GetComponent<Image>()->sprite, "UI/office_icon/Chair");
        }
        EXPECT_EQ(panel->recordId, c.record);
        // A count of 0 means the key must still be absent after the deletion above, which the
        // default of -1 reveals.
        EXPECT_EQ(PlayerPrefs::GetInt(G::UNLOCKCOUNT, -1), c.count == 0 ? -1 : c.count);
    }
}

TEST_F(UnlockTest, LevelOneAnimatesFromTheCurrentFillAndAllPassedHidesThePanel) {
    Open(1);
    EXPECT_NEAR(Cover(), 1, 0.01f) << "not preset on level 1";
    Seconds(0.6f);
    // One of the five levels is done, so 4/5 of the cover remains.
    EXPECT_NEAR(Cover(), 0.8f, 1e-5);
    // Two items passed is the whole table, so there is nothing left to show.
    PlayerPrefs::SetInt(G::UNLOCKCOUNT, 2);
    Open(20);
    EXPECT_FALSE(Object(kUnlock)->activeSelf());
}

TEST_F(InterfaceTest, APlayersBuildRefusesTheDeveloperButtonADevelopersRunOpensThePanel) {
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer's run" : "player's build");
        // Set before the level loads, so the button and the readout come up in the state that
        // belongs to this kind of build.
        engine.app().SetDeveloperBuild(developer);
        GameManager* manager = LoadLevel(1);
        ASSERT_TRUE(manager);
        ASSERT_TRUE(manager->gmUI) << "the panel is in the scene either way";
        EXPECT_EQ(Object("Canvas/PlayUI/GMButton")->activeSelf(), developer);
        EXPECT_EQ(Object("Canvas/PlayUI/DevReadout")->activeSelf(), developer);
        Tap("Canvas/PlayUI/GMButton");
        EXPECT_EQ(Object("Canvas/GMPanel")->activeSelf(), developer);
        // Closed again so that the direct call below is judged by itself and not by what the tap
        // opened.
        Object("Canvas/GMPanel")->SetActive(false);
        // Skips the button: in a player's build the handler itself has to refuse, not just the
        // hidden control.
        manager->GMBtnOnClick();
        EXPECT_EQ(Object("Canvas/GMPanel")->activeSelf(), developer) << "called directly";
    }
}

TEST_F(InterfaceTest, DeveloperPanelJumpsToTheChosenLevelAndGiftsCoins) {
    engine.app().SetDeveloperBuild(true);
    ASSERT_TRUE(LoadLevel(1));
    Tap("Canvas/PlayUI/GMButton");
    ASSERT_TRUE(Object("Canvas/GMPanel")->activeSelf());
    GMPanel* panel = Object("Canvas/GMPanel")->GetComponent<GMPanel>();
    EXPECT_EQ(panel->MaxLevel, 60) << "twice the 30 level records";
    EXPECT_EQ(TextOf("Canvas/GMPanel/LevelText"), "Level 1") << "slider value 0";
    // Level 1 is the lower limit, so reducing from there changes nothing.
    Tap("Canvas/GMPanel/ReduceBtn");
    EXPECT_EQ(panel->currentLevel, 1);
    for (int i = 0; i < 3; ++i)
        Tap("Canvas/GMPanel/AddBtn");
    EXPECT_EQ(TextOf("Canvas/GMPanel/LevelText"), "Level 4");
    // The slider holds the level as a share of the maximum, here 4 of 60.
    EXPECT_NEAR(panel->currentSlider->value, 4.0f / 60, 1e-6);

    Tap("Canvas/GMPanel/DecimalBtn");
    // The caption names what the next tap will do: it offers to hide after the first tap and to
    // show again after the second.
    EXPECT_EQ(TextOf("Canvas/GMPanel/DecimalBtn/Caption"), "隐藏0.1");
    Tap("Canvas/GMPanel/DecimalBtn");
    EXPECT_EQ(TextOf("Canvas/GMPanel/DecimalBtn/Caption"), "显示0.1");

    Tap("Canvas/GMPanel/CoinsBtn");
    Seconds(0.7f);
    EXPECT_EQ(G::dc().GetMoney(), 10000);
    Tap("Canvas/GMPanel/GoBtn");
    engine.RunFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt(G::LEVEL, 0), 4);
    // The jump replaces the scene, so the manager is looked up afresh after it.
    ASSERT_TRUE(GameManager::instance());
    EXPECT_EQ(GameManager::instance()->curLevel, 4);
}

TEST_F(InterfaceTest, UIAnimationOvershootsAboveOneClampsBelowZeroAndKeepsTheImageColour) {
    GameObject* node = GameObject::Create("Animated");
    node->transform()->SetLocalPosition({100, 0, 0});
    auto* image = node->AddComponent<Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    auto* anim = node->AddComponent<UIAnimation>();
    anim->enable = false;
    anim->initialV3 = {0, 0, 0};
    anim->targetV3 = {10, 0, 0};
    anim->animationType = AnimationType::LocalPositon;
    // The animated value is added to the node's starting position of 100. A progress of 1.2 gives
    // 100 + 12 = 112, -0.2 is clamped to 0 and gives 100, and 0.5 gives 105. The steps do not
    // accumulate, as each starts from the same base.
    const std::pair<float, float> peaks[] = {{1.2f, 112}, {-0.2f, 100}, {0.5f, 105}};
    for (auto [a, x] : peaks) {
        anim->Apply(a);
        EXPECT_FLOAT_EQ(node->transform()->localPosition().x, x) << a;
    }
    anim->animationType = AnimationType::Alpha;
    anim->initialAlpha = 0.2f;
    anim->targetAlpha = 0.8f;
    // The curve runs over one second and starts at once. Halfway, the alpha is 0.2 + 0.5 × 0.6 =
    // 0.5, with a tolerance for the frame it falls on.
    anim->SetAnimationCurve(AnimationCurve::Linear({{0, 0}, {1, 1}}), true);
    Seconds(0.5f);
    EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
    EXPECT_EQ(image->color.r, 0.2f);
    Seconds(1);
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);

    anim->SetAnimationCurve(AnimationCurve({{0, 0, 0, 0}}), true);
    image->color.a = 0.3f;
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(image->color.a, 0.3f) << "a curve with one key does nothing";
}

TEST_F(InterfaceTest, EndlessUIAnimationStopsAfter999Seconds) {
    GameObject* node = GameObject::Create("Swing");
    auto* anim = node->AddComponent<UIAnimation>();
    anim->enable = false;
    anim->animationMoveType = AnimationMoveType::Loop;
    anim->animationType = AnimationType::LocalScale;
    anim->initialV3 = {1, 1, 1};
    anim->targetV3 = {2, 2, 2};
    // Not started here, because the wrap mode still has to be changed to looping; ShowAnimation
    // then starts it.
    anim->SetAnimationCurve(AnimationCurve::Linear({{0, 0}, {0.7f, 1}}), false);
    anim->animationCurveShow.postWrapMode = WrapMode::Loop;
    anim->ShowAnimation();
    // 3100 steps of a third of a second make about 1033 seconds, safely past the limit.
    for (int i = 0; i < 3100; ++i)
        engine.Step(1.0f / 3); // the clock's largest frame
    // The loop is only 0.7 s long, so if it were still running, another 0.1 s would change the
    // scale.
    const Vector3 stopped = node->transform()->localScale();
    engine.Step(0.1f);
    EXPECT_EQ(node->transform()->localScale(), stopped);
}

// Worst cases of every label the game writes, at both phone sizes.
TEST_F(InterfaceTest, TextsFitTheirBoxes) {
    // The fit check below measures with these metrics and would prove nothing without them.
    ASSERT_TRUE(FontMetrics::Default().available());
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Input::state().screenWidth = w;
        Input::state().screenHeight = h;
        // Adds just the difference, so the balance is exactly 999,999,999 in the second round too.
        G::dc().AddMoney(999'999'999 - G::dc().GetMoney());
        G::dc().Save();
        GameManager* manager = LoadLevel(999);
        ASSERT_TRUE(manager);
        Seconds(2);
        for (const char* panel : {"Canvas/SettingsPanel", "Canvas/GMPanel", "Canvas/OfflinePanel",
                                  "Canvas/Toast", "Canvas/PlayUI/DevReadout", "Canvas/PlayUI/Progress"})
            Object(panel)->SetActive(true);
        // 2880 minutes are 48 hours, the longest time the label shows. The texts assigned below
        // come after this call so that they replace what it writes.
        manager->offlineUI->ShowOfflineBonus(2880, 59);
        Object("Canvas/OfflinePanel/Body/Bonus/BonusText")->GetComponent<Text>()->text = "+1000.0M";
        Object("Canvas/OfflinePanel/Body/AdGainBtn/AdsBtnText")->GetComponent<Text>()->text = "+1000.0M";
        Object("Canvas/OfflinePanel/Body/GainBtn/BtnText")->GetComponent<Text>()->text = "JUST $1000.0M";
        Object("Canvas/Toast/Text")->GetComponent<Text>()->text = "No ADs. Try again later.";
        Object("Canvas/PlayUI/Progress/Count")->GetComponent<Text>()->text = "9999";
        // The toast was activated without being shown through its manager, so its fade has to be
        // set to opaque by hand.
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
            // Corner 0 to corner 1 is the width and corner 0 to corner 3 the height. The half
            // pixel added in the check allows for rounding.
            const float boxW = glm::length(t->box[1] - t->box[0]), boxH = glm::length(t->box[3] - t->box[0]);
            // The box as laid out at scale 1: pop-in tweens may still be under way.
            EXPECT_TRUE(FontMetrics::Default().Fits(t->text, t->pixelSize, boxW + 0.5f, boxH + 0.5f))
                << '"' << t->text << "\" at " << t->pixelSize << " px in " << boxW << "x" << boxH;
        }
        // Keeps the test from passing on a list that holds few or no labels.
        EXPECT_GT(texts, 30);
    }
}

} // namespace
