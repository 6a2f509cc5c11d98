// Where the player's crowd stands in the picture the main camera takes: the rectangle around the
// feet of every shown member that is not falling or dying, and the lead's point, as fractions of
// the picture's width and height from its top left. Scenario dumps print it; the framing tests
// hold it inside the frame.
#pragma once

#include "platform/util/Math.h"

#include <nlohmann/json_fwd.hpp>

class PlayerGroupControl;

struct CrowdView {
    bool any = false; // a member was counted; the rectangle is empty otherwise
    float left = 0, top = 0, right = 0, bottom = 0;
    platform::Vector2 lead{0, 0};

    // {"members": [left, top, right, bottom] or null, "lead": [x, y]}
    nlohmann::json ToJson() const;
    // Every counted member lies at least `margin` (a fraction) inside each edge.
    bool InsideFrame(float margin) const;
};

// The crowd seen from the scene's main camera on a picture `width` x `height` pixels.
CrowdView MeasureCrowdView(const PlayerGroupControl& crowd, int width, int height);
