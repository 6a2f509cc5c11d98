// A finger on a laid-out control: down on the centre of its rectangle for one frame, up the next.
// The scene's event system decides what the tap hits, as it does for a player, so a covered or
// disabled control is not pressed. Used by the autoplay and the interface tests.
#pragma once

#include "platform/util/Math.h"

#include <optional>
#include <string_view>

namespace platform {
class Engine;
class RectTransform;
} // namespace platform

void TapAt(platform::Engine& engine, const platform::RectTransform& control);
// The screen point at the centre of the active control at a scene path, or nothing when there is none.
std::optional<platform::Vector2> ControlCentre(std::string_view path);
// Taps the active control at a scene path ("Canvas/ResultUI/SuccessPanel/NoThanksBtn"); false when
// there is none.
bool TapControl(platform::Engine& engine, std::string_view path);
