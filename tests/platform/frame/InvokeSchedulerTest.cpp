// Operations scheduled by name on the game clock: they fire on hidden objects, end with their
// component and can be cancelled by name.
#include "platform/frame/InvokeScheduler.h"
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class Runner : public Component {
public:
    int fired = 0;
    void Fire() { ++fired; }
};

class InvokeSchedulerTest : public testing_support::EngineTest {
protected:
    Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
};

TEST_F(InvokeSchedulerTest, ScheduledOperationFiresOnHiddenObjectAndNotAfterDestroy) {
    runner->Invoke(&Runner::Fire, 0.5f, "Fire");
    runner->gameObject()->SetActive(false);
    EXPECT_TRUE(runner->IsInvoking("Fire"));
    engine.RunFrames(29);
    EXPECT_EQ(runner->fired, 0);
    engine.RunFrames(1);
    EXPECT_EQ(runner->fired, 1) << "fires at frame 30 even though the object is hidden";

    runner->Invoke(&Runner::Fire, 0.1f, "Fire");
    Destroy(runner->gameObject());
    engine.RunFrames(20); // the runner is gone: nothing may call it
    EXPECT_EQ(engine.invokes().pendingCount(), 0u);
}

TEST_F(InvokeSchedulerTest, CancelInvokeByName) {
    runner->Invoke(&Runner::Fire, 0.1f, "A");
    runner->Invoke(&Runner::Fire, 0.1f, "B");
    runner->CancelInvoke("A");
    engine.RunFrames(10);
    EXPECT_EQ(runner->fired, 1);
    EXPECT_FALSE(runner->IsInvoking("B"));
}

} // namespace
