/*
 * Turns the animator's current clip and time into coloured primitives on a draw list. Draw has
 * PoseFigure place the parts and joints, takes the side's colour from BodyColor, and appends the
 * limbs, the eyes, the equipment that is shown and a shadow. Limbs use the part matrices, which
 * carry the mesh scale, while eyes and equipment hang from the joint matrices, which do not.
 */
#include "platform/render/CharacterModel.h"

#include "platform/animation/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/render/DrawList.h"

namespace platform {

namespace {

constexpr Color kSkin{1.0f, 0.84f, 0.7f, 1};
constexpr Color kEye{0.08f, 0.08f, 0.12f, 1};
constexpr Color kSteel{0.85f, 0.88f, 0.95f, 1};
constexpr Color kWood{0.55f, 0.35f, 0.18f, 1};
constexpr Color kGold{1.0f, 0.8f, 0.15f, 1};

// Alpha is kept and nothing is clamped, so a factor above 1 brightens, as for the boss's head.
Color Darker(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Matrix4 At(const Matrix4& base, Vector3 position, Vector3 scale, Vector3 euler = {0, 0, 0}) {
    return base * TRS(position, Euler(euler), scale);
}

// The reference is tested first because the item is dereferenced right after.
bool Shown(const Ref<GameObject>& item) {
    return item && item->activeInHierarchy();
}

} // namespace

// On false, out is left as it was, and BodyColor goes on to the next parent.
bool SideColor(int layer, Color& out) {
    switch (layer) {
    case 8:
        out = {0.2f, 0.55f, 1.0f, 1};
        return true;
    case 9:
        out = {0.95f, 0.26f, 0.3f, 1};
        return true;
    case 10:
        out = {0.72f, 0.72f, 0.76f, 1};
        return true;
    case 14:
        out = {0.55f, 0.2f, 0.75f, 1};
        return true;
    default:
        return false;
    }
}

// The search starts at the object itself and the nearest match wins: an object on layer 0 under a
// parent on layer 9 comes out red. With no match up to the root, the model's own colour is used.
Color CharacterModel::BodyColor() const {
    if (!useLayerColor) return color;
    for (const Transform* t = transform(); t; t = t->parent()) {
        Color side;
        if (SideColor(t->gameObject()->layer(), side)) return side;
    }
    return color;
}

void CharacterModel::Draw(const Matrix4& world, DrawList& out) const {
    const Animator* animator = GetComponent<Animator>();
    // Without an animator a default pose is used; PoseFigure gives motions it does not know the
    // idle stance.
    const AnimatorPose state = animator ? animator->GetCurrentPose() : AnimatorPose{};
    const FigurePose pose = PoseFigure(figure, state.clip, state.normalizedTime);
    const Color body = BodyColor();
    const bool boss = figure == FigureKind::Boss;

    auto part = [&](FigurePart p) { return world * pose.parts[static_cast<size_t>(p)]; };
    auto joint = [&](FigurePart p) { return world * pose.joints[static_cast<size_t>(p)]; };
    out.Add(MeshKind::Capsule, part(FigurePart::Body), body);
    out.Add(MeshKind::Sphere, part(FigurePart::Head), boss ? Darker(body, 1.15f) : kSkin);
    out.Add(MeshKind::Capsule, part(FigurePart::ArmLeft), body);
    out.Add(MeshKind::Capsule, part(FigurePart::ArmRight), body);
    out.Add(MeshKind::Capsule, part(FigurePart::LegLeft), Darker(body, 0.7f));
    out.Add(MeshKind::Capsule, part(FigurePart::LegRight), Darker(body, 0.7f));

    // Eyes on the front of the head: a face says which way a figure runs. Boxes, not spheres: at
    // their size nobody sees the difference, and a crowd has a thousand of them.
    const Matrix4 head = joint(FigurePart::Head);
    // Must equal the head sizes in CharacterPose.cpp, or eyes and helmet come off the head. The
    // joint lies 0.4 of a head size below the head's centre, so the eyes at 0.45 sit just above
    // the middle.
    const float headSize = boss ? 0.34f : 0.36f;
    for (float side : {-1.0f, 1.0f})
        out.Add(
            MeshKind::Box,
            At(head, {side * headSize * 0.2f, headSize * 0.45f, headSize * 0.44f}, Vector3(headSize * 0.14f)),
            boss ? Color{1, 0.9f, 0.2f, 1} : kEye);

    // The right hand is at the end of the arm, one arm length below the shoulder.
    const Matrix4 hand = At(joint(FigurePart::ArmRight), {0, boss ? -0.42f : -0.32f, 0}, {1, 1, 1});
    // The hand's frame turns with the arm, so what is held swings along. The quarter turn about x
    // lays the shaft along the hand's z, which points forward while the arm hangs.
    if (boss) {
        out.Add(MeshKind::Cylinder, At(hand, {0, 0, 0.25f}, {0.08f, 0.6f, 0.08f}, {90, 0, 0}), kWood);
        out.Add(MeshKind::Sphere, At(hand, {0, 0, 0.6f}, {0.3f, 0.3f, 0.36f}), Darker(kSteel, 0.6f));
        out.Add(MeshKind::Sphere,
                At(head, {0, headSize * 0.95f, 0}, {headSize * 0.8f, headSize * 0.35f, headSize * 0.8f}),
                kGold);
    }
    if (Shown(sword)) {
        out.Add(MeshKind::Box, At(hand, {0, 0, 0.3f}, {0.05f, 0.02f, 0.5f}), kSteel);
        out.Add(MeshKind::Box, At(hand, {0, 0, 0.05f}, {0.18f, 0.04f, 0.04f}), kGold);
    }
    // Tested apart from the sword: if both are shown, both are drawn in the same hand.
    if (Shown(hammer)) {
        out.Add(MeshKind::Cylinder, At(hand, {0, 0, 0.2f}, {0.04f, 0.45f, 0.04f}, {90, 0, 0}), kWood);
        out.Add(MeshKind::Box, At(hand, {0, 0, 0.42f}, {0.26f, 0.16f, 0.16f}), Darker(kSteel, 0.7f));
    }
    // One helmet is drawn even when both items are shown, slightly wider than the head so that it
    // encloses it.
    if (Shown(helmet) || Shown(spareWear))
        out.Add(MeshKind::Sphere,
                At(head, {0, headSize * 0.55f, 0}, {headSize * 1.08f, headSize * 0.75f, headSize * 1.08f}),
                kSteel);
    // Column 3 is the figure's position and column 0's length its x scale: at scale 2 a role gets
    // 0.6 and the boss 1.0. The pose's bob does not move the shadow.
    out.AddShadow(Vector3(world[3]),
                  boss ? 0.5f * glm::length(Vector3(world[0])) : 0.3f * glm::length(Vector3(world[0])));
}

} // namespace platform
