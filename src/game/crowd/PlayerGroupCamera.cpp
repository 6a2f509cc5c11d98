// The camera's markers while running, the camera itself during the assault, its offset swings, and
// the shake for trap hits.
#include "crowd/PlayerGroupControl.h"

#include "characters/RoleControl.h"
#include "platform/frame/Time.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {
constexpr float kRingAboveFeet = 0.01f;
} // namespace

// Running and assault are exclusive here: in a fight the camera itself is placed from the boss,
// otherwise the markers follow the lead.
void PlayerGroupControl::LateUpdate() {
    if (isFight) {
        CameraFollow(currentboss.get());
    } else if (role) {
        const Transform& lead = *role->transform();
        // The ring's local position is the centre that slot searches and range checks use, so
        // moving it moves the formation.
        if (range) range->SetLocalPosition(lead.localPosition() + Vector3(0, kRingAboveFeet, 0));
        if (cameraTarget) {
            const Vector3 at = cameraTarget->position();
            // Just the height is replaced; x and z stay as the rig carries them. cameraOffsetY is
            // lead minus camera, so a camera 8 above the lead gives -8 and the marker sits at the
            // lead's height plus 8.
            cameraTarget->SetPosition({at.x, lead.position().y - cameraOffsetY, at.z});
        }
        if (lookTarget) lookTarget->SetLocalPosition({0, lead.localPosition().y, 0});
    }
    if (isCenterFollow && centerTarget && role)
        centerTarget->SetPosition(role->transform()->position() + Vector3(0, kCenterMarkerHeight, 0));
    if (isShootRay) ShootProbeRays();
}

void PlayerGroupControl::CameraFollow(Transform* follow) {
    if (follow && mainCamera) mainCamera->SetPosition(follow->position() - cameraOffset);
}

// Moves no camera: joining and leaving call it to refresh the count label.
void PlayerGroupControl::UpdateCameraZ() {
    UpdateText();
}

// Runs from newOffset back to the offset in force at the start, so callers set the destination in
// cameraOffset first. A zero delay skips the loop, and its division, and leaves that offset
// unchanged.
Routine PlayerGroupControl::LerpCameraOffset(Vector3 newOffset, float delay) {
    const Vector3 saved = cameraOffset;
    cameraOffset = newOffset;
    float elapsed = 0;
    while (elapsed < delay) {
        elapsed += Time::deltaTime();
        cameraOffset = Lerp(newOffset, saved, elapsed / delay);
        co_await EndOfFrame{};
    }
    // The last step may pass delay, so the exact destination is written at the end.
    cameraOffset = saved;
}

// Real time: the swing runs at full speed while a fight slows the game down.
Routine PlayerGroupControl::CameraZMove(float Z, float delay) {
    // Out by Z, then back: the second pass starts from wherever the first one ended.
    for (const float sign : {1.0f, -1.0f}) {
        float elapsed = 0;
        const Vector3 start = cameraOffset;
        while (elapsed < delay) {
            elapsed += Time::unscaledDeltaTime();
            cameraOffset = start + Vector3(sign * Z * elapsed / delay, 0, 0);
            co_await EndOfFrame{};
        }
    }
}

// A call during a running shake just restarts shakeTimer, so tweens do not pile up on the camera.
void PlayerGroupControl::Shake() {
    shakeTimer = 0;
    if (isShake) return;
    isShake = true;
    if (mainCamera) Tweens::ShakePosition(mainCamera, 0.08f, 0.01f, 10, 90, true);
}
