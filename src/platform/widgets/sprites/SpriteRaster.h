// Sprites drawn from data: a recipe of shapes painted in order on a transparent RGBA image, with
// anti-aliased edges. Recipes live in assets/UI/ as JSON files named *.sprite; coordinates are
// pixels from the lower left.
//
//   {"size": [128, 128], "border": [24, 24, 24, 24],          // border: optional, for sliced drawing
//    "shapes": [
//      {"shape": "roundedRect", "rect": [4, 4, 120, 120], "radius": 24, "fill": "#FFC83DFF",
//       "outline": "#8A5A00", "outlineWidth": 6},
//      {"shape": "circle", "center": [64, 64], "radius": 30, "fill": "#FFFFFF"},
//      {"shape": "ring", "center": [64, 64], "radius": 40, "width": 8, "fill": [0, 0, 0, 1]},
//      {"shape": "polygon", "points": [[10, 10], [60, 100], [110, 10]], "fill": "#3366FF"}]}
//
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1. An outline is painted inside the
// shape's edge, so outlines never change a shape's size.
#pragma once

#include "platform/util/Math.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {

struct SpriteImage {
    int width = 0;
    int height = 0;
    // Straight (not premultiplied) RGBA, 8 bits each, rows from the top as image files store them.
    std::vector<uint8_t> rgba;
    Vector4 border{0, 0, 0, 0}; // left, bottom, right, top in pixels
};

// False with `error` naming the place in the recipe ("shapes[2]: field 'radius': ...").
bool RasteriseSprite(const nlohmann::json& recipe, SpriteImage& out, std::string& error);

} // namespace platform
