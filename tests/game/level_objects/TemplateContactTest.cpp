// Each template's volumes as the characters see them: the right tag on a volume a member can touch.
#include "game/level_objects/LevelObjectFixture.h"
#include "support/CaseName.h"

using namespace platform;
using namespace characters_test;

namespace level_objects_test {
namespace {

struct TemplateCase {
    const char* name;
    const char* templateName;
    const char* volume; // path below the template's root; "" for the root
    bool lead;
    std::vector<std::string> calls; // on the member's crowd
    bool dies;
};

class TemplateContactTest : public LevelObjectTest, public testing::WithParamInterface<TemplateCase> {};

TEST_P(TemplateContactTest, AMemberOnTheVolumeGetsWhatItsTagPromises) {
    const TemplateCase& c = GetParam();
    GameObject* object = Place(c.templateName, {0, 0, 30});
    Transform* volume = *c.volume ? object->transform()->Find(c.volume) : object->transform();
    ASSERT_TRUE(volume);
    RecordingCrowd* crowd = Crowd("Crowd");
    RoleControl* member = MemberAt("M", crowd, *volume, c.lead);
    engine.RunFrames(3);
    EXPECT_EQ(crowd->calls, c.calls);
    EXPECT_EQ(member->isDie, c.dies);
}

const std::vector<std::string> kKilled{"Shake", "ReduceMember M"};

INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateContactTest,
    testing::Values(
        TemplateCase{"SpeedPadLead", "SpeedPad", "", true, {"AddSpeedBuff 3.000000 0.500000"}, false},
        TemplateCase{"SpeedPadFollower", "SpeedPad", "", false, {}, false},
        TemplateCase{"SpikeTip", "Spike", "Spike0/Tip", false, kKilled, true},
        TemplateCase{"SpringHead", "Spring", "Head", false, kKilled, true},
        TemplateCase{"Rock", "Rock", "KillVolume", false, kKilled, true},
        // The cylinder's roller only kills while it sweeps the floor: CylinderTest meets it there.
        TemplateCase{"GearWheel", "Gear", "Wheel", false, kKilled, true}),
    testing_support::CaseName());

} // namespace
} // namespace level_objects_test
