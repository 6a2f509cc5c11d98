#include "crowd/CrowdFixture.h"

#include "app/GameComponents.h"
#include "data/G.h"
#include "flow/GameScene.h"
#include "flow/ObjectPoolManager.h"
#include "level_objects/FixedFollowCamera.h"
#include "platform/Prefab.h"

using namespace platform;

namespace crowd_test {
namespace {

constexpr const char* kLayout = R"json({
  "name": "Level", "components": [{"type": "LevelControl"}],
  "children": [
    {"name": "PlayerGroup", "transform": {"position": [0, 0, 5]},
     "components": [{"type": "PlayerGroupControl", "roleMesh": "Role", "groupMaterial": "Player",
                     "groupType": "Player", "range": "PlayerGroup/Range",
                     "centerTarget": "PlayerGroup/CenterTarget", "dieFx": "Fx/Die",
                     "UIText": "PlayerGroup/UIText", "numbers": "PlayerGroup/UIText/Numbers"}],
     "children": [
       {"name": "Range"},
       {"name": "CenterTarget"},
       {"name": "UIText", "children": [{"name": "Numbers", "components": [{"type": "TextMesh"}]}]},
       {"template": "RolePrefabs/Role", "name": "Lead"}
     ]}
  ]
})json";

} // namespace

CrowdTest::CrowdTest() {
    RegisterGameComponents();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 12, -10});
    cameraObject->transform()->SetEulerAngles({45, 0, 0});
    cameraObject->AddComponent<FixedFollowCamera>();
    camera = cameraObject->transform();

    GameObject* scene = GameObject::Create("GameScene");
    scene->AddComponent<GameScene>();
    const PrefabLoad layout = ParsePrefab(kLayout, "CrowdLayout.json");
    EXPECT_TRUE(layout.prefab) << layout.error;
    level = Instantiate(*layout.prefab, scene->transform())->GetComponent<LevelControl>();
    crowd = level->GetComponentInChildren<PlayerGroupControl>();
    manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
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
    while (crowd->GetGroupCount() < count)
        Join(crowd->RandomRaduisPosition(crowd->range->localPosition(), 0.8f, 5, crowd->angleCount, true));
}

} // namespace crowd_test
