// The look of a posed figure: the description it names, posed from the Animator on the same object
// and tinted by the layer of its nearest ancestor that the description has a tint for (unless
// `useLayerColor` is off: then `color`). Each of `attachments` fills the description's slot of its
// object's name: the pieces shown with that slot are drawn while the object is shown. Data and pose
// only: the renderer's collector draws it.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/figure/FigureDescription.h"
#include "platform/util/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class Animator;
class DrawList;
class GameObject;

class CharacterModel : public Component {
public:
    std::shared_ptr<const FigureDescription> figure; // nothing is drawn without one
    bool useLayerColor = true;
    Color color{0.7f, 0.7f, 0.72f, 1};
    std::vector<Ref<GameObject>> attachments; // bound to slots by name at the first draw

    // The colour it is drawn in now.
    Color BodyColor() const;
    // Appends the posed figure, placed by `world` (the object's local-to-world matrix).
    void Draw(const Matrix4& world, DrawList& out) const;

private:
    // Bits of the figure's slots whose attachment is shown now.
    uint32_t ShownSlots() const;
    // The motion the animator's clip plays, looked up again only when the clip changes.
    int Motion(std::string_view clip) const;

    // The animator on the same object, looked up again only while there is none.
    mutable Ref<Animator> animator_;
    // Which attachment fills each slot (-1: none), found once for the figure it was found for.
    mutable const FigureDescription* boundFigure_ = nullptr;
    mutable std::array<int8_t, kMaxFigureSlots> slotAttachment_{};
    // The last clip seen (its text lives in the animator's controller) and its motion.
    mutable const FigureDescription* clipFigure_ = nullptr;
    mutable std::string_view clip_;
    mutable int motion_ = 0;
};

} // namespace platform
