// What a figure looks like and how it moves, as data: rigid parts hung from joints, pieces placed at
// anchors on the parts (some drawn only while an attached object is shown), motions that drive the
// joints, and which animator clip plays which motion. Read from assets/Figures/<name>.json, checked
// completely when loaded, cached per application and shared by every model that names it; a loaded
// description never changes.
//
//   {"pivot": 0.4, "topplesBelowLean": -30, "shadow": 0.3,
//    "colors": {"skin": [1, 0.8, 0.7]},
//    "layerTints": {"Blue": [0.2, 0.5, 1]},
//    "parts": [{"name": "Body", "mesh": "capsule", "joint": [0, 0.5, 0], "size": [0.3, 0.2, 0.3],
//               "color": "tint"},
//              {"name": "Head", "mesh": "sphere", "at": [0, 0.9, 0], "centre": [0, 0.4, 0],
//               "size": [0.3, 0.3, 0.3], "color": "skin"},
//              {"name": "ArmLeft", "mesh": "capsule", "joint": [-0.2, 0.7, 0], "centre": [0, -1, 0],
//               "size": [0.1, 0.15, 0.1], "rest": [0, 0, 8], "mirror": true, "color": "tint", "shade": 0.8}],
//    "anchors": {"hand": {"part": "ArmLeft", "position": [0, -0.3, 0]},
//                "face": {"part": "Head", "partUnits": true}},
//    "pieces": [{"anchor": "face", "mesh": "box", "position": [0, 0.45, 0.44], "size": [0.14, 0.14, 0.14],
//                "color": [0, 0, 0]},
//               {"anchor": "hand", "mesh": "box", "position": [0, 0, 0.3], "size": [0.05, 0.02, 0.5],
//                "color": [0.8, 0.8, 0.9], "shownWith": ["Torch"]}],
//    "motions": {"Idle": {"bob": [{"sin": 0.01}]},
//                "Run": {"lean": 10, "ArmLeft.x": [{"sin": 40}],
//                        "ArmLeft.z": [8, {"abs_cos": 4, "cycles": 2}]},
//                "Fall": {"loop": false, "lean": [{"ease": -90, "from": 0, "to": 0.7}]}},
//    "clips": {"Hero_Run": "Run", "Hero_Fall": "Fall"},
//    "standing": "Idle"}
//
// The whole figure bobs, leans and turns about the point "pivot" high; leaning back further than
// "topplesBelowLean" degrees it pivots at its feet instead (a fall). "shadow" is the radius of the
// blob under it. A part turns about its joint ("joint": in its parent's joint frame, or "at": where
// the mesh's middle is, the joint then being "centre" below it); "centre" (the mesh's middle seen
// from the joint) is in the part's sizes; a parent is listed before its children. "mirror" turns the
// y and z angles the other way, so that motions of a left limb read like those of the right one.
// Colours are "tint" (the model's colour: its side's, by layer), a name from "colors", or
// [r, g, b(, a)]; "shade" multiplies r, g and b. An anchor is a point on a part (at its joint unless
// "position" and "rotation" say otherwise); with "partUnits" the positions and sizes of its pieces
// are in the part's sizes. A piece with "shownWith" is drawn while one of the model's attachments of
// those names is shown.
//
// A motion sets channels: "bob" (units up), "lean", "yaw", "roll" (degrees about x, y, z, turning the
// whole figure about its pivot) and "<Part>.x|y|z" (Euler angles of a part); a channel not set keeps
// its rest value. A channel is a number or a list summed in order, of numbers and terms over the
// clip's normalised time t (0 to 1), each term's key naming its shape and giving its amplitude a:
//   sin, cos, abs_sin, abs_cos       a * f(2 pi t cycles)        "cycles" (default 1)
//   sin_first_half, sin_second_half  a * the positive half of sin(2 pi t cycles), or of -sin
//   ease                             a * smoothstep from "from" to "to"; with "fallFrom" and "fallTo"
//                                    times (1 - the same from those)
//   pulse                            a * sin(pi u) while u is between "from" and "to", else 0; u is t, or
//                                    the time within each of "repeat" passes
//   ramp                             a * t
// A motion with "loop": false holds its last pose once its clip has played through. A clip missing
// from "clips" plays the "standing" motion.
#pragma once

#include "platform/render/MeshData.h"
#include "platform/scene/FieldTraits.h"
#include "platform/util/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class LayerSettings;

inline constexpr size_t kMaxFigureParts = 16;
inline constexpr size_t kMaxFigureAnchors = 8;
inline constexpr size_t kMaxFigureSlots = 8;
inline constexpr size_t kMaxMotionWaves = 8;
inline constexpr size_t kFigureLayerCount = 32;

// The channels of a pose: the root's four, then three Euler angles per part.
enum class RootChannel : uint8_t { Bob, Lean, Yaw, Roll, Count };
inline constexpr size_t kRootChannelCount = static_cast<size_t>(RootChannel::Count);
inline constexpr size_t kMaxFigureChannels = kRootChannelCount + 3 * kMaxFigureParts;
inline constexpr size_t PartChannel(size_t part, int axis) {
    return kRootChannelCount + 3 * part + static_cast<size_t>(axis);
}

struct FigureColor {
    bool tinted = false; // the model's colour, else `color`
    bool shaded = false; // tinted only: r, g and b times `shade` (a fixed colour is shaded when read)
    float shade = 1;
    Color color;

    Color Resolve(const Color& tint) const {
        if (!tinted) return color;
        return shaded ? Color{tint.r * shade, tint.g * shade, tint.b * shade, tint.a} : tint;
    }
};

struct FigurePart {
    std::string name;
    int parent = -1;     // an earlier part, or -1 for the figure's root
    Vector3 joint{0};    // where it turns, in its parent's joint frame
    Vector3 centre{0};   // the mesh's middle from the joint
    Vector3 size{1};     // the unit mesh's scale
    bool mirror = false; // y and z angles turn the other way
    MeshKind mesh = MeshKind::Box;
    FigureColor color;
};

struct FigureAnchor {
    std::string name;
    int part = 0;
    bool offset = false; // `local` places it on the part's joint; else it is the joint
    Matrix4 local{1};
};

struct FigurePiece {
    int anchor = 0;
    MeshKind mesh = MeshKind::Box;
    Matrix4 local{1}; // in the anchor's frame
    FigureColor color;
    uint32_t shownWith = 0; // bits of `slots`; 0: always drawn
};

struct MotionTerm {
    enum class Shape : uint8_t { Constant, Wave, AbsWave, FirstHalf, SecondHalf, Ease, Pulse, Ramp };
    Shape shape = Shape::Constant;
    uint8_t wave = 0;   // 2 * its index in the motion's cycles, + 1 for a cosine
    bool falls = false; // ease: falls back between fallFrom and fallTo
    float amount = 0;   // the amplitude, or a constant's value
    float from = 0, to = 1;
    float fallFrom = 0, fallTo = 1;
    float repeat = 1; // pulse
};

struct MotionChannel {
    uint16_t target = 0; // a channel index (RootChannel, then PartChannel)
    uint16_t first = 0;  // its terms, summed in order
    uint16_t count = 0;
};

struct FigureMotion {
    std::string name;
    bool loop = true;
    // Each distinct cycle count its waves run at: the sine and cosine of each are found once a pose.
    std::vector<float> cycles;
    std::vector<MotionChannel> channels;
    std::vector<MotionTerm> terms;
};

struct FigureDescription {
    std::string file;          // "Figures/Hero.json", for messages
    float pivot = 0;           // the height the whole figure bobs, leans and turns about
    float toppleLean = -1e30f; // leaning back further than this, it pivots at its feet
    float shadowRadius = 0;    // in figure units; 0: no shadow
    std::vector<FigurePart> parts;
    std::vector<FigureAnchor> anchors;
    std::vector<FigurePiece> pieces;
    std::vector<std::string> slots;               // the names pieces are shown with
    std::array<float, kMaxFigureChannels> rest{}; // each channel's value where the motion leaves it
    std::vector<FigureMotion> motions;
    std::vector<std::pair<std::string, int>> clips; // clip name -> motion
    int standing = 0;
    uint32_t tintedLayers = 0; // bit per layer with a tint
    std::array<Color, kFigureLayerCount> layerTints{};

    // The motion a clip plays; the standing one for any other clip.
    int MotionForClip(std::string_view clip) const;
    int FindPart(std::string_view name) const; // -1 when there is none
    int FindMotion(std::string_view name) const;
};

// A description, or why it could not be loaded: one line naming the file and the place in it.
struct FigureLoad {
    std::shared_ptr<const FigureDescription> figure;
    std::string error;
};

// Reads a description from text; `file` names it in errors; layer names are looked up in `layers`.
// Not cached.
FigureLoad ParseFigure(std::string_view text, std::string_view file, const LayerSettings& layers);
// The description at a resource path ("Figures/Hero"), loaded once per application with the
// application's layers, failures included.
FigureLoad LoadFigureOrError(std::string_view path);

namespace Resources {
// Like LoadFigureOrError, but hands back nullptr after one error line (silently on later calls).
std::shared_ptr<const FigureDescription> LoadFigure(std::string_view path);
} // namespace Resources

// A figure-typed field ("figure": "Figures/Hero"), loaded with the template that sets it; null for none.
template <> struct FieldTraits<std::shared_ptr<const FigureDescription>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<const FigureDescription>& out,
                     std::string& error);
};

} // namespace platform
