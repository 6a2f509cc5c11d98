/*
 * Turns a figure description and the animator's current clip into draw list entries: the clip
 * selects a motion, the motion gives a pose, and parts, then pieces, are placed from that pose and
 * tinted. Lookups by name are remembered in mutable members, keyed by the figure or clip they were
 * made for, so a steady frame repeats none of them.
 */
#include "platform/render/figure/CharacterModel.h"

#include "platform/animation/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/figure/FigurePose.h"
#include "platform/render/figure/Placement.h"

namespace platform {

// Walks from this object up to the root and stops at the first layer whose bit is set: with
// tintedLayers 8, only layer 3 matches.
Color CharacterModel::BodyColor() const {
    if (!useLayerColor || !figure) return color;
    for (const Transform* t = transform(); t; t = t->parent()) {
        const int layer = t->gameObject()->layer();
        if ((figure->tintedLayers >> layer) & 1u) return figure->layerTints[static_cast<size_t>(layer)];
    }
    return color;
}

// Needs a figure; Draw has checked for one. With two slots and only the second one's object
// active, the result is 2.
uint32_t CharacterModel::ShownSlots() const {
    const FigureDescription& f = *figure;
    if (f.slots.empty()) return 0;
    // Binding is redone only for another figure, so attachments changed later are not matched by
    // name again. If two share a slot's name, the later one fills it.
    if (boundFigure_ != &f) {
        for (size_t s = 0; s < f.slots.size(); ++s) {
            slotAttachment_[s] = -1;
            for (size_t i = 0; i < attachments.size(); ++i)
                if (attachments[i] && attachments[i]->name() == f.slots[s])
                    slotAttachment_[s] = static_cast<int8_t>(i);
        }
        boundFigure_ = &f;
    }
    uint32_t shown = 0;
    for (size_t s = 0; s < f.slots.size(); ++s) {
        const int i = slotAttachment_[s];
        // The list may have shrunk since binding, so the index is checked again.
        if (i < 0 || static_cast<size_t>(i) >= attachments.size()) continue;
        const GameObject* item = attachments[static_cast<size_t>(i)].get();
        if (item && item->activeInHierarchy()) shown |= 1u << s;
    }
    return shown;
}

int CharacterModel::Motion(std::string_view clip) const {
    // Compares the clip's address and length, not its characters, which relies on the text staying
    // put and unchanged while it is remembered.
    if (clipFigure_ != figure.get() || clip.data() != clip_.data() || clip.size() != clip_.size()) {
        motion_ = figure->MotionForClip(clip);
        clipFigure_ = figure.get();
        clip_ = clip;
    }
    return motion_;
}

void CharacterModel::Draw(const Matrix4& world, DrawList& out) const {
    if (!figure) return;
    const FigureDescription& f = *figure;
    Animator* animator = animator_.get();
    if (!animator) {
        animator = GetComponent<Animator>();
        animator_ = animator;
    }
    const AnimatorPose state = animator ? animator->GetCurrentPose() : AnimatorPose{};
    const FigurePose pose = PoseFigure(f, Motion(state.clip), state.normalizedTime);
    const Color tint = BodyColor();

    const Placement placement = Placement::Of(world);
    for (size_t i = 0; i < f.parts.size(); ++i)
        out.Add(f.parts[i].mesh,
                {Times(placement, Placement::Of(pose.parts[i])).model(), f.parts[i].color.Resolve(tint)});

    if (!f.pieces.empty()) {
        // An anchor is placed at the first piece shown on it: most figures show nothing in hand.
        std::array<Placement, kMaxFigureAnchors> anchors;
        uint32_t placedAnchors = 0;
        const uint32_t shown = ShownSlots();
        for (const FigurePiece& piece : f.pieces) {
            // One shown slot is enough: a piece with bits 3 is drawn when shown is 2.
            if (piece.shownWith && !(piece.shownWith & shown)) continue;
            const auto a = static_cast<size_t>(piece.anchor);
            if (!(placedAnchors >> a & 1u)) {
                const FigureAnchor& anchor = f.anchors[a];
                anchors[a] = Times(placement, Placement::Of(pose.joints[static_cast<size_t>(anchor.part)]));
                if (anchor.offset) anchors[a] = Times(anchors[a], Placement::Of(anchor.local));
                placedAnchors |= 1u << a;
            }
            out.Add(piece.mesh,
                    {Times(anchors[a], Placement::Of(piece.local)).model(), piece.color.Resolve(tint)});
        }
    }
    // The blob stays at the object's origin whatever the pose, its radius scaled by the x axis:
    // 0.3 at scale 2 gives 0.6.
    if (f.shadowRadius > 0) out.AddShadow(Vector3(world[3]), f.shadowRadius * glm::length(Vector3(world[0])));
}

} // namespace platform
