#include "level_objects/FaceToCamera.h"

#include "platform/object/GameObject.h"

using namespace platform;

void FaceToCamera::LateUpdate() {
    // The main camera is the object tagged "MainCamera".
    if (!camera_)
        if (GameObject* camera = GameObject::FindWithTag("MainCamera")) camera_ = camera->transform();
    if (camera_) transform()->SetRotation(camera_->rotation());
}
