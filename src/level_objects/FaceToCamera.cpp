#include "level_objects/FaceToCamera.h"

#include "platform/GameObject.h"

using namespace platform;

void FaceToCamera::LateUpdate() {
    // The main camera is the object tagged "MainCamera".
    if (GameObject* camera = GameObject::FindWithTag("MainCamera"))
        transform()->SetRotation(camera->transform()->rotation());
}
