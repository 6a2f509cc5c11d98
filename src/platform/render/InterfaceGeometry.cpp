/*
 * Build empties the vertex and run lists, then takes the items in order, so later ones are painted
 * over earlier ones. AddRect and AddText place their shapes in a Frame and append whole triangles
 * between BeginRun and EndRun, which cut the vertex list into stretches of one texture. Nothing
 * may be appended outside such a pair, since a run is only a first vertex and a count. The runs
 * borrow sprite names, whose characters must stay alive until the runs have been drawn.
 */
#include "platform/render/InterfaceGeometry.h"

#include "platform/widgets/draw/FontMetrics.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

// A rectangle's corners as an affine frame: local (0, 0) at the lower left, (1, 1) at the upper right.
struct Frame {
    Vector2 origin, across, up;
    // Corner 2 is not read: it is taken to be origin + across + up, so rotated and skewed boxes
    // work as long as they are parallelograms.
    explicit Frame(const std::array<Vector2, 4>& c) : origin(c[0]), across(c[1] - c[0]), up(c[3] - c[0]) {}
    Vector2 At(float u, float v) const { return origin + across * u + up * v; }
};

// Where a local point of the rectangle samples the image: image rows run from the top.
Vector2 ImageUv(Vector2 local) {
    return {local.x, 1 - local.y};
}

// Both triples are in local units with the second coordinate up; the image's is flipped only here,
// so callers must not flip it themselves.
void Triangle(std::vector<InterfaceVertex>& out, const Frame& frame, const Color& color,
              std::array<Vector2, 3> local, std::array<Vector2, 3> image) {
    for (int i = 0; i < 3; ++i)
        out.push_back({frame.At(local[i].x, local[i].y), ImageUv(image[i]), color});
}

// The local cell [u0, u1] x [v0, v1], showing the image cell [s0, s1] x [t0, t1] (t up).
void Cell(std::vector<InterfaceVertex>& out, const Frame& frame, const Color& color, Vector4 local,
          Vector4 image) {
    // Empty or inverted cells add nothing, which is how missing borders and a zero fill disappear.
    if (local.z <= local.x || local.w <= local.y) return;
    const Vector2 a(local.x, local.y), b(local.z, local.y), c(local.z, local.w), d(local.x, local.w);
    const Vector2 ia(image.x, image.y), ib(image.z, image.y), ic(image.z, image.w), id(image.x, image.w);
    Triangle(out, frame, color, {a, b, c}, {ia, ib, ic});
    Triangle(out, frame, color, {a, c, d}, {ia, ic, id});
}

// Splits of one axis for nine-slicing: the borders keep their pixels (shrunk together when they
// do not fit), the middle stretches.
std::array<float, 4> SliceSplits(float low, float high, float length) {
    // A box without length would divide by zero; these splits leave everything to the middle cell.
    if (length <= 0) return {0, 0, 1, 1};
    const float sum = low + high;
    // Borders 30 and 10 on a length of 20 are scaled by 20 / 40 to 15 and 5, giving splits 0,
    // 0.75, 0.75, 1 and an empty middle.
    if (sum > length) {
        low *= length / sum;
        high *= length / sum;
    }
    return {0, low / length, 1 - high / length, 1};
}

// The same borders' places in the image, as fractions of its own size: 8 and 8 of 32 give 0, 0.25,
// 0.75, 1.
std::array<float, 4> ImageSplits(float low, float high, float size) {
    if (size <= 0) return {0, 0, 1, 1};
    return {0, std::clamp(low / size, 0.0f, 1.0f), std::clamp(1 - high / size, 0.0f, 1.0f), 1};
}

// Unlike std::fmod, the result is not negative for a negative x: -135 by 90 gives 45. RadialFill
// needs this for angles below zero.
float PositiveMod(float x, float m) {
    return x - m * std::floor(x / m);
}

// A point of the unit square's edge in the direction `degrees` from its centre.
Vector2 SquareEdge(float degrees) {
    const float a = glm::radians(degrees);
    const Vector2 d(std::cos(a), std::sin(a));
    // Dividing by the larger component stretches the direction until it meets a side: 45 degrees
    // lands on the corner (1, 1).
    return Vector2(0.5f, 0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}

// A fan from the centre sweeping `amount` of a turn from the origin's side; cut at the square's
// corners so every triangle's outer edge lies on one side of the square.
void RadialFill(std::vector<InterfaceVertex>& out, const Frame& frame, const Color& color, int origin,
                bool clockwise, float amount) {
    constexpr float kStart[] = {-90, 0, 90, 180}; // bottom, right, top, left
    const float sign = clockwise ? -1.0f : 1.0f;
    float angle = kStart[std::clamp(origin, 0, 3)];
    float remaining = 360 * amount;
    const Vector2 centre(0.5f, 0.5f);
    // The tolerance ends the loop on rounding leftovers; an amount of 0 adds no triangle at all.
    while (remaining > 1e-3f) {
        // Corners lie at 45 degrees plus multiples of 90. From the bottom (-90) both directions
        // have 45 degrees to go.
        float toCorner = clockwise ? PositiveMod(angle - 45, 90) : PositiveMod(45 - angle, 90);
        // Standing on a corner, the distance is 0 and the loop would not advance, so a whole side
        // is taken.
        if (toCorner < 1e-3f) toCorner = 90;
        // Half a turn from the bottom takes steps of 45, 90 and 45 degrees, hence three triangles.
        const float step = std::min(toCorner, remaining);
        const float next = angle + sign * step;
        const Vector2 from = SquareEdge(angle), to = SquareEdge(next);
        Triangle(out, frame, color, {centre, from, to}, {centre, from, to});
        angle = next;
        remaining -= step;
    }
}

} // namespace

// The atlas is held by reference and must outlive this object.
InterfaceGeometry::InterfaceGeometry(GlyphAtlas& atlas, SpriteLookup sprites)
    : atlas_(atlas), sprites_(std::move(sprites)) {}

void InterfaceGeometry::Build(const std::vector<DrawItem>& items) {
    vertices_.clear();
    runs_.clear();
    for (const DrawItem& item : items) {
        if (const auto* rect = std::get_if<DrawRect>(&item))
            AddRect(*rect);
        else
            AddText(std::get<DrawText>(item));
    }
}

void InterfaceGeometry::BeginRun(InterfaceRun::Source source, std::string_view sprite) {
    // The name is compared as well, because two different sprites need two textures.
    if (!runs_.empty() && runs_.back().source == source && runs_.back().sprite == sprite) return;
    runs_.push_back({source, sprite, vertices_.size(), 0});
}

// Needs a BeginRun before it. The count is taken anew from the run's start, so a continued run
// grows: first 6 with 18 vertices now stored gives 12.
void InterfaceGeometry::EndRun() {
    InterfaceRun& run = runs_.back();
    run.count = vertices_.size() - run.first;
    // Only a freshly started run can be empty here; a continued one still has its earlier
    // vertices.
    if (run.count == 0) runs_.pop_back();
}

void InterfaceGeometry::AddRect(const DrawRect& rect) {
    const SpriteImage* image = rect.sprite.empty() ? nullptr : sprites_(rect.sprite);
    if (image)
        BeginRun(InterfaceRun::Source::Sprite, rect.sprite);
    else
        BeginRun(InterfaceRun::Source::Plain, "");
    const Frame frame(rect.corners);
    const float amount = std::clamp(rect.fillAmount, 0.0f, 1.0f);
    // Slicing reads the image's borders, so without an image it falls back to a simple rectangle.
    // Filling needs no image and still works on plain colour.
    switch (image ? rect.type : rect.type == ImageType::Sliced ? ImageType::Simple : rect.type) {
    case ImageType::Simple:
        Cell(vertices_, frame, rect.color, {0, 0, 1, 1}, {0, 0, 1, 1});
        break;
    case ImageType::Sliced: {
        // The box is split by the item's border in pixels, the image by its own border. Equal
        // indices in the two sets of splits belong together, so each image corner fills the
        // matching box corner.
        const Vector4& b = rect.sliceBorder;
        const auto u = SliceSplits(b.x, b.z, glm::length(frame.across));
        const auto v = SliceSplits(b.y, b.w, glm::length(frame.up));
        const auto s = ImageSplits(image->border.x, image->border.z, static_cast<float>(image->width));
        const auto t = ImageSplits(image->border.y, image->border.w, static_cast<float>(image->height));
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                Cell(vertices_, frame, rect.color, {u[col], v[row], u[col + 1], v[row + 1]},
                     {s[col], t[row], s[col + 1], t[row + 1]});
        break;
    }
    case ImageType::Filled: {
        Vector4 part{0, 0, 1, 1};
        // Origin 1 anchors the fill at the right or top: an amount of 0.25 then shows 0.75 to 1.
        if (rect.fillMethod == FillMethod::Horizontal) {
            if (rect.fillOrigin == 1)
                part.x = 1 - amount;
            else
                part.z = amount;
        } else if (rect.fillMethod == FillMethod::Vertical) {
            if (rect.fillOrigin == 1)
                part.y = 1 - amount;
            else
                part.w = amount;
        } else {
            // The fan appends its own triangles, so the break skips the Cell call below.
            RadialFill(vertices_, frame, rect.color, rect.fillOrigin, rect.fillClockwise, amount);
            break;
        }
        // The same part is used for place and image, so the picture is cropped rather than
        // squeezed.
        Cell(vertices_, frame, rect.color, part, part);
        break;
    }
    }
    EndRun();
}

void InterfaceGeometry::AddText(const DrawText& text) {
    if (!atlas_.ok() || text.text.empty()) return;
    lines_.clear();
    quads_.clear();
    float widest = 0;
    // With <= a trailing newline still yields a last, empty line, which counts in the block's
    // height.
    for (size_t start = 0; start <= text.text.size();) {
        const size_t end = std::min(text.text.find('\n', start), text.text.size());
        TextLine& line = lines_.emplace_back();
        line.first = quads_.size();
        atlas_.Layout(text.text.substr(start, end - start), quads_);
        for (size_t q = line.first; q < quads_.size(); ++q) {
            // The first quad sets the bounds; starting from the default 0 would stretch them to
            // include 0.
            line.inkMin = q == line.first ? quads_[q].min.x : std::min(line.inkMin, quads_[q].min.x);
            line.inkMax = q == line.first ? quads_[q].max.x : std::max(line.inkMax, quads_[q].max.x);
        }
        line.count = quads_.size() - line.first;
        widest = std::max(widest, line.inkMax - line.inkMin);
        start = end + 1;
    }

    const Frame frame(text.box);
    const float width = glm::length(frame.across), height = glm::length(frame.up);
    // Leaving before the divisions below and before BeginRun means no run is left open.
    if (width <= 0 || height <= 0) return;
    const Vector2 right = frame.across / width, up = frame.up / height;
    // `widest` is in line heights: 5 of them at 30 pixels make 150, so a box 100 wide brings all
    // lines down to 20.
    float lineHeight = FontMetrics::Default().LineHeight(text.pixelSize);
    // The labels are measured with the regular face and drawn bold; a line that comes out wider
    // than its box is drawn smaller rather than spilling over its neighbours.
    if (widest * lineHeight > width) lineHeight = width / widest;

    // Relies on the alignments being numbered row by row: 5 is column 2, row 1, the middle right.
    const int column = static_cast<int>(text.alignment) % 3; // left, centre, right
    const int row = static_cast<int>(text.alignment) / 3;    // upper, middle, lower
    const float block = lineHeight * static_cast<float>(lines_.size());
    // Heights are from the box's bottom. Two lines of 20 in a box of 100 start at 90 (upper), 60
    // (middle) or 30 (lower).
    const float firstCentre = row == 0   ? height - lineHeight / 2
                              : row == 1 ? (height + block) / 2 - lineHeight / 2
                                         : block - lineHeight / 2;

    // Appends the whole text once, moved by `shift` pixels. The layout is reused, so outline and
    // text match exactly.
    auto emit = [&](Vector2 shift, const Color& color) {
        float centreY = firstCentre;
        for (const TextLine& line : lines_) {
            // Aligns the visible ink, not the pen position: at the left, inkMin falls on the box's
            // edge.
            const float centreX = column == 0   ? -line.inkMin * lineHeight
                                  : column == 1 ? width / 2 - (line.inkMin + line.inkMax) / 2 * lineHeight
                                                : width - line.inkMax * lineHeight;
            // The atlas coordinates go in as they are, without the flip Triangle makes.
            auto corner = [&](float x, float y, float s, float t) {
                const Vector2 at = frame.origin + shift + right * (centreX + x * lineHeight) +
                                   up * (centreY + y * lineHeight);
                vertices_.push_back({at, {s, t}, color});
            };
            for (size_t k = line.first; k < line.first + line.count; ++k) {
                const GlyphAtlas::Quad& q = quads_[k];
                corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
                corner(q.max.x, q.min.y, q.uvMax.x, q.uvMin.y);
                corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
                corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
                corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
                corner(q.min.x, q.max.y, q.uvMin.x, q.uvMax.y);
            }
            centreY -= lineHeight;
        }
    };

    BeginRun(InterfaceRun::Source::Glyphs, "");
    // The outline: the text stamped in the outline colour around its place, under the text itself.
    if (text.outline && text.outlineWidth > 0 && text.outlineColor.a > 0)
        for (int i = 0; i < 8; ++i) {
            // Eight copies 45 degrees apart make an outlined text cost nine times the vertices of
            // a bare one.
            const float a = glm::radians(45.0f * static_cast<float>(i));
            emit((right * std::cos(a) + up * std::sin(a)) * text.outlineWidth, text.outlineColor);
        }
    emit({0, 0}, text.color);
    EndRun();
}

} // namespace platform
