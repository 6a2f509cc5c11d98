// The figures' looks as the game's assets give them: every clip the controllers play has its motion,
// the motions that must hold do, characters wear their side's colour and draw each item they can
// carry while it is shown.
#include "game/characters/CharacterFixture.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/DrawList.h"
#include "platform/render/figure/CharacterModel.h"
#include "platform/render/figure/FigurePose.h"

using namespace platform;
using namespace characters_test;

namespace {

class FigureLooksTest : public CharacterTest {
protected:
    // The instances the character's figure draws now.
    DrawList Drawn(RoleControl& role) {
        const CharacterModel* model = role.GetComponentInChildren<CharacterModel>();
        EXPECT_TRUE(model && model->figure) << "the character template draws a figure";
        DrawList list;
        if (model) model->Draw(model->transform()->localToWorldMatrix(), list);
        return list;
    }
    static Color BodyColour(const DrawList& list) { return list.buckets().at(0).instances.at(0).color; }
};

// A limb's far end (local y = -1 of its capsule) or a part's middle, in figure space.
Vector3 Point(const FigureDescription& f, const FigurePose& pose, const char* part, float y) {
    return Vector3(pose.parts[static_cast<size_t>(f.FindPart(part))] * Vector4(0, y, 0, 1));
}

TEST_F(FigureLooksTest, EveryClipOfTheControllersPlaysAMotionOfItsFigure) {
    for (const auto& [figurePath, controllerPath] :
         {std::pair{"Figures/Role", "Animation/Role.controller"},
          std::pair{"Figures/Boss", "Animation/Boss.controller"}}) {
        const auto figure = Resources::LoadFigure(figurePath);
        const auto controller = Resources::LoadAnimatorController(controllerPath);
        ASSERT_TRUE(figure && controller);
        for (const AnimatorState& state : controller->states) {
            const bool named = std::any_of(figure->clips.begin(), figure->clips.end(),
                                           [&](const auto& clip) { return clip.first == state.clip; });
            EXPECT_TRUE(named) << figurePath << " has no motion for " << state.clip << ": it would stand";
        }
    }
}

TEST_F(FigureLooksTest, RunningStridesAlternateAndTheBossStaysDownOnceDead) {
    const auto role = Resources::LoadFigure("Figures/Role");
    ASSERT_TRUE(role);
    const int run = role->MotionForClip("Role_Run");
    auto foot = [&](float t, const char* leg) { return Point(*role, PoseFigure(*role, run, t), leg, -1); };
    // A quarter into the cycle the left leg is forward, at three quarters the right one.
    EXPECT_GT(foot(0.25f, "LegLeft").z, 0.1f);
    EXPECT_LT(foot(0.25f, "LegRight").z, -0.1f);
    EXPECT_LT(foot(0.75f, "LegLeft").z, -0.1f);
    EXPECT_GT(foot(0.75f, "LegRight").z, 0.1f);

    const auto boss = Resources::LoadFigure("Figures/Boss");
    ASSERT_TRUE(boss);
    const int die = boss->MotionForClip("Boss_Die");
    auto head = [&](float t) { return Point(*boss, PoseFigure(*boss, die, t), "Head", 0).y; };
    EXPECT_GT(head(0), 0.8f);
    EXPECT_LT(head(1), 0.3f);
    EXPECT_NEAR(head(1.5f), head(1), 1e-5f) << "held, not replayed";
}

TEST_F(FigureLooksTest, CharactersWearTheirSidesColourAndDrawEachItemWhileItIsShown) {
    RoleControl* neutral = Spawn("Neutral", nullptr, RoleType::None);
    RoleControl* player = Spawn("Player", Crowd("Crowd"), RoleType::Player);
    RoleControl* enemy = Spawn("Enemy", Crowd("Horde"), RoleType::Enermy);
    engine.RunFrames(1); // their start-up puts the items away
    const Color grey = BodyColour(Drawn(*neutral)), blue = BodyColour(Drawn(*player)),
                red = BodyColour(Drawn(*enemy));
    EXPECT_NEAR(grey.r, grey.b, 0.1f);
    EXPECT_GT(blue.b, blue.r + 0.3f);
    EXPECT_GT(red.r, red.b + 0.3f);

    std::vector<Ref<GameObject>> items = player->EquipmentList;
    items.push_back(player->wear);
    const size_t bare = Drawn(*player).instanceCount();
    for (const Ref<GameObject>& item : items) {
        ASSERT_TRUE(item);
        item->SetActive(true);
        EXPECT_GT(Drawn(*player).instanceCount(), bare) << item->name() << " is drawn while shown";
        item->SetActive(false);
        EXPECT_EQ(Drawn(*player).instanceCount(), bare) << item->name() << " is not drawn while hidden";
    }
}

} // namespace
