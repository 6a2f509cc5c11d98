// The spike trap from its template: the first player member on the button drops the hanging spikes
// once, and they land on the track and kill whoever is beneath.
#include "game/level_objects/LevelObjectFixture.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"

#include <string>
#include <vector>

using namespace platform;
using namespace characters_test;

namespace level_objects_test {
namespace {

// Places the trap, puts an enemy or crowd members on its button and reads the outcome from
// animator states and from isDie. SetUp gives the trap one frame before each test body begins. The
// first test checks who can press the button and how often, the second where the spikes end up and
// whom they kill.
class SpikeTrapTest : public LevelObjectTest {
protected:
    void SetUp() override {
        trap = Place("TrapButton", {0, 0, 20});
        button = trap->transform()->Find("Button")->gameObject();
        engine.RunFrames(1);
    }
    std::vector<std::string> SpikeStates() const {
        std::vector<std::string> states;
        for (Animator* spike :
             trap->transform()->Find("Spikes")->gameObject()->GetComponentsInChildren<Animator>())
            states.push_back(spike->currentState());
        return states;
    }

    GameObject* trap = nullptr;
    GameObject* button = nullptr;
    // Comparing whole lists also fixes the number of animators below "Spikes" at four.
    const std::vector<std::string> allUp{"Up", "Up", "Up", "Up"};
    const std::vector<std::string> allDown{"Down", "Down", "Down", "Down"};
};

TEST_F(SpikeTrapTest, TheFirstPlayerMemberOnTheButtonDropsTheTrapOnce) {
    Spawn("Enemy", Crowd("Enemies"), RoleType::Enermy, button->transform()->position());
    engine.RunFrames(3);
    EXPECT_EQ(SpikeStates(), allUp) << "only player members press it";

    RecordingCrowd* crowd = Crowd("Crowd");
    MemberAt("First", crowd, *button->transform())->transform()->Translate({1, 0, 0});
    engine.RunFrames(3);
    EXPECT_EQ(SpikeStates(), allDown);
    EXPECT_EQ(button->GetComponent<Animator>()->currentState(), "Pressed");
    EXPECT_FALSE(button->GetComponent<Collider>()->enabled());

    // Raised again by hand, because spikes still down from the first press would look the same
    // whether or not the second member set them off.
    for (Animator* spike :
         trap->transform()->Find("Spikes")->gameObject()->GetComponentsInChildren<Animator>())
        spike->Play("Up");
    MemberAt("Second", crowd, *button->transform())->transform()->Translate({-1, 0, 0});
    engine.RunFrames(3);
    EXPECT_EQ(SpikeStates(), allUp) << "the button works once";
    EXPECT_FALSE(log.ContainsSubstring("has no transition on trigger"))
        << "every controller below the trap knows \"Down\"";
}

TEST_F(SpikeTrapTest, TheDroppedSpikesLandOnTheTrackAndKillWhoIsBeneath) {
    RecordingCrowd* crowd = Crowd("Crowd");
    Transform& tip = *trap->transform()->Find("Spikes/Spike1/Tip");
    RoleControl* beneath = MemberAt("Beneath", crowd, tip);
    // The member stands under the tip for 30 frames unharmed, so its later death can be put down
    // to the drop.
    engine.RunFrames(30);
    EXPECT_FALSE(beneath->isDie) << "the hanging spikes are out of reach";

    MemberAt("Presser", crowd, *button->transform());
    RunUntil(1.5f);
    // The track lies at height 0, which is where a landed tip must come to rest.
    EXPECT_NEAR(tip.position().y, 0, 1e-4);
    EXPECT_TRUE(beneath->isDie);
}

} // namespace
} // namespace level_objects_test
