/*
 * Turns a JSON recipe into an RGBA image by measuring each pixel centre's signed distance to the
 * shapes. RasteriseSprite validates the whole recipe first, with ReadShape filling one Shape per
 * list item, then paints them in list order with Over, so later shapes lie on top. Colours build
 * up as premultiplied floats and become straight-alpha bytes at the end. The readers return false
 * with an error text, and the output image is written only after every check has passed.
 */
#include "platform/widgets/sprites/SpriteRaster.h"

#include "platform/scene/FieldTraits.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

using Json = nlohmann::json;
// Bounds the working buffer: 2048 by 2048 pixels of four floats take 64 MiB.
constexpr int kLargestSide = 2048;

bool Fail(std::string& error, const std::string& where, const std::string& problem) {
    error = where + ": " + problem;
    return false;
}

bool ReadColour(const Json& j, Color& out, std::string& error) {
    if (!j.is_string()) return FieldTraits<Color>::Read(j, out, error);
    const std::string& s = j.get_ref<const std::string&>();
    const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         std::all_of(s.begin() + 1, s.end(),
                                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!shapeOk) return ExpectedButFound(error, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
    // The check above guarantees hex digits, so stoi cannot throw. "#FF8000" gives 1, 128 / 255 =
    // 0.502 and 0, with alpha 1 for want of a fourth pair.
    auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
    out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    return true;
}

bool ReadNumbers(const Json& j, size_t count, std::vector<float>& out, std::string& error) {
    if (!j.is_array() || j.size() != count ||
        !std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); }))
        return ExpectedButFound(error, "a list of " + std::to_string(count) + " numbers", j);
    out.clear();
    for (const Json& v : j)
        out.push_back(v.get<float>());
    return true;
}

// A recipe shape in pixels, with y growing upwards. The kind has no default, so ReadShape must set
// it before Distance is used; fill and outline start fully transparent, so a colour left out adds
// nothing to the pixel.
struct Shape {
    enum class Kind { RoundedRect, Circle, Ring, Polygon } kind;
    std::vector<float> a; // rect (x, y, w, h) or centre (x, y)
    float radius = 0, width = 0;
    std::vector<Vector2> points;
    Color fill{0, 0, 0, 0};
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;

    // Signed distance from the edge, negative inside.
    float Distance(Vector2 p) const {
        switch (kind) {
        case Kind::RoundedRect: {
            const Vector2 half{a[2] / 2, a[3] / 2};
            const Vector2 centre{a[0] + half.x, a[1] + half.y};
            // A radius beyond half the shorter side is cut to that half, which gives fully round
            // ends.
            const float r = std::min({radius, half.x, half.y});
            const Vector2 q = glm::abs(p - centre) - half + Vector2(r, r);
            // The first term counts outside the corner centres, the second inside them. For rect
            // 0, 0, 10, 10 with radius 2, the point (12, 5) has q = (4, -3) and distance 4 + 0 - 2
            // = 2; the centre has q = (-3, -3) and 0 - 3 - 2 = -5.
            return glm::length(glm::max(q, Vector2(0, 0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
        }
        case Kind::Circle:
            return glm::length(p - Vector2(a[0], a[1])) - radius;
        case Kind::Ring:
            // The radius is the outer edge and the band reaches inwards by the width: with 10 and
            // 4 the middle line is at 8, so a point 9 from the centre gives |9 - 8| - 2 = -1, and
            // 6 or 10 gives 0.
            return std::abs(glm::length(p - Vector2(a[0], a[1])) - (radius - width / 2)) - width / 2;
        case Kind::Polygon: {
            float d = 1e30f;
            bool inside = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vector2 e = points[j] - points[i], w = p - points[i];
                // Clamping t finds the nearest point on the edge itself, not on its endless line;
                // the small floor avoids dividing by zero when two neighbouring points coincide.
                const float t = Clamp01(glm::dot(w, e) / std::max(1e-12f, glm::dot(e, e)));
                d = std::min(d, glm::length(w - e * t));
                // Each edge crossed by a ray towards larger x flips the result, so an area
                // enclosed an even number of times counts as outside. Horizontal edges fail the
                // first test, which also keeps the divisor from being zero.
                if ((points[i].y > p.y) != (points[j].y > p.y) &&
                    p.x < (points[j].x - points[i].x) * (p.y - points[i].y) / (points[j].y - points[i].y) +
                              points[i].x)
                    inside = !inside;
            }
            return inside ? -d : d;
        }
        }
        return 1e30f;
    }
};

bool ReadShape(const Json& j, const std::string& where, Shape& s, std::string& error) {
    if (!j.is_object()) return Fail(error, where, "expected a shape object, found " + DescribeJson(j));
    const auto kind = j.find("shape");
    if (kind == j.end() || !kind->is_string())
        return Fail(error, where, "field 'shape' must be one of roundedRect, circle, ring, polygon");
    const std::string& name = kind->get_ref<const std::string&>();
    std::string unknown;
    if (name == "roundedRect") {
        s.kind = Shape::Kind::RoundedRect;
        unknown = UnknownFieldMessage(j, {"shape", "rect", "radius", "fill", "outline", "outlineWidth"});
    } else if (name == "circle") {
        s.kind = Shape::Kind::Circle;
        unknown = UnknownFieldMessage(j, {"shape", "center", "radius", "fill", "outline", "outlineWidth"});
    } else if (name == "ring") {
        s.kind = Shape::Kind::Ring;
        unknown =
            UnknownFieldMessage(j, {"shape", "center", "radius", "width", "fill", "outline", "outlineWidth"});
    } else if (name == "polygon") {
        s.kind = Shape::Kind::Polygon;
        unknown = UnknownFieldMessage(j, {"shape", "points", "fill", "outline", "outlineWidth"});
    } else {
        return Fail(error, where,
                    "unknown shape " + Quote(name) + "; known shapes: roundedRect, circle, ring, polygon");
    }
    // Fields that belong to another kind are refused too, such as a width on a circle.
    if (!unknown.empty()) return Fail(error, where, unknown);
    // An absent optional field succeeds and leaves the default in place; Fail runs only for a
    // required one.
    auto number = [&](const char* key, float& out, bool required) {
        const auto it = j.find(key);
        if (it == j.end())
            return !required || Fail(error, where, std::string("field '") + key + "' is missing");
        if (!it->is_number() || it->get<float>() < 0)
            return Fail(error, where,
                        std::string("field '") + key + "': expected a number of 0 or more, found " +
                            DescribeJson(*it));
        out = it->get<float>();
        return true;
    };
    auto numbers = [&](const char* key, size_t count) {
        const auto it = j.find(key);
        if (it == j.end()) return Fail(error, where, std::string("field '") + key + "' is missing");
        std::string problem;
        if (!ReadNumbers(*it, count, s.a, problem))
            return Fail(error, where, std::string("field '") + key + "': " + problem);
        return true;
    };
    switch (s.kind) {
    case Shape::Kind::RoundedRect:
        if (!numbers("rect", 4) || !number("radius", s.radius, false)) return false;
        break;
    case Shape::Kind::Circle:
        if (!numbers("center", 2) || !number("radius", s.radius, true)) return false;
        break;
    case Shape::Kind::Ring:
        if (!numbers("center", 2) || !number("radius", s.radius, true) || !number("width", s.width, true))
            return false;
        break;
    case Shape::Kind::Polygon: {
        const auto it = j.find("points");
        if (it == j.end() || !it->is_array() || it->size() < 3)
            return Fail(error, where, "field 'points': expected a list of at least 3 [x, y] points");
        for (size_t i = 0; i < it->size(); ++i) {
            std::vector<float> xy;
            std::string problem;
            if (!ReadNumbers((*it)[i], 2, xy, problem))
                return Fail(error, where, "points[" + std::to_string(i) + "]: " + problem);
            s.points.emplace_back(xy[0], xy[1]);
        }
        break;
    }
    }
    for (auto [key, colour] : {std::pair{"fill", &s.fill}, std::pair{"outline", &s.outline}})
        if (auto it = j.find(key); it != j.end()) {
            std::string problem;
            if (!ReadColour(*it, *colour, problem))
                return Fail(error, where, std::string("field '") + key + "': " + problem);
        }
    if (!number("outlineWidth", s.outlineWidth, false)) return false;
    // Without a width the outline would be accepted but not drawn.
    if (j.contains("outline") && s.outlineWidth <= 0)
        return Fail(error, where, "an outline needs an 'outlineWidth' above 0");
    return true;
}

// Paints `c` over the premultiplied pixel with the given coverage.
void Over(float* px, const Color& c, float coverage) {
    // Source-over on premultiplied values: white at alpha 0.5 over opaque black gives 0.5 in each
    // colour channel and 0.5 + 1 * 0.5 = 1 in alpha.
    const float a = Clamp01(c.a) * coverage;
    if (a <= 0) return;
    px[0] = c.r * a + px[0] * (1 - a);
    px[1] = c.g * a + px[1] * (1 - a);
    px[2] = c.b * a + px[2] * (1 - a);
    px[3] = a + px[3] * (1 - a);
}

} // namespace

bool RasteriseSprite(const Json& recipe, SpriteImage& out, std::string& error) {
    if (!recipe.is_object())
        return Fail(error, "recipe", "expected an object, found " + DescribeJson(recipe));
    if (std::string unknown = UnknownFieldMessage(recipe, {"size", "border", "shapes"}); !unknown.empty())
        return Fail(error, "recipe", unknown);
    std::vector<float> size;
    std::string problem;
    if (!recipe.contains("size") || !ReadNumbers(recipe["size"], 2, size, problem))
        return Fail(error, "size", problem.empty() ? "missing: [width, height] in pixels" : problem);
    const int w = static_cast<int>(size[0]), h = static_cast<int>(size[1]);
    // Comparing with the truncated integers refuses fractions: 16.5 becomes 16 and differs.
    if (w < 1 || h < 1 || w > kLargestSide || h > kLargestSide || w != size[0] || h != size[1])
        return Fail(error, "size",
                    "width and height must be whole numbers from 1 to " + std::to_string(kLargestSide));
    Vector4 border{0, 0, 0, 0};
    if (recipe.contains("border")) {
        std::vector<float> b;
        if (!ReadNumbers(recipe["border"], 4, b, problem)) return Fail(error, "border", problem);
        // The first and third values share the width, the second and fourth the height: a width of
        // 32 takes 16 and 16 but not 20 and 13.
        if (b[0] + b[2] > w || b[1] + b[3] > h || *std::min_element(b.begin(), b.end()) < 0)
            return Fail(error, "border", "borders must be 0 or more and fit inside the sprite");
        border = {b[0], b[1], b[2], b[3]};
    }
    const auto shapesJson = recipe.find("shapes");
    if (shapesJson == recipe.end() || !shapesJson->is_array())
        return Fail(error, "shapes", "expected a list of shapes");
    std::vector<Shape> shapes(shapesJson->size());
    for (size_t i = 0; i < shapes.size(); ++i)
        if (!ReadShape((*shapesJson)[i], "shapes[" + std::to_string(i) + "]", shapes[i], error)) return false;

    std::vector<float> pixels(static_cast<size_t>(w) * h * 4, 0.0f);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            // Samples the pixel's centre and flips y, so the first row holds the largest y: with h
            // = 4, row 0 lies at 3.5 and row 3 at 0.5.
            const Vector2 p{col + 0.5f, h - row - 0.5f};
            float* px = &pixels[(static_cast<size_t>(row) * w + col) * 4];
            for (const Shape& s : shapes) {
                const float d = s.Distance(p);
                // Fades over one pixel across the edge: a distance of -0.5 gives full coverage, 0
                // gives half and 0.5 none.
                const float whole = Clamp01(0.5f - d);
                if (whole <= 0) continue;
                if (s.outlineWidth > 0) {
                    // The outline lies inside the shape's edge. With an outline width of 2, d = -1
                    // gives inner 0 and is all outline, d = -2 weighs both by 0.5, and d = -3 is
                    // all fill.
                    const float inner = Clamp01(0.5f - (d + s.outlineWidth));
                    Over(px, s.fill, inner);
                    Over(px, s.outline, std::max(0.0f, whole - inner));
                } else {
                    Over(px, s.fill, whole);
                }
            }
        }
    out.width = w;
    out.height = h;
    out.border = border;
    out.rgba.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // The colours are divided by alpha to undo the premultiplying; an untouched pixel has
        // alpha 0 and stays 0 instead of dividing by it. A channel of 0.5 becomes lround(127.5) =
        // 128.
        const float a = pixels[i + 3];
        for (int k = 0; k < 3; ++k)
            out.rgba[i + k] = static_cast<uint8_t>(std::lround(Clamp01(a > 0 ? pixels[i + k] / a : 0) * 255));
        out.rgba[i + 3] = static_cast<uint8_t>(std::lround(Clamp01(a) * 255));
    }
    return true;
}

} // namespace platform
