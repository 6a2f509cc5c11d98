/*
 * Builds the crowd sandbox before each test, keeps pointers to its parts for the test body and
 * runs one first frame, while joining and growing are passed on to shared helpers.
 */
#include "game/crowd/CrowdFixture.h"

#include "app/CrowdSandbox.h"
#include "app/GameComponents.h"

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
    return JoinFromPool(*crowd, local);
}

void CrowdTest::GrowTo(int count) {
    GrowInFormation(*crowd, count);
}

} // namespace crowd_test
