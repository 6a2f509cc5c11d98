/*
 * Builds the scene the character tests share. The constructor registers the component types and
 * fills the "RolePool" pool from the role prefab, and Spawn later draws from that pool by the same
 * name. A spawned character can be tied to a recording crowd, met by the trigger boxes from
 * Volume, and given an item from under its Model node by Arm.
 */
#include "game/characters/CharacterFixture.h"

#include "data/G.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/RenderComponents.h"

using namespace platform;

namespace characters_test {

void TestBoss::Harm(float damage) {
    RoleControl* charger = watched.get();
    // A distance cannot be negative, so -1 marks a hit noted while no charger was watched.
    hits.push_back(
        {damage, charger && charger->isDie,
         charger ? G::PointXZDistance(charger->transform()->position(), transform()->position()) : -1});
}

CharacterTest::CharacterTest() {
    RegisterPhysicsComponents();
    RegisterAnimationComponents();
    RegisterRenderComponents(); // the character template draws with the renderer's figure
    RegisterFlowComponents();
    RegisterCharacterComponents();
    pool = ObjectPoolManager::instance().CreateObjectPool<RolePool>("RolePool");
    pool->prefab = Resources::LoadPrefab("RolePrefabs/Role");
    pool->ResetMaxCount(300);
    dieFxTemplate = Resources::LoadPrefab("Fx/Die");
}

RecordingCrowd* CharacterTest::Crowd(const std::string& name, Transform* under) {
    return GameObject::Create(name, under)->AddComponent<RecordingCrowd>();
}

RoleControl* CharacterTest::Spawn(const std::string& name, RecordingCrowd* crowd, RoleType side, Vector3 at) {
    GameObject* object = ObjectPoolManager::instance().GetGameObject("RolePool", at, Vec3::zero, 0);
    object->SetName(name);
    auto* role = object->GetComponent<RoleControl>();
    // With no crowd, `side` goes unused and the character gets no role, group or parent from here.
    if (!crowd) return role;
    role->SetRole("Role", "Material_" + crowd->name());
    role->JoinGroup(side, Vec3::zero, "Material_" + crowd->name(), dieFxTemplate, 2);
    // Parented directly instead of through AddNewMember, so the crowd's call list is still empty
    // when a test starts.
    role->SetParent(crowd);
    return role;
}

GameObject* CharacterTest::Volume(const std::string& name, const std::string& tag, Vector3 at,
                                  Transform* under) {
    GameObject* object = GameObject::Create(name, under);
    object->SetTag(tag);
    object->SetLayer(LayerMask::NameToLayer("Obstacle"));
    object->transform()->SetPosition(at);
    auto* box = object->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {1, 2, 1};
    return object;
}

GameObject* CharacterTest::Item(RoleControl& role, const std::string& name) {
    // `name` must exist under Model, since the found node is used at once.
    return role.transform()->Find("Model/" + name)->gameObject();
}

void CharacterTest::Arm(RoleControl& role, const std::string& itemName) {
    // Bypasses any pickup, so arming leaves no GroupGainEquipment in the crowd's calls.
    role.curEquipment = Item(role, itemName);
    role.curEquipment->SetActive(true);
}

} // namespace characters_test
