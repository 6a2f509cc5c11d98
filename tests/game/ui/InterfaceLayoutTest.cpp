// ctest-labels: threads
// Every screen of the play scene on portrait, landscape, very wide and very tall screens, with the
// banner the game shows during play: each screen is opened, then the screen is resized through
// every size; after each resize the widgets are laid out again inside the screen, no two shown
// widgets of one screen overlap each other or the banner, and the banner spans the width. A dialog
// over a dimming mask (settings, offline earnings, the developer panel) is its own screen; the
// result is laid over the in-play display and shares the screen with it.
#include "app/CurrentLevel.h"
#include "app/InterfaceTap.h"
#include "characters/RoleControl.h"
#include "characters/boss/BloodValueShow.h"
#include "crowd/PlayerGroupControl.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "game/services/ServicesFixture.h"
#include "kit/OfflineOffer.h"
#include "platform/device/Input.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/draw/DrawList.h"
#include "services/AdsManager.h"
#include "support/CaseName.h"
#include "ui/PlayUI.h"
#include "ui/toasts/ToastManager.h"

#include <algorithm>
#include <functional>

using namespace platform;

namespace {

struct Box {
    std::string name;
    float left, bottom, right, top;
    bool Meets(const Box& o) const {
        constexpr float kSlack = 0.5f; // touching edges are apart
        return left + kSlack < o.right && o.left + kSlack < right && bottom + kSlack < o.top &&
               o.bottom + kSlack < top;
    }
    void Add(const Box& o) {
        left = std::min(left, o.left), right = std::max(right, o.right);
        bottom = std::min(bottom, o.bottom), top = std::max(top, o.top);
    }
};

std::optional<Box> BoxOf(const GameObject& object) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    Box box{object.name(), 1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vector2& c : rect->WorldCorners())
        box.Add({"", c.x, c.y, c.x, c.y});
    if (box.right - box.left < 1 || box.top - box.bottom < 1) return std::nullopt; // nothing drawn
    return box;
}

// The drawn area of a widget and everything shown below it.
void Extend(const GameObject& object, Box& box) {
    for (int i = 0; i < object.transform()->childCount(); ++i) {
        const GameObject& child = *object.transform()->GetChild(i)->gameObject();
        if (!child.activeInHierarchy()) continue;
        if (auto inner = BoxOf(child); inner && child.GetComponent<Graphic>()) box.Add(*inner);
        Extend(child, box);
    }
}

// The widgets a player sees below `object`: the first widget down each branch that takes a place of
// its own on the screen, with what it holds. Holders of no size and masks over the whole screen are
// looked through.
void CollectWidgets(const GameObject& object, int width, int height, std::vector<Box>& out) {
    if (!object.activeInHierarchy()) return;
    const auto box = BoxOf(object);
    const bool wholeScreen =
        box && box->right - box->left >= 0.95f * width && box->top - box->bottom >= 0.95f * height;
    if (box && !wholeScreen) {
        Box whole = *box;
        Extend(object, whole);
        out.push_back(whole);
        return;
    }
    for (int i = 0; i < object.transform()->childCount(); ++i)
        CollectWidgets(*object.transform()->GetChild(i)->gameObject(), width, height, out);
}

class InterfaceLayoutTest;

struct Screen {
    const char* name;
    int level;
    bool developer;
    std::vector<const char*> roots;                 // what the screen shows
    const char* shows;                              // a widget that tells the screen is up
    std::function<void(InterfaceLayoutTest&)> open; // opens it and lets it settle
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

class InterfaceLayoutTest : public testing_support::ServicesTest, public testing::WithParamInterface<Screen> {
public:
    GameObject* Object(const std::string& path) const {
        for (const auto& root : SceneManager::GetActiveScene().roots)
            if (path.rfind(root->name() + "/", 0) == 0)
                if (Transform* t = root->transform()->Find(path.substr(root->name().size() + 1)))
                    return t->gameObject();
        return nullptr;
    }
    // The start control, then the first touch: the run begins as a player begins it.
    void Run() {
        ASSERT_TRUE(TapControl(engine, "Canvas/PlayUI/StartButton"));
        manager().ControlStart({270, 600});
        engine.RunFrames(1);
    }
    void Seconds(float seconds) { RunSeconds(seconds); }
    LevelControl& Level() { return *CurrentLevel(); }
    using ServicesTest::manager;
};

TEST_P(InterfaceLayoutTest, AResizeLaysTheScreenOutAgainApartInsideAndAboveTheBanner) {
    const Screen& screen = GetParam();
    Input::state().screenWidth = 540;
    Input::state().screenHeight = 960;
    engine.app().SetDeveloperBuild(screen.developer);
    PlayerPrefs::SetInt(G::LEVEL, screen.level);
    settings.loadLatency = 0.1;
    StartUp();
    ads().ShowBanner();
    screen.open(*this); // and waits until its panels and buttons have grown to their size
    for (auto [w, h] : {std::pair{540, 960},
                        {1080, 1920},
                        {960, 540},
                        {1920, 1080},
                        {1080, 2340},
                        {2400, 600},
                        {600, 2000}}) {
        SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(w) + "x" + std::to_string(h));
        Input::state().screenWidth = w;
        Input::state().screenHeight = h;
        engine.RunFrames(2);
        InterfaceDrawList().Build(); // drawing follows the screen's size
        const AdOverlay overlay = network().Overlay();
        ASSERT_TRUE(overlay.bannerVisible);
        EXPECT_EQ(overlay.bannerRect.x, 0);
        EXPECT_EQ(overlay.bannerRect.width, w) << "the banner spans the width";
        // The network measures from the top; the interface from the bottom.
        std::vector<Box> shown{{"banner", 0, h - overlay.bannerRect.y - overlay.bannerRect.height,
                                static_cast<float>(w), h - overlay.bannerRect.y}};
        for (const char* root : screen.roots) {
            GameObject* object = Object(root);
            ASSERT_TRUE(object) << root;
            CollectWidgets(*object, w, h, shown);
        }
        EXPECT_TRUE(
            std::any_of(shown.begin(), shown.end(), [&](const Box& b) { return b.name == screen.shows; }))
            << screen.shows << " is not shown";
        std::vector<std::string> faults;
        for (const Box& box : shown)
            if (box.left < -0.5f || box.right > w + 0.5f || box.bottom < -0.5f || box.top > h + 0.5f)
                faults.push_back(box.name + " leaves the screen");
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                if (shown[i].Meets(shown[j])) faults.push_back(shown[i].name + " overlaps " + shown[j].name);
        EXPECT_EQ(faults, std::vector<std::string>{});
    }
}

const std::vector<const char*> kPlay{"Canvas/PlayUI"};
const std::vector<const char*> kResult{"Canvas/PlayUI", "Canvas/ResultUI"};

// The crowd at the finish: the boss wakes with its bar, the progress bar fills and makes way.
void AtTheBoss(InterfaceLayoutTest& test) {
    test.Run();
    test.Level().StartFinallyShow();
    test.Seconds(1);
}

void Win(InterfaceLayoutTest& test) {
    AtTheBoss(test);
    test.Level().Victory();
    test.Seconds(4.7f + 2.2f); // the result opens 4.7 s after the boss falls; its last button grows in 2.1 s
}

void Lose(InterfaceLayoutTest& test) {
    test.Run();
    PlayerGroupControl& crowd = *test.Level().player;
    while (!crowd.roleGroup.empty())
        crowd.ReduceMember(crowd.roleGroup.back().get());
    test.Seconds(1 + 1.2f); // the result opens 1 s after the last member falls
}

void Settle(InterfaceLayoutTest& test) {
    test.Seconds(1.2f);
}

void Toast(InterfaceLayoutTest& test) {
    ToastManager::Show("No ADs. Try again later.", 5);
    test.Seconds(0.5f);
}

// A pop-up at its full size, before it shrinks away.
void PopUp(InterfaceLayoutTest& test, void (PlayUI::*show)()) {
    test.Run();
    test.Seconds(1);
    (PlayUI::Current()->*show)();
    test.Seconds(0.55f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, InterfaceLayoutTest,
    testing::Values(Screen{"Start", 1, false, kPlay, "StartButton", Settle},
                    Screen{"StartWithUpgrades", 4, false, kPlay, "UpgradePanel", Settle},
                    Screen{"StartWithDeveloperButton", 4, true, kPlay, "GMButton", Settle},
                    Screen{"StartWithAToast", 4, false, {"Canvas/PlayUI", "Canvas/Toast"}, "Toast", Toast},
                    Screen{"Play", 4, true, kPlay, "Join",
                           [](InterfaceLayoutTest& test) { PopUp(test, &PlayUI::ShowJoin); }},
                    Screen{"PlayWithALoss", 4, false, kPlay, "Drop",
                           [](InterfaceLayoutTest& test) { PopUp(test, &PlayUI::ShowDrop); }},
                    Screen{"PlayAtTheBoss", 4, false, kPlay, "BossBlood", AtTheBoss},
                    Screen{"Victory", 4, false, kResult, "UnlockPanel", Win},
                    Screen{"VictoryWithAToast",
                           4,
                           false,
                           {"Canvas/PlayUI", "Canvas/ResultUI", "Canvas/Toast"},
                           "Toast",
                           [](InterfaceLayoutTest& test) {
                               Win(test);
                               Toast(test);
                           }},
                    Screen{"Defeat", 4, false, kResult, "RetryBtn", Lose},
                    Screen{"Settings",
                           4,
                           false,
                           {"Canvas/SettingsPanel"},
                           "SettingsPanel",
                           [](InterfaceLayoutTest& test) {
                               test.manager().ShowSettings();
                               Settle(test);
                           }},
                    Screen{"OfflineEarnings",
                           4,
                           false,
                           {"Canvas/OfflinePanel"},
                           "Body",
                           [](InterfaceLayoutTest& test) {
                               test.manager().offlineUI->ShowOfflineBonus(30, 12);
                           }},
                    Screen{"DeveloperPanel",
                           4,
                           true,
                           {"Canvas/GMPanel"},
                           "GMPanel",
                           [](InterfaceLayoutTest& test) {
                               test.manager().GMBtnOnClick();
                               Settle(test);
                           }}),
    testing_support::CaseName{});

} // namespace
