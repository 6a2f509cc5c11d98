// The first level rendered offscreen at 1080x1920, as `throng --screenshot` does: the track, the
// crowd and the door labels are looked for where the frame's own camera matrices project them,
// by sampling colours (no golden image: the picture may change, its content must not).
#include "app/Autoplay.h"
#include "app/GameComponents.h"
#include "characters/RoleControl.h"
#include "crowd/PlayerGroupControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "level_objects/Mutiple.h"
#include "platform/object/GameObject.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/GlWindow.h"
#include "platform/render/InterfaceRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/draw/DrawList.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cstdlib>

using namespace platform;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

struct Rgb {
    int r, g, b;
};

class ScreenshotTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterGameComponents();
        std::string error;
        window = GlWindow::Open({"test", 64, 64, false, false}, error);
        renderer = window ? SceneRenderer::Create(engine.options().assetsDir, error) : nullptr;
        ASSERT_TRUE(renderer) << error;
        Input::state().screenWidth = kWidth;
        Input::state().screenHeight = kHeight;
    }

    void Shoot(bool withInterface = false) {
        OffscreenTarget target(kWidth, kHeight);
        ASSERT_TRUE(target.complete());
        renderer->RenderFrame(kWidth, kHeight);
        if (withInterface) {
            std::string error;
            auto pass = InterfaceRenderer::Create(error);
            ASSERT_TRUE(pass) << error;
            InterfaceDrawList list;
            pass->Render(list.Build(), kWidth, kHeight);
        }
        pixels = target.ReadPixels();
    }
    // The share of the pixels inside a control's rectangle (inset by a tenth) that pass `test`.
    double ShareInside(const char* path, bool (*test)(Rgb)) const {
        GameObject* object = GameObject::Find(path);
        const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
        if (!rect) {
            ADD_FAILURE() << "no control " << path;
            return 0;
        }
        const auto corners = rect->WorldCorners(); // pixels, origin at the lower left
        const Vector2 low = corners[0], high = corners[2], inset = (high - low) * 0.1f;
        int inside = 0, passing = 0;
        for (int y = static_cast<int>(low.y + inset.y); y < static_cast<int>(high.y - inset.y); ++y)
            for (int x = static_cast<int>(low.x + inset.x); x < static_cast<int>(high.x - inset.x); ++x) {
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4;
                ++inside;
                if (test({pixels[i], pixels[i + 1], pixels[i + 2]})) ++passing;
            }
        return inside ? static_cast<double>(passing) / inside : 0;
    }
    // The pixel where a world point lands, or nothing when it is off screen.
    std::optional<Rgb> At(const Vector3& world) const {
        const Vector3 s = renderer->camera().WorldToScreen(world, kWidth, kHeight);
        const int x = static_cast<int>(s.x), y = kHeight - 1 - static_cast<int>(s.y); // rows top first
        if (s.z <= 0 || x < 0 || y < 0 || x >= kWidth || y >= kHeight) return std::nullopt;
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
        return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Pixels within `radius` of a world point's place that pass `test`.
    int CountAround(const Vector3& world, int radius, bool (*test)(Rgb)) const {
        const Vector3 s = renderer->camera().WorldToScreen(world, kWidth, kHeight);
        int n = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = static_cast<int>(s.x) + dx, y = kHeight - 1 - static_cast<int>(s.y) + dy;
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
                if (test({pixels[i], pixels[i + 1], pixels[i + 2]})) ++n;
            }
        return n;
    }

    std::unique_ptr<GlWindow> window;
    std::unique_ptr<SceneRenderer> renderer;
    std::vector<uint8_t> pixels;
};

bool Sky(Rgb c) {
    return c.b > 200 && c.b - c.r > 60;
}
bool GrassGreen(Rgb c) {
    return c.g - c.r > 40 && c.g - c.b > 40;
}
bool TrackFloor(Rgb c) {
    return !Sky(c) && c.r > 150 && c.g > 150 && c.b > 170 && c.b - c.r < 60;
}
bool PlayerBlue(Rgb c) {
    return c.b - c.r > 70 && c.b > 120;
}
bool Ink(Rgb c) {
    return c.r < 70 && c.g < 70 && c.b < 80;
} // the labels' outline
bool White(Rgb c) {
    return c.r > 225 && c.g > 225 && c.b > 225;
}
bool ButtonGreen(Rgb c) {
    return c.g > 150 && c.g - c.r > 80 && c.g - c.b > 50;
}
bool CoinGold(Rgb c) {
    return c.r > 200 && c.g > 150 && c.b < 140 && c.r - c.b > 100;
}

TEST_F(ScreenshotTest, FirstLevelShowsTrackCrowdAndDoorLabelsWhereTheCameraPutsThem) {
    G::dc().Load();
    ASSERT_TRUE(G::dc().hasConfig());
    SceneManager::LoadScene("Prepare");
    engine.Step(engine.options().frameTime);
    Autoplay(engine).PlayToResult(1.5);
    PlayerGroupControl* crowd =
        GameManager::instance() ? GameManager::instance()->playerGroup.get() : nullptr;
    ASSERT_TRUE(crowd && crowd->role);
    Shoot();

    const Vector3 lead = crowd->role->transform()->position();
    // The floor ahead at the edges of the track, clear of the crowd; the first theme's grass beside
    // the track.
    for (const float x : {-6.5f, 6.5f}) {
        const auto floor = At({x, 0, lead.z + 6});
        ASSERT_TRUE(floor);
        EXPECT_TRUE(TrackFloor(*floor))
            << "track at x " << x << ": " << floor->r << "," << floor->g << "," << floor->b;
    }
    // Off the track on the side away from the crowd, where nothing stands.
    const auto beside = At({lead.x > 0 ? lead.x - 14 : lead.x + 14, 0, lead.z + 30});
    ASSERT_TRUE(beside);
    EXPECT_TRUE(GrassGreen(*beside)) << beside->r << "," << beside->g << "," << beside->b;

    // Every member's body is the player's blue where it stands, unless a nearer member stands in
    // front of it (the camera looks down the track from behind the crowd).
    std::vector<Vector3> places;
    for (RoleControl* member : crowd->gameObject()->GetComponentsInChildren<RoleControl>())
        places.push_back(member->transform()->position());
    int members = 0, blue = 0;
    for (const Vector3& p : places) {
        const bool covered = std::any_of(places.begin(), places.end(), [&p](const Vector3& q) {
            return q.z < p.z - 0.3f && std::abs(q.x - p.x) < 0.9f;
        });
        if (covered) continue;
        ++members;
        if (CountAround(p + Vector3(0, 0.55f, 0), 6, PlayerBlue) >= 20) ++blue;
    }
    ASSERT_GT(members, 0);
    EXPECT_GE(blue * 10, members * 8) << blue << " of " << members << " members drawn blue";

    // The doors ahead are still armed and show their factor: white text with a dark outline.
    int labels = 0;
    for (GameObject* door : GameObject::FindGameObjectsWithTag("Multiple")) {
        const TextMesh* text = door->GetComponentInChildren<TextMesh>();
        if (!text || text->text.empty() || door->transform()->position().z < lead.z) continue;
        ++labels;
        const Vector3 at = text->transform()->position();
        SCOPED_TRACE(text->text);
        EXPECT_GT(CountAround(at, 40, Ink), 30);
        EXPECT_GT(CountAround(at, 40, White), 30);
        // Beside the label, in the sky or on the door, there is no ink.
        EXPECT_EQ(CountAround(at + Vector3(0, 3, 0), 20, Ink), 0);
    }
    EXPECT_EQ(labels, 2) << "both doors of the first pair are ahead";
    EXPECT_LE(renderer->drawCalls(), 20);

    // Translucent doors, shadows and labels blend over the picture without making it see-through.
    size_t seeThrough = 0;
    for (size_t i = 3; i < pixels.size(); i += 4)
        seeThrough += pixels[i] != 255;
    EXPECT_EQ(seeThrough, 0u) << "pixels whose alpha is not opaque";
}

// Before the start control is pressed: the interface pass draws the start button and the coin
// balance over the track, where their rectangles lay them out.
TEST_F(ScreenshotTest, StartScreenShowsTheStartButtonAndCoinBalanceWhereTheirRectanglesAre) {
    G::dc().Load();
    ASSERT_TRUE(G::dc().hasConfig());
    SceneManager::LoadScene("Prepare");
    for (int i = 0; i < 600 && !(GameManager::instance() && GameManager::instance()->playerGroup); ++i)
        engine.Step(engine.options().frameTime);
    for (int i = 0; i < 20; ++i)
        engine.Step(engine.options().frameTime);
    ASSERT_TRUE(GameManager::instance());
    ASSERT_EQ(GameManager::instance()->gp, GamePhase::Prepare);
    Shoot(true);
    EXPECT_GT(ShareInside("Canvas/PlayUI/StartButton", ButtonGreen), 0.5);
    EXPECT_GT(ShareInside("Canvas/PlayUI/Coin/MoneyIcon", CoinGold), 0.4);
    // Without the pass, neither shows: the colours come from the interface, not the scene.
    Shoot(false);
    EXPECT_LT(ShareInside("Canvas/PlayUI/StartButton", ButtonGreen), 0.05);
    EXPECT_LT(ShareInside("Canvas/PlayUI/Coin/MoneyIcon", CoinGold), 0.05);
}

} // namespace
