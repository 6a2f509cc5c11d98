// Losses on the real play scene: a "-N" where the members fell, placed in the picture from that
// point of the level; losses close in place and time add up, others get their own pop; each rises,
// fades and is gone after its time. The crowd reports each loss with the member's place and the
// count it took away, hidden members included.
#include "game/ui/UIFixture.h"

#include "app/CurrentLevel.h"
#include "characters/RoleControl.h"
#include "crowd/PlayerGroupControl.h"
#include "platform/frame/Engine.h"
#include "platform/object/GameObject.h"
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
    EXPECT_EQ(showing[0]->label->text, "-3") << "the second loss came at once and near";
    EXPECT_EQ(showing[1]->label->text, "-1");

    const Vector3 seen = PicturePoint(trap + Vector3(0, pops->aboveFeet, 0));
    const Vector3 at = showing[0]->label->transform()->position();
    EXPECT_NEAR(at.x, seen.x, 1) << "above the point where they fell";
    EXPECT_GE(at.y, seen.y - 1);
    EXPECT_LT(at.y, seen.y + pops->rise);

    engine.RunFrames(18);
    EXPECT_GT(showing[0]->label->transform()->position().y, at.y + 10) << "rising";
    EXPECT_LT(showing[0]->label->color.a, 1) << "fading";
    display->ShowLoss(trap, 1);
    EXPECT_EQ(Showing(*pops).size(), 3u) << "too late to add to the first";
    engine.RunFrames(30);
    EXPECT_EQ(Showing(*pops).size(), 1u) << "the first two gone after their rise";
}

TEST_F(LossPopsTest, MoreLossesAtOnceThanLabelsTakeTheOldest) {
    for (int i = 0; i < pops->poolSize + 2; ++i)
        display->ShowLoss({-8.0f + 3 * i, 0, 20.0f + 5 * i}, 1);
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
    ASSERT_EQ(showing.size(), 1u) << "near the first loss and at once: added";
    EXPECT_EQ(showing[0]->label->text, "-4");
}

} // namespace
