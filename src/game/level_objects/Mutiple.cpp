#include "level_objects/Mutiple.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "platform/util/Log.h"

#include <string>
#include <utility>

using namespace platform;

namespace {
constexpr float kHideDelay = 0.3f;
constexpr float kHideSeconds = 0.3f;
} // namespace

void Mutiple::Awake() {
    doorText = GetComponentInChildren<TextMesh>();
}

void Mutiple::IninDoor(int mut) {
    mutiple = mut;
    if (TextMesh* label = doorText.get())
        label->text = "x" + std::to_string(mut);
    else
        Log::Error("door '" + name() + "' has no text label for its factor");
}

int Mutiple::GetMutiple() {
    if (Collider* volume = GetComponent<Collider>()) volume->SetEnabled(false);
    return std::exchange(mutiple, 0);
}

void Mutiple::Hide() {
    Ref<GameObject> door = gameObject();
    Tweens::Scale(transform(), 0, kHideSeconds).SetDelay(kHideDelay).OnComplete([door] {
        if (door) door->SetActive(false);
    });
}
