// Arbitrary JSON as a sprite recipe: an image or one error, never a crash.
#include "platform/widgets/sprites/SpriteRaster.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto recipe = nlohmann::json::parse(data, data + size, nullptr, false, true);
    if (recipe.is_discarded()) return 0;
    platform::SpriteImage image;
    std::string error;
    if (!platform::RasteriseSprite(recipe, image, error) && error.empty()) std::abort();
    return 0;
}
