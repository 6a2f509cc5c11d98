// What the advertising network puts over the game in a window, as interface draw items: the open
// full-screen advertisement (a dark panel, its title, the countdown, the close control) and the
// banner strip. Also where a press on the screen lands among them.
#pragma once

#include "platform/sdk/AdNetwork.h"
#include "platform/util/Math.h"
#include "platform/widgets/draw/DrawList.h"

#include <string>
#include <vector>

namespace platform {

// Appends the overlay's items, drawn after (over) the interface, for a screen of `width` x `height`.
// The countdown's text is written to `note`, which the items borrow: the caller keeps it as long.
void AppendAdOverlay(const AdOverlay& overlay, int width, int height, std::vector<DrawItem>& items,
                     std::string& note);

enum class AdOverlayHit { None, Close, Advertisement, Banner };

// Where a press at `at` (pixels, origin at the lower left) lands: an open advertisement takes every
// press, the banner those inside its strip.
AdOverlayHit HitAdOverlay(const AdOverlay& overlay, Vector2 at, int height);

// Hands a press to the network; true when the overlay took it (the game must not see it).
bool ForwardAdPress(AdNetwork& network, Vector2 at, int height);

} // namespace platform
