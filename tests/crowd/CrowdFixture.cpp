/*
 * Builds the crowd sandbox for the crowd tests and keeps its camera, manager, level and crowd for
 * them. Members come from the object pool through Join, which GrowTo repeats until the crowd is
 * large enough.
 */
#include "crowd/CrowdFixture.h"

#include "app/CrowdSandbox.h"
#include "app/GameComponents.h"
#include "data/G.h"
#include "flow/ObjectPoolManager.h"

using namespace platform;

namespace crowd_test {

CrowdTest::CrowdTest() {
    RegisterGameComponents();
    const CrowdSandbox sandbox = CrowdSandbox::Build();
    EXPECT_TRUE(sandbox.crowd) << "the crowd sandbox did not build";
    camera = sandbox.camera;
    manager = sandbox.manager;
    level = sandbox.level;
    crowd = sandbox.crowd;
    Frames(1);
}

RoleControl* CrowdTest::Join(Vector3 local) {
    GameObject* o = ObjectPoolManager::instance().GetGameObject(std::string(G::ROLEPOOL), Vec3::zero, Vec3::zero, 0);
    auto* member = o->GetComponent<RoleControl>();
    crowd->AddNewMember(member, true);
    member->transform()->SetLocalPosition(local);
    return member;
}

void CrowdTest::GrowTo(int count) {
    // Asks the crowd for its count each round, so a crowd already at or above count gains nobody.
    while (crowd->GetGroupCount() < count)
        Join(crowd->RandomRaduisPosition(crowd->range->localPosition(), 0.8f, 5, crowd->angleCount, true));
}

} // namespace crowd_test
