// Losses on the real play scene: a "-N" where the members fell, placed in the picture from that
// point of the level; a loss near a pop showing adds to it, one apart gets its own; each rises and
// fades out once its losses stop. The crowd reports each loss with the member's place and the
// count it took away, hidden members included.
#include "game/ui/UIFixture.h"

#include "app/CurrentLevel.h"
#include "characters/RoleControl.h"
#include "crowd/CountBadge.h"
#include "crowd/PlayerGroupControl.h"
#include "platform/device/Input.h"
#include "platform/frame/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/widgets/RectTransform.h"
#include "ui/PlayUI.h"
#include "ui/feedback/LossPops.h"
#include "ui/feedback/PicturePoint.h"

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

std::vector<const LossPops::Pop*> Showing(const LossPops& pops) {
    std::vector<const LossPops::Pop*> showing;
    for (const LossPops::Pop& pop : pops.pops())
        if (pop.shownAt >= 0 && pop.label->gameObject()->activeSelf()) showing.push_back(&pop);
    return showing;
}

class LossPopsTest : public InterfaceTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadLevel(1));
        display = PlayUI::Current();
        ASSERT_TRUE(display && display->lossPops);
        pops = display->lossPops.get();
    }
    PlayUI* display = nullptr;
    LossPops* pops = nullptr;
};

TEST_F(LossPopsTest, AMinusShowsWhereTheMembersFellAndNearLossesAddUp) {
    const Vector3 trap{3, 0, 40};
    display->ShowLoss(trap, 2);
    display->ShowLoss(trap + Vector3(1, 0, 0), 1);
    display->ShowLoss({-6, 0, 10}, 1);
    engine.RunFrames(1);
    const auto showing = Showing(*pops);
    ASSERT_EQ(showing.size(), 2u);
    const LossPops::Pop &nearTrap = *showing[0], &apart = *showing[1];
    EXPECT_EQ(nearTrap.label->text, "-3") << "the second loss came near the first";
    EXPECT_EQ(apart.label->text, "-1");

    const Vector3 seen = PicturePoint(trap + Vector3(0, pops->aboveFeet, 0));
    const Vector3 at = nearTrap.label->transform()->position();
    EXPECT_NEAR(at.x, seen.x, 1) << "above the point where they fell";
    EXPECT_GE(at.y, seen.y - 1);
    EXPECT_LT(at.y, seen.y + pops->rise);

    engine.RunFrames(18); // 0.3 s
    EXPECT_GT(nearTrap.label->transform()->position().y, at.y + 10) << "rising";
    EXPECT_LT(apart.label->color.a, 1) << "fading once its losses stopped";
    display->ShowLoss(trap, 1); // a fight goes on where it started
    EXPECT_EQ(Showing(*pops).size(), 2u);
    EXPECT_EQ(nearTrap.label->text, "-4");
    engine.RunFrames(1);
    EXPECT_EQ(nearTrap.label->color.a, 1);

    engine.RunFrames(17); // 0.6 s after the first losses, 0.3 s after the last
    ASSERT_EQ(Showing(*pops).size(), 1u) << "the pop apart is gone";
    EXPECT_EQ(Showing(*pops)[0], &nearTrap);
    EXPECT_LT(nearTrap.label->color.a, 1);
    engine.RunFrames(20);
    EXPECT_TRUE(Showing(*pops).empty());
}

TEST_F(LossPopsTest, MoreLossesAtOnceThanLabelsTakeTheOldest) {
    // Seen from high above, losses 40 units apart are far apart in the picture.
    Transform* camera = GameObject::FindWithTag("MainCamera")->transform();
    camera->SetPosition({0, 300, 0});
    camera->SetRotation(Euler(90, 0, 0));
    for (int i = 0; i < pops->poolSize + 2; ++i)
        display->ShowLoss({-60.0f + 40 * (i % 4), 0, -40.0f + 40 * (i / 4)}, 1);
    EXPECT_EQ(Showing(*pops).size(), static_cast<size_t>(pops->poolSize));
    EXPECT_EQ(pops->transform()->childCount(), pops->poolSize) << "no label made during play";
}

TEST_F(LossPopsTest, TheCrowdReportsEachLossWithTheMembersPlaceAndWhatItTookAway) {
    PlayerGroupControl* crowd = CurrentLevel()->player.get();
    crowd->MultipleGroup(4);
    Seconds(1);
    ASSERT_GE(crowd->roleGroup.size(), 3u);
    RoleControl* member = crowd->roleGroup.back().get();
    const Vector3 place = member->transform()->position();
    crowd->ReduceMember(member);
    auto showing = Showing(*pops);
    ASSERT_EQ(showing.size(), 1u);
    EXPECT_EQ(showing[0]->label->text, "-1");
    EXPECT_EQ(showing[0]->at, place);

    // A shown member standing for hidden ones takes them along.
    RoleControl* standIn = crowd->roleGroup.front().get();
    crowd->currentHideRoles = 5;
    standIn->numRole = 3;
    crowd->ReduceMember(standIn);
    showing = Showing(*pops);
    ASSERT_EQ(showing.size(), 1u) << "near the first loss: added";
    EXPECT_EQ(showing[0]->label->text, "-4");
}

TEST_F(LossPopsTest, APopStepsAsideRatherThanCoverTheCountBadge) {
    PlayerGroupControl* crowd = CurrentLevel()->player.get();
    crowd->GameStart(); // the badge shows from the start of the run
    engine.RunFrames(2);
    const CountBadge* badge = crowd->gameObject()->GetComponentInChildren<CountBadge>();
    ASSERT_TRUE(badge);
    const Vector3 lead = crowd->role->transform()->position();
    display->ShowLoss(lead, 1);
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    int aside = 0;
    for (int frame = 0; frame < 30 && !Showing(*pops).empty(); ++frame) {
        const LossPops::Pop& pop = *Showing(*pops)[0];
        const auto corners = pop.label->GetComponent<RectTransform>()->WorldCorners();
        const CountBadge::Box label{corners[0].x / width, 1 - corners[2].y / height, corners[2].x / width,
                                    1 - corners[0].y / height};
        EXPECT_FALSE(label.Meets(badge->BadgeOnPicture(CountBadge::PictureView()))) << "frame " << frame;
        const float x = pop.label->transform()->position().x;
        if (std::abs(x - PicturePoint(lead).x) > 1) ++aside;
        engine.RunFrames(1);
    }
    EXPECT_GT(aside, 0) << "the pop rose into the badge's place and moved aside";
}

} // namespace
