// Arbitrary JSON as a sprite recipe: an image or one error, never a crash.
#include "platform/widgets/sprites/SpriteRaster.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Sprites of more pixels than this are refused here unrasterised: filling a 2048 x 2048 image takes
// milliseconds whatever its shapes, and the fuzzer's time is better spent on the shapes. The size
// check itself still runs on every other size.
constexpr double kMostPixels = 128 * 128;

bool LargeButValid(const nlohmann::json& recipe) {
    const auto size = recipe.is_object() ? recipe.find("size") : recipe.end();
    if (size == recipe.end() || !size->is_array() || size->size() != 2) return false;
    const nlohmann::json& w = (*size)[0];
    const nlohmann::json& h = (*size)[1];
    return w.is_number() && h.is_number() && w.get<double>() >= 1 && h.get<double>() >= 1 &&
           w.get<double>() <= 2048 && h.get<double>() <= 2048 &&
           w.get<double>() * h.get<double>() > kMostPixels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto recipe = nlohmann::json::parse(data, data + size, nullptr, false, true);
    if (recipe.is_discarded() || LargeButValid(recipe)) return 0;
    platform::SpriteImage image;
    std::string error;
    if (!platform::RasteriseSprite(recipe, image, error) && error.empty()) std::abort();
    return 0;
}
