/*
 * Arms a door with a factor, shows it as text and panel colour, and gives it out once. Awake has
 * to run before IninDoor, which otherwise finds no label to write. GetMutiple leaves the spent
 * door standing but dimmed; shrinking it away is left to Hide.
 */
#include "level_objects/Mutiple.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "platform/util/Log.h"

#include <algorithm>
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
    if (panel) panel->color = ColorOf(mut);
}

Color Mutiple::ColorOf(int factor) const {
    if (factorColors.empty()) return panel ? panel->color : Color{1, 1, 1, 1};
    // With three colours, x2 takes index 0, x3 index 1, and x4 or more index 2; x1 is clamped up
    // to index 0.
    const size_t index =
        static_cast<size_t>(std::clamp(factor - 2, 0, static_cast<int>(factorColors.size()) - 1));
    return factorColors[index];
}

int Mutiple::GetMutiple() {
    if (Collider* volume = GetComponent<Collider>()) volume->SetEnabled(false);
    // A spent door fades and loses its text, which would only cover the crowd's count as it passes.
    if (panel) panel->color = usedColor;
    if (doorText) doorText->SetEnabled(false);
    // Zeroing the factor while returning it keeps a second caller from multiplying the crowd
    // again.
    return std::exchange(mutiple, 0);
}

void Mutiple::Hide() {
    // Held as a Ref because the tween ends 0.6 seconds later, when the door may already be gone.
    Ref<GameObject> door = gameObject();
    Tweens::Scale(transform(), 0, kHideSeconds).SetDelay(kHideDelay).OnComplete([door] {
        if (door) door->SetActive(false);
    });
}
