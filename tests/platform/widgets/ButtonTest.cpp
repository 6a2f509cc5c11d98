// Widgets headless: the canvas scaler and anchors, pointer hits and clicks through injected touches
// and mouse, the draw list, curves and sprite recipes.
#include "support/EngineFixture.h"

#include "platform/device/Browser.h"
#include "platform/device/Input.h"
#include "platform/object/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/widgets/AnimationCurve.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputModule.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/SpriteLibrary.h"
#include "platform/widgets/WidgetComponents.h"

#include <nlohmann/json.hpp>

using namespace platform;

namespace {

// Counts its clicks; bound by name like any layout's control.
class ClickCounter : public Component {
public:
    int clicks = 0;
    int last = 0;
    void Count() { ++clicks; }
    void CountBy(int n) { last = n; }
};

class WidgetTest : public testing_support::EngineTest {
protected:
    WidgetTest() {
        RegisterWidgetComponents();
        ComponentRegistry::Register<ClickCounter>("ClickCounter").Method("Count", &ClickCounter::Count);
        RegisterOperation<ClickCounter>("CountBy", &ClickCounter::CountBy);
        GameObject::Create("EventSystem")->AddComponent<InputModule>();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }
    // A widget under `parent` (the canvas by default) placed by its anchors.
    GameObject* Widget(std::string name, Vector2 size, Vector2 pos, Vector2 anchor,
                       GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(std::move(name), (parent ? parent : canvas)->transform());
        auto* r = o->AddComponent<RectTransform>();
        r->sizeDelta = size;
        r->anchorMin = r->anchorMax = anchor;
        r->ApplyLayout();
        r->SetAnchoredPosition(pos);
        o->AddComponent<Image>()->raycastTarget = true;
        return o;
    }
    void Touch(Vector2 at, TouchPhase phase) {
        Input::state().touches = {{3, at, {0, 0}, phase}};
        engine.RunFrames(1);
        Input::state().touches.clear();
    }
    void Screen(int w, int h) {
        Input::state().screenWidth = w;
        Input::state().screenHeight = h;
    }
    GameObject* canvas;
};

TEST_F(WidgetTest, CanvasScalesByWidthAndAnchorsKeepWidgetsAtTheirEdges) {
    GameObject* corner = Widget("Corner", {200, 100}, {-150, -100}, {1, 1});
    struct Case {
        int w, h;
        float scale;
    } cases[] = {{1080, 1920, 1}, {720, 1280, 2.0f / 3}, {1080, 2340, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen(c.w, c.h);
        canvas->GetComponent<Canvas>()->Refresh();
        EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale);
        const auto corners = corner->GetComponent<RectTransform>()->WorldCorners();
        // 150 reference units in from the right edge, 100 down from the top, in screen pixels.
        EXPECT_NEAR(corners[0].x, c.w - 250 * c.scale, 1e-3);
        EXPECT_NEAR(corners[2].y, c.h - 50 * c.scale, 1e-3);
    }
}

TEST_F(WidgetTest, ATapClicksTheTopmostButtonOnlyWhenPressedAndReleasedOnIt) {
    GameObject* counterObject = GameObject::Create("Counter");
    auto* counter = counterObject->AddComponent<ClickCounter>();
    GameObject* under = Widget("Under", {400, 400}, {0, 0}, {0.5f, 0.5f});
    GameObject* over = Widget("Over", {200, 200}, {0, 0}, {0.5f, 0.5f});
    for (GameObject* o : {under, over}) {
        auto* b = o->AddComponent<Button>();
        b->target = counterObject;
        b->onClick = o == over ? "ClickCounter.Count" : "ClickCounter.CountBy(7)";
        b->Awake();
    }
    const Vector2 centre{540, 960}, edge{540 + 150, 960};
    Touch(centre, TouchPhase::Began);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(centre));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject({10, 10}));
    Touch(centre, TouchPhase::Ended);
    EXPECT_EQ(counter->clicks, 1) << "the button drawn last is on top";
    Touch(edge, TouchPhase::Began);
    Touch(edge, TouchPhase::Ended);
    EXPECT_EQ(counter->last, 7);

    Touch(centre, TouchPhase::Began);
    Touch(edge, TouchPhase::Ended);
    Touch(centre, TouchPhase::Began);
    Touch(centre, TouchPhase::Canceled);
    EXPECT_EQ(counter->clicks, 1) << "released elsewhere, or cancelled: no click";

    over->GetComponent<Button>()->interactable = false;
    Touch(centre, TouchPhase::Began);
    Touch(centre, TouchPhase::Ended);
    over->GetComponent<Button>()->interactable = true;
    over->transform()->SetLocalScale({0, 0, 1});
    Touch(centre, TouchPhase::Began);
    Touch(centre, TouchPhase::Ended);
    EXPECT_EQ(counter->clicks, 1) << "not interactable, then shrunk to nothing";
    EXPECT_EQ(counter->last, 7);

    over->transform()->SetLocalScale({1, 1, 1});
    over->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Input::state().mousePosition = centre;
    Input::state().mousePressedThisFrame = Input::state().mouseReleasedThisFrame = true;
    engine.RunFrames(1);
    Input::state().mousePressedThisFrame = Input::state().mouseReleasedThisFrame = false;
    EXPECT_EQ(counter->clicks, 1) << "a group that lets pointers through hands the click to what is below";
    EXPECT_EQ(counter->last, 7);
}

TEST_F(WidgetTest, DrawListIsInDrawingOrderInPixelsWithGroupAlphaAndFill) {
    Screen(720, 1280);
    canvas->GetComponent<Canvas>()->Refresh();
    GameObject* panel = Widget("Panel", {300, 200}, {0, 0}, {0.5f, 0.5f});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* bar = Widget("Bar", {100, 20}, {0, 0}, {0.5f, 0.5f}, panel);
    auto* image = bar->GetComponent<Image>();
    image->type = ImageType::Filled;
    image->SetFillAmount(1.7f);
    Widget("Hidden", {10, 10}, {0, 0}, {0, 0})->SetActive(false);
    const auto list = BuildInterfaceDrawList();
    ASSERT_EQ(list.size(), 2u);
    const DrawRect& first = std::get<DrawRect>(list[0]);
    EXPECT_NEAR(first.corners[0].x, 360 - 100, 1e-3);
    EXPECT_NEAR(first.corners[2].y, 640 + 200.0f / 3, 1e-3);
    EXPECT_FLOAT_EQ(first.color.a, 0.5f);
    const DrawRect& second = std::get<DrawRect>(list[1]);
    EXPECT_FLOAT_EQ(second.fillAmount, 1) << "a fill is kept within 0..1";
}

TEST(AnimationCurveTest, EvaluatesBetweenKeysAndWrapsAfterTheLast) {
    AnimationCurve linear = AnimationCurve::Linear({{0, 0}, {1, 2}});
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 2);
    linear.postWrapMode = WrapMode::Loop;
    EXPECT_FLOAT_EQ(linear.Evaluate(1.25f), 0.5f);
    linear.postWrapMode = WrapMode::PingPong;
    EXPECT_FLOAT_EQ(linear.Evaluate(1.25f), 1.5f);
    AnimationCurve eased({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
    EXPECT_LT(eased.Evaluate(0.1f), 0.1f) << "flat tangents ease in";

    std::string error;
    AnimationCurve read;
    EXPECT_FALSE(
        FieldTraits<AnimationCurve>::Read(nlohmann::json::parse(R"({"keys": [[0, 0], [1]]})"), read, error));
    EXPECT_NE(error.find("keys[1]"), std::string::npos) << error;
}

TEST_F(WidgetTest, EverySpriteRecipeRasterisesAndABrokenOneNamesThePlace) {
    namespace fs = std::filesystem;
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(THRONG_ASSETS_DIR) / "UI")) {
        if (entry.path().extension() != ".sprite") continue;
        std::string name = fs::relative(entry.path(), THRONG_ASSETS_DIR).generic_string();
        name.resize(name.size() - 7);
        std::string error;
        const SpriteImage* sprite = SpriteLibrary::Load(name, error);
        ASSERT_TRUE(sprite) << error;
        EXPECT_EQ(sprite->rgba.size(), static_cast<size_t>(sprite->width * sprite->height * 4));
        ++count;
    }
    EXPECT_GE(count, 10);
    const SpriteImage* coin = SpriteLibrary::Find("UI/coin");
    ASSERT_TRUE(coin);
    const size_t centre = (static_cast<size_t>(coin->height / 2) * coin->width + coin->width / 2) * 4;
    EXPECT_EQ(coin->rgba[centre + 3], 255) << "opaque in the middle";
    EXPECT_EQ(coin->rgba[3], 0) << "clear in the corner";

    SpriteImage image;
    std::string error;
    EXPECT_FALSE(RasteriseSprite(
        nlohmann::json::parse(R"({"size": [8, 8], "shapes": [{"shape": "circle", "center": [4, 4]}]})"),
        image, error));
    EXPECT_EQ(error, "shapes[0]: field 'radius' is missing");
}

TEST_F(WidgetTest, BrowserOpensOnlyWebAddresses) {
    Browser& browser = Browser::Current();
    EXPECT_TRUE(browser.OpenURL("https://example.com/a"));
    EXPECT_FALSE(browser.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(browser.OpenURL("javascript:alert(1)"));
    EXPECT_FALSE(browser.OpenURL("http://"));
    EXPECT_EQ(browser.requests(), std::vector<std::string>{"https://example.com/a"});
    EXPECT_TRUE(log.ContainsSubstring("is not an http or https address"));
}

} // namespace
