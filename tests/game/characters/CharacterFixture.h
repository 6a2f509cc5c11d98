// Characters from the real template and the real pool, in a small scene with real physics, owned by
// crowds that record every call the characters make on them.
#pragma once

#include "characters/CharacterComponents.h"
#include "characters/RoleControl.h"
#include "flow/FlowComponents.h"
#include "kit/GroupControlBase.h"
#include "kit/LevelPieces.h"
#include "kit/ObjectPoolManager.h"
#include "kit/RolePool.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Shapes.h"
#include "platform/scene/Prefab.h"
#include "support/EngineFixture.h"

#include <cstdio>
#include <string>
#include <vector>

namespace characters_test {

inline std::string Text(const platform::Vector3& v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%g,%g,%g)", v.x, v.y, v.z);
    return buffer;
}

inline std::string NameOf(const platform::Component* c) {
    return c ? c->gameObject()->name() : "none";
}

// Records every call as one line; a member it is given becomes its child, as with a real crowd.
class RecordingCrowd : public GroupControlBase {
public:
    std::vector<std::string> calls;
    platform::Ref<RoleControl> nextEnemy;
    float centerY = 0;

    void AddNewMember(RoleControl* member, bool isInit) override {
        calls.push_back("AddNewMember " + NameOf(member) + (isInit ? " init" : ""));
        if (member) member->SetParent(this);
    }
    void GroupJoin(GroupControlBase* group) override { calls.push_back("GroupJoin " + NameOf(group)); }
    void ReduceMember(RoleControl* member) override { calls.push_back("ReduceMember " + NameOf(member)); }
    void Shake() override { calls.push_back("Shake"); }
    RoleControl* GetRandomEnermy() override {
        calls.push_back("GetRandomEnermy");
        return nextEnemy.get();
    }
    void MultipleGroup(int times) override { calls.push_back("MultipleGroup " + std::to_string(times)); }
    int GetGroupCount() override { return 0; }
    void StartFight() override { calls.push_back("StartFight"); }
    void AddSpeedBuff(float duration, float mul) override {
        calls.push_back("AddSpeedBuff " + std::to_string(duration) + " " + std::to_string(mul));
    }
    void GroupGainEquipment() override { calls.push_back("GroupGainEquipment"); }
    void RotateDiretion(platform::Vector3 startPos, platform::Vector3 endPos, platform::Vector3 centerPos,
                        float angle) override {
        calls.push_back("RotateDiretion " + Text(startPos) + " " + Text(endPos) + " " + Text(centerPos) +
                        " " + std::to_string(static_cast<int>(angle)));
    }
    float LimitCenterY() override { return centerY; }
};

// The boss as far as its chargers need it.
class TestBoss : public BossTarget {
public:
    struct Hit {
        float damage;
        bool chargerDead;
        float chargerDistanceXZ;
    };
    std::vector<Hit> hits;
    platform::Ref<RoleControl> watched; // the charger whose state each hit notes

    void Harm(float damage) override;
};

class CharacterTest : public testing_support::EngineTest {
protected:
    CharacterTest();

    RecordingCrowd* Crowd(const std::string& name, platform::Transform* under = nullptr);
    // A character from the pool, joined to `crowd` on `side` (attack 2), or left neutral with no crowd.
    RoleControl* Spawn(const std::string& name, RecordingCrowd* crowd, RoleType side,
                       platform::Vector3 at = {0, 0, 0});
    // A static trigger box tagged `tag`.
    platform::GameObject* Volume(const std::string& name, const std::string& tag, platform::Vector3 at,
                                 platform::Transform* under = nullptr);
    platform::GameObject* Item(RoleControl& role, const std::string& name);
    void Arm(RoleControl& role, const std::string& itemName);
    void Seconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    RolePool* pool = nullptr;
    std::shared_ptr<const platform::Prefab> dieFxTemplate;
};

} // namespace characters_test
