// The interface's sprites by name, as images and the renderer use them: a name ("UI/coin",
// "UI/office_icon/Desk") is the resource path of a recipe under assets/ with the extension
// ".sprite" (JSON, kept apart from templates), rasterised on first use and kept for the life of the
// application. The renderer uploads SpriteLibrary::Find(rect.sprite) as a
// texture for each sprite name the draw list carries.
#pragma once

#include "platform/widgets/sprites/SpriteRaster.h"

#include <string>
#include <string_view>

namespace platform {

class SpriteLibrary {
public:
    // The sprite, or nullptr after one error line (missing or broken recipe); later calls for the
    // same name stay silent.
    static const SpriteImage* Find(std::string_view name);
    // The same, handing the problem back instead of logging it (asset checks, tests).
    static const SpriteImage* Load(std::string_view name, std::string& error);
};

} // namespace platform
