// A member copying itself into its crowd: the copy pops up from below, its volume off and its smoke
// showing until it has risen.
#include "game/characters/CharacterFixture.h"

using namespace platform;
using namespace characters_test;

namespace {

class RoleMultiplyTest : public CharacterTest {};

TEST_F(RoleMultiplyTest, MultipleRoleAddsAPoppingUpCopyToTheCrowd) {
    RecordingCrowd* crowd = Crowd("Crowd");
    crowd->transform()->SetPosition({0, 0, 10});
    RoleControl* role = Spawn("A", crowd, RoleType::Player);
    engine.RunFrames(1);

    role->MultipleRole({1, 0, 2}, 0.5f);
    ASSERT_EQ(crowd->calls.size(), 1u);
    ASSERT_EQ(crowd->transform()->childCount(), 2);
    auto* copy = crowd->transform()->GetChild(1)->gameObject()->GetComponent<RoleControl>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(crowd->calls[0], "AddNewMember " + copy->gameObject()->name());
    EXPECT_FALSE(copy->isLead);
    const Vector3 local = copy->transform()->localPosition();
    EXPECT_NEAR(local.x, 1, 0.5f);
    EXPECT_NEAR(local.z, 2, 0.5f);
    engine.RunFrames(1);
    EXPECT_LT(copy->transform()->localPosition().y, 0) << "it rises from below";
    EXPECT_FALSE(copy->m_collider->enabled());
    EXPECT_TRUE(copy->smokeFx->activeSelf());
    Seconds(0.4f);
    EXPECT_TRUE(copy->m_collider->enabled());
    Seconds(2);
    EXPECT_FALSE(copy->smokeFx->activeSelf());
}

} // namespace
