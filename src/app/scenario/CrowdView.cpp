/*
 * Projects the crowd's members through the scene camera and keeps the smallest rectangle that
 * holds them. MeasureCrowdView does the work, with OnPicture turning each world position into
 * fractions of the picture; the CrowdView it returns can then be printed or tested against the
 * frame.
 */
#include "app/scenario/CrowdView.h"

#include "characters/RoleControl.h"
#include "crowd/PlayerGroupControl.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <nlohmann/json.hpp>

using namespace platform;

namespace {

// A point behind the camera is nowhere on the picture: it is put below the frame, where a member
// the camera has run past would leave it.
constexpr float kBehindCamera = 2;

// The projection counts y from the bottom and the result counts it from the top: on a 100 x 200
// picture, screen point (25, 150) becomes (0.25, 0.25).
Vector2 OnPicture(const ViewCamera& camera, const Vector3& world, int width, int height) {
    const Vector3 screen = camera.WorldToScreen(world, width, height);
    if (screen.z <= 0) return {0.5f, kBehindCamera};
    return {screen.x / static_cast<float>(width), 1 - screen.y / static_cast<float>(height)};
}

} // namespace

nlohmann::json CrowdView::ToJson() const {
    nlohmann::json members = nullptr;
    if (any) members = {left, top, right, bottom};
    return {{"members", members}, {"lead", {lead.x, lead.y}}};
}

bool CrowdView::InsideFrame(float margin) const {
    // A view with no counted member passes. With a margin of 0.05 each edge must lie between 0.05
    // and 0.95.
    return !any || (left >= margin && top >= margin && right <= 1 - margin && bottom <= 1 - margin);
}

CrowdView MeasureCrowdView(const PlayerGroupControl& crowd, int width, int height) {
    CrowdView view;
    // Returning here keeps the aspect ratio and the fractions from dividing by zero.
    if (width <= 0 || height <= 0) return view;
    const ViewCamera camera = ViewCamera::FromScene(static_cast<float>(width) / static_cast<float>(height));
    if (crowd.role) view.lead = OnPicture(camera, crowd.role->transform()->position(), width, height);
    for (const Ref<RoleControl>& member : crowd.roleGroup) {
        if (!member || member->isDie || member->isDrop || !member->gameObject()->activeInHierarchy())
            continue;
        const Vector2 p = OnPicture(camera, member->transform()->position(), width, height);
        if (!view.any) {
            // The first member sets all four edges; growing from zeros would pull the picture's
            // top left corner into the rectangle. The assignment replaces the whole view, so the
            // lead measured earlier is passed along.
            view = {true, p.x, p.y, p.x, p.y, view.lead};
            continue;
        }
        view.left = std::min(view.left, p.x);
        view.right = std::max(view.right, p.x);
        view.top = std::min(view.top, p.y);
        view.bottom = std::max(view.bottom, p.y);
    }
    return view;
}
