// Running forward, steering inside the lanes, speed pads, ground turns and the slope profile.
#include "crowd/PlayerGroupControl.h"

#include "characters/RoleControl.h"
#include "kit/PlayDisplay.h"
#include "platform/device/Input.h"
#include "platform/frame/Time.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"
#include "platform/util/Log.h"

#include <memory>

using namespace platform;

namespace {
constexpr float kLaneEdge = 8;           // the crowd node's local x stays strictly inside (-8, 8)
constexpr float kTurnApproachSpeed = 20; // units per second to the turn's start point
constexpr float kTurnSeconds = 0.8f;
constexpr float kProbeLength = 12;

// The height at z on the segment from a to b (by z); a segment without length keeps a's height.
float HeightAlong(const Vector3& a, const Vector3& b, float z) {
    if (b.z == a.z) return a.y;
    // With a at z 0, height 1 and b at z 10, height 3, z = 4 gives 1 + 0.4 * 2 = 1.8.
    return Lerp(a.y, b.y, (z - a.z) / (b.z - a.z));
}
} // namespace

void PlayerGroupControl::Update() {
    const float dt = Time::deltaTime();
    // Outside a fight the lead is pinned to local x and z 0 each frame. It keeps its own height,
    // except on an up slope in ray mode, where it takes the centre probe's.
    if (!isFight && role) {
        Transform& lead = *role->transform();
        const float y = isShootRay && role->isUPSlope && centerPoint ? centerPoint->localPosition().y
                                                                     : lead.localPosition().y;
        lead.SetLocalPosition({0, y, 0});
    }
    if (isAddSpeed) {
        timer += dt;
        if (timer > duration) {
            timer = 0;
            duration = 0;
            isAddSpeed = false;
            UpdateMemberMoveSpeed(moveSpeedForward);
        }
    }
    if (isMove) GroupMoveForward();
    if (isShake) {
        shakeTimer += dt;
        if (shakeTimer > shakeDuration) {
            shakeTimer = 0;
            isShake = false;
        }
    }
    // While isMultiple is set, MultipleGroup returns at once, so a second door touched within
    // intervalMutiple seconds has no effect.
    if (isMultiple) {
        multipleTimer += dt;
        if (multipleTimer > intervalMutiple) {
            multipleTimer = 0;
            isMultiple = false;
        }
    }
}

// Moves the outer rig along its own forward, so a turn of the rig also turns the run. While
// moveSpeedForward is 0, as RotateAround sets it for the turn, the step is 0 and the progress
// stands still.
void PlayerGroupControl::GroupMoveForward() {
    if (!rotateMoveParent) return;
    const float step = moveSpeedForward * Time::deltaTime();
    curMoveDistance += step;
    Transform& rig = *rotateMoveParent->transform();
    rig.SetLocalPosition(rig.localPosition() + rig.forward() * step);
    // The guard keeps a zero or negative track length out of the division; 50 units run on a track
    // from 0 to 200 report 0.25.
    if (PlayDisplay* display = PlayDisplay::Current(); display && endZ > startZ)
        display->UpdateProgress(curMoveDistance / (endZ - startZ));
}

void PlayerGroupControl::TouchStart() {
    if (isFight) return;
    for (const Ref<RoleControl>& member : roleGroup)
        if (member) member->StartMove();
    isMove = true;
}

void PlayerGroupControl::TouchMove(Vector2 offset) {
    if (!isMove || isFight) return;
    // The drag counts as a share of the screen width: 108 pixels of 1080 with moveSpeedRight 10
    // give a step of 1 unit.
    const float f = offset.x / static_cast<float>(Screen::width());
    const float step = moveSpeedRight * f;
    const Vector3 local = transform()->localPosition();
    // A step that would reach the edge is dropped whole, not clamped.
    if (local.x + step > -kLaneEdge && local.x + step < kLaneEdge)
        transform()->SetLocalPosition(local + Vector3(step, 0, 0));
}

void PlayerGroupControl::UpdateMemberMoveSpeed(float speed) {
    for (const Ref<RoleControl>& member : roleGroup)
        if (member) member->SetMoveSpeed(speed);
}

void PlayerGroupControl::AddSpeedBuff(float buffDuration, float mul) {
    duration = buffDuration;
    isAddSpeed = true;
    timer = 0;
    // Only the members' speed is raised, from the unchanged moveSpeedForward, so a second pad
    // restarts the timer and does not compound: mul 0.5 at speed 20 gives 30 each time.
    UpdateMemberMoveSpeed((mul + 1) * moveSpeedForward);
}

void PlayerGroupControl::RenewSpeed() {
    moveSpeedForward = currentMoveSpeed;
}

void PlayerGroupControl::RotateDiretion(Vector3 startPos, Vector3 endPos, Vector3 centerPos, float angle) {
    StartRoutine(RotateAround(startPos, endPos, centerPos, angle));
}

Routine PlayerGroupControl::RotateAround(Vector3 startPos, Vector3 endPos, Vector3 centerPos, float angle) {
    if (!rotateMoveParent) co_return;
    Ref<Transform> rig = rotateMoveParent->transform();
    // Shared with the tween, which may outlive this routine.
    auto approaching = std::make_shared<bool>(true);
    Tweens::Move(rig, {startPos.x, rig->position().y, startPos.z}, kTurnApproachSpeed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([approaching] { *approaching = false; });
    while (*approaching)
        co_await EndOfFrame{};
    // The rig may have been destroyed while the routine waited for the tween, so it is checked
    // before use, as after each later wait.
    if (!rig) co_return;
    rig->SetPosition({startPos.x, rig->position().y, startPos.z});
    moveSpeedForward = 0;
    // Taken before the first rotation, since the final angles are this heading plus the full
    // angle.
    const Vector3 heading = rig->localEulerAngles();
    Log::Info("Stop forward move");
    float turnTimer = 0;
    do {
        turnTimer += Time::deltaTime();
        // A frame of 0.05 s in a 90 degree turn rotates 90 * 0.05 / 0.8 = 5.625 degrees. The last
        // frame can run past 0.8 s, so the sum may exceed the angle until the assignments after
        // the loop settle it.
        rig->RotateAround(centerPos, Vec3::up, angle * (Time::deltaTime() / kTurnSeconds));
        co_await EndOfFrame{};
        if (!rig) co_return;
    } while (turnTimer < kTurnSeconds);
    rig->SetPosition({endPos.x, rig->position().y, endPos.z});
    moveSpeedForward = currentMoveSpeed;
    // Exact whatever the frame times were.
    rig->SetLocalEulerAngles(heading + Vector3(0, angle, 0));
}

float PlayerGroupControl::LimitCenterY() {
    return role ? role->transform()->localPosition().y : 0;
}

// Puts pos on the two-piece profile back, centre, front and leaves x and z alone. Beyond either
// end the height of that end point holds. The points must lie in rising z for the pieces to meet;
// outside ray mode, or with a point absent, pos comes back unchanged.
Vector3 PlayerGroupControl::ResetPostion(Vector3 pos) {
    if (!isShootRay || !backPoint || !centerPoint || !frontPoint) return pos;
    const Vector3 b = backPoint->localPosition(), c = centerPoint->localPosition(),
                  f = frontPoint->localPosition();
    float y = pos.y;
    if (b.z <= pos.z && pos.z < c.z)
        y = HeightAlong(b, c, pos.z);
    else if (c.z <= pos.z && pos.z <= f.z)
        y = HeightAlong(c, f, pos.z);
    if (pos.z < b.z) y = b.y;
    if (pos.z > f.z) y = f.y;
    return {pos.x, y, pos.z};
}

void PlayerGroupControl::BuildProbes() {
    auto child = [this](const char* name) { return GameObject::Create(name, transform())->transform(); };
    testBallF = child("rayFront");
    testBallB = child("rayBack");
    testCenter = child("rayCenter");
    frontPoint = child("frontPoint");
    backPoint = child("backPoint");
    centerPoint = child("centerPoint");
}

void PlayerGroupControl::ShootProbeRays() {
    const std::pair<Ref<Transform>*, Ref<Transform>*> probes[] = {
        {&testBallF, &frontPoint}, {&testCenter, &centerPoint}, {&testBallB, &backPoint}};
    for (auto [origin, point] : probes) {
        if (!*origin || !*point) continue;
        RaycastHit hit;
        // A miss leaves the point where it was. The hit is a world position, while ResetPostion
        // reads the points as local ones.
        if (Physics::Raycast((*origin)->position(), -(*origin)->up(), hit, kProbeLength, rayMask))
            (*point)->SetPosition(hit.point);
    }
}
