/*
 * Builds a small crowd scene in code, with a camera, a game scene holding one level prefab, and a
 * manager, then lets callers fill its crowd. Build comes first, as the other two functions work on
 * a crowd such as the one it finds inside the level. GrowInFormation adds its members through
 * JoinFromPool.
 */
#include "app/CrowdSandbox.h"

#include "characters/RoleControl.h"
#include "crowd/PlayerGroupControl.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/LevelControl.h"
#include "kit/ObjectPoolManager.h"
#include "level_objects/FixedFollowCamera.h"
#include "platform/scene/Prefab.h"

using namespace platform;

CrowdSandbox CrowdSandbox::Build() {
    CrowdSandbox sandbox;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 12, -10});
    camera->transform()->SetEulerAngles({45, 0, 0});
    camera->AddComponent<FixedFollowCamera>();
    sandbox.camera = camera->transform();

    GameObject* sceneObject = GameObject::Create("GameScene");
    auto* scene = sceneObject->AddComponent<GameScene>();
    // If the prefab doesn't load, the level and crowd are left unset while the manager is still
    // made, so callers should check them.
    if (auto layout = Resources::LoadPrefab("Sandbox/CrowdRun")) {
        sandbox.level = Instantiate(*layout, sceneObject->transform())->GetComponent<LevelControl>();
        scene->currrentLevel = sandbox.level;
        if (sandbox.level) sandbox.crowd = sandbox.level->GetComponentInChildren<PlayerGroupControl>();
    }
    sandbox.manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    return sandbox;
}

// Returns null, with the crowd unchanged, when the pool yields no object or one without a
// RoleControl.
RoleControl* JoinFromPool(PlayerGroupControl& crowd, Vector3 local) {
    GameObject* o =
        ObjectPoolManager::instance().GetGameObject(std::string(G::ROLEPOOL), Vec3::zero, Vec3::zero, 0);
    auto* member = o ? o->GetComponent<RoleControl>() : nullptr;
    if (!member) return nullptr;
    crowd.AddNewMember(member, true);
    // Set after joining, so that `local` has the last word on the place.
    member->transform()->SetLocalPosition(local);
    return member;
}

// Does nothing if the crowd already has `count` members. A failed join must end the loop, since
// the count would never rise.
void GrowInFormation(PlayerGroupControl& crowd, int count) {
    while (crowd.GetGroupCount() < count)
        if (!JoinFromPool(crowd, crowd.RandomRaduisPosition(crowd.range->localPosition(), 0.8f, 5,
                                                            crowd.angleCount, true)))
            return;
}
