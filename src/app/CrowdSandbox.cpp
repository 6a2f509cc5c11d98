#include "app/CrowdSandbox.h"

#include "crowd/PlayerGroupControl.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/LevelControl.h"
#include "level_objects/FixedFollowCamera.h"
#include "platform/Prefab.h"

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
    if (auto layout = Resources::LoadPrefab("Sandbox/CrowdRun")) {
        sandbox.level = Instantiate(*layout, sceneObject->transform())->GetComponent<LevelControl>();
        scene->currrentLevel = sandbox.level;
        if (sandbox.level) sandbox.crowd = sandbox.level->GetComponentInChildren<PlayerGroupControl>();
    }
    sandbox.manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    return sandbox;
}
