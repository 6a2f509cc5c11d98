// The shop scene through real taps: the grid's states, the toast when the coins fall short, the
// preview and the play scene's crowd dressed in the worn look, enemies in their own colour.
#include "game/ui/UIFixture.h"

#include "characters/RoleControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "data/LookCatalog.h"
#include "game/services/AudioPlayer.h"
#include "platform/device/Input.h"
#include "platform/object/GameObject.h"
#include "platform/render/figure/CharacterModel.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/draw/DrawList.h"

#include <algorithm>
#include <array>

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

// Each test opens the shop through OpenShop and then reads labels and visibility back by scene
// path, so renaming an object in the layout breaks these tests.
class ShopTest : public InterfaceTest {
protected:
    // The data is prepared and saved before the scene loads. AddMoney adds to the balance, so the
    // amounts the tests expect hold only when that balance starts at zero.
    void OpenShop(int money) {
        G::dc().items = {};
        G::dc().AddMoney(money);
        G::dc().Save();
        SceneManager::LoadScene("ShopScene");
        engine.RunFrames(2);
    }
    static std::string Cell(const std::string& id) { return "Canvas/Panel/Grid/" + id; }
    // A missing object gives false just like a hidden one, and an inactive parent hides its
    // children here too.
    bool Shown(const std::string& path) const {
        const GameObject* object = Object(path);
        return object && object->activeInHierarchy();
    }
    // The id must be in the current catalogue, because the result of Find is dereferenced without
    // a check.
    const CrowdLook& Look(const std::string& id) const { return *LookCatalog::Current()->Find(id); }
};

TEST_F(ShopTest, BuyingWearsTheLookAndTheShopShowsItAfterAReload) {
    OpenShop(100);
    EXPECT_FALSE(log.ContainsSubstring("Button '")) << "every binding of the layout parses";
    EXPECT_EQ(TextOf("Canvas/Coins/Amount"), "100");
    EXPECT_EQ(TextOf(Cell("classic") + "/State"), "WEARING");
    EXPECT_TRUE(Shown(Cell("mint") + "/Lock"));
    EXPECT_EQ(TextOf(Cell("mint") + "/Price/Amount"), "60");

    Tap(Cell("mint"));
    // One tap both buys and wears: 100 coins less the price of 60 leaves 40.
    EXPECT_EQ(G::dc().GetMoney(), 40);
    EXPECT_EQ(TextOf("Canvas/Coins/Amount"), "40");
    EXPECT_EQ(TextOf(Cell("mint") + "/State"), "WEARING");
    EXPECT_FALSE(Shown(Cell("mint") + "/Lock"));
    EXPECT_TRUE(Shown(Cell("mint") + "/Frame"));
    EXPECT_EQ(TextOf(Cell("classic") + "/State"), "OWNED");
    const CharacterModel* preview = Object("Preview/Figure1")->GetComponent<CharacterModel>();
    EXPECT_FALSE(preview->useLayerColor);
    EXPECT_EQ(preview->BodyColor(), Look("mint").color);

    // Loading the scene again builds its widgets anew, so the state shown now has to come from the
    // stored data. The preview pointer belongs to the earlier scene and must not be used below.
    SceneManager::LoadScene("ShopScene");
    engine.RunFrames(2);
    EXPECT_EQ(TextOf(Cell("mint") + "/State"), "WEARING");
    EXPECT_EQ(TextOf("Canvas/Coins/Amount"), "40");
}

TEST_F(ShopTest, TooFewCoinsShowTheToastAndSpendNothing) {
    OpenShop(10);
    // The player has to exist before the tap for the sound to be counted.
    testing_support::MakeAudioPlayer();
    Tap(Cell("crown"));
    EXPECT_EQ(testing_support::Played("Audio/tap"), 1);
    EXPECT_EQ(G::dc().GetMoney(), 10);
    EXPECT_TRUE(Shown(Cell("crown") + "/Lock"));
    ASSERT_TRUE(Shown("Canvas/Toast"));
    EXPECT_EQ(TextOf("Canvas/Toast/Text"), "Not enough money :(");
    EXPECT_EQ(TextOf(Cell("classic") + "/State"), "WEARING");
}

TEST_F(ShopTest, TheHatIsShownOnTheCrowdAndNotOnEnemiesInThePlayScene) {
    OpenShop(600);
    Tap(Cell("crown"));
    // The crown costs 500, so 600 becomes 100. The test stops here if the purchase failed, since
    // everything below depends on the crown being worn.
    ASSERT_EQ(G::dc().GetMoney(), 100);
    const GameObject* crown = Object("Preview/Figure1/Crown");
    ASSERT_TRUE(crown);
    EXPECT_TRUE(crown->activeSelf());
    EXPECT_FALSE(Object("Preview/Figure1/Cap")->activeSelf());

    // Leaves the shop for the play scene, so the crown pointer is not used after this.
    Tap("Canvas/BackBtn");
    engine.RunFrames(3);
    int players = 0, enemies = 0;
    std::vector<RoleControl*> roles;
    for (const auto& root : SceneManager::GetActiveScene().roots)
        for (RoleControl* role : root->GetComponentsInChildren<RoleControl>())
            roles.push_back(role);
    for (RoleControl* role : roles) {
        const CharacterModel* model = role->body->GetComponent<CharacterModel>();
        // Index 2 has to stay the crown's place in lookItems, or both branches check the wrong
        // item.
        const bool wearsCrown = role->lookItems[2]->activeSelf();
        if (role->roleType == RoleType::Player) {
            ++players;
            EXPECT_EQ(model->BodyColor(), Look("crown").color);
            EXPECT_TRUE(wearsCrown);
        } else {
            // Neutral roles reach this branch as well, but the comparison adds 1 only for an
            // enemy.
            enemies += role->roleType == RoleType::Enermy;
            EXPECT_TRUE(model->useLayerColor) << "enemies and neutrals keep their side's colour";
            EXPECT_FALSE(wearsCrown);
        }
    }
    // Without these two checks the loop would pass on a scene that has no roles at all.
    EXPECT_GT(players, 0);
    EXPECT_GT(enemies, 0);
}

// The screen rectangle of a laid-out widget: left, bottom, right, top.
std::array<float, 4> BoxOf(const GameObject& object) {
    // The box starts inside out, so the first corner replaces all four sides: a corner at (10, 20)
    // gives {10, 20, 10, 20}.
    std::array<float, 4> box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vector2& c : object.GetComponent<RectTransform>()->WorldCorners())
        box = {std::min(box[0], c.x), std::min(box[1], c.y), std::max(box[2], c.x), std::max(box[3], c.y)};
    return box;
}

bool Apart(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    // Boxes that only touch count as apart: a right side at 100 and a left side at 100 do not
    // overlap.
    return a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
}

TEST_F(ShopTest, AResizeLaysTheGridOutAgainInsideTheScreenWithTheCellsApart) {
    OpenShop(0);
    const std::vector<CrowdLook>& looks = LookCatalog::Current()->looks;
    for (auto [w, h] : {std::pair{540, 960}, std::pair{960, 540}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Input::state().screenWidth = w;
        Input::state().screenHeight = h;
        InterfaceDrawList().Build(); // drawing follows the screen's size
        std::vector<std::pair<std::string, std::array<float, 4>>> boxes;
        // These three go in first, which is why an index of 3 or more below means a grid cell.
        for (const char* path : {"Canvas/Title", "Canvas/Coins", "Canvas/BackBtn"})
            boxes.emplace_back(path, BoxOf(*Object(path)));
        for (const CrowdLook& look : looks)
            boxes.emplace_back(look.id, BoxOf(*Object(Cell(look.id))));
        for (size_t i = 0; i < boxes.size(); ++i) {
            const auto& [name, box] = boxes[i];
            // Half a pixel of slack on each side absorbs rounding in the layout.
            EXPECT_GE(box[0], -0.5f) << name;
            EXPECT_GE(box[1], -0.5f) << name;
            EXPECT_LE(box[2], w + 0.5f) << name;
            EXPECT_LE(box[3], h + 0.5f) << name;
            if (i >= 3) {
                // The least height follows the screen: above 48 pixels at 960 high and above 27 at
                // 540.
                EXPECT_GT(box[3] - box[1], h * 0.05f) << name << " is big enough to tap";
            }
            // Starting at i + 1 compares each pair once, cells against the title, coins and back
            // button included.
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_TRUE(Apart(box, boxes[j].second)) << name << " overlaps " << boxes[j].first;
        }
    }
}

} // namespace
