// Reads and checks a figure description; the first problem ends the read with one line naming the
// file and the place: "Figures/Hero.json: parts[2].mesh: 'capsul' is not a mesh; meshes: box, sphere,
// capsule, cylinder, cone, plane".
#include "platform/physics/LayerMask.h"
#include "platform/render/figure/FigureDescription.h"
#include "platform/scene/ObjectTreeReader.h"

#include <algorithm>
#include <map>

namespace platform {
namespace {

using Json = nlohmann::json;

// Reserved colour word: ReadPalette refuses it as a palette name, and ReadColor turns it into the
// tinted flag instead of a stored colour.
constexpr std::string_view kTint = "tint";
constexpr size_t kMaxMotionTerms = 1000; // a channel's terms are counted in 16 bits
// Used only for the error text in ReadMesh. MeshKindNamed decides what is accepted, so a new mesh
// name has to be added here too.
constexpr std::string_view kMeshNames = "box, sphere, capsule, cylinder, cone, plane";

std::string Indexed(std::string_view name, size_t i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}
// At the root the place is empty, so a top-level field reads "pivot" rather than ".pivot"; deeper
// ones read "parts[2].mesh".
std::string Join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

// One wave key as written in the file. The cosine flag picks the odd slot of the pair that
// EvaluateInto fills for each cycle count: sine at 2 * i, cosine at 2 * i + 1.
struct WaveShape {
    std::string_view key;
    MotionTerm::Shape shape;
    bool cosine;
};
constexpr WaveShape kWaveShapes[] = {
    {"sin", MotionTerm::Shape::Wave, false},
    {"cos", MotionTerm::Shape::Wave, true},
    {"abs_sin", MotionTerm::Shape::AbsWave, false},
    {"abs_cos", MotionTerm::Shape::AbsWave, true},
    {"sin_first_half", MotionTerm::Shape::FirstHalf, false},
    {"sin_second_half", MotionTerm::Shape::SecondHalf, false},
};
// Error text only. It repeats the keys of kWaveShapes plus the three shapes ReadTerm tests by
// name, so a new shape must be added in both places.
constexpr std::string_view kTermShapes =
    "sin, cos, abs_sin, abs_cos, sin_first_half, sin_second_half, ease, pulse, ramp";

// Serves a single read, because the palette, the anchor units and the error build up in its
// members. Methods return false after recording a problem and their callers return at once, which
// is how the first problem remains the one reported. Names are resolved to indices, bits or
// colours during the read, so whatever a section refers to must already have been read.
class FigureReader {
public:
    FigureReader(std::string file, const LayerSettings& layers) : file_(std::move(file)), layers_(layers) {}

    bool Read(const Json& root, FigureDescription& f);
    const std::string& error() const { return error_; }

private:
    bool ReadPalette(const Json& root);
    bool ReadLayerTints(const Json& root, FigureDescription& f);
    bool ReadPart(const Json& j, const std::string& where, FigureDescription& f);
    bool ReadAnchors(const Json& root, FigureDescription& f);
    bool ReadPiece(const Json& j, const std::string& where, FigureDescription& f);
    bool ReadColor(const Json& j, const std::string& where, FigureColor& out);
    bool ReadMesh(const Json& j, const std::string& where, MeshKind& out);
    bool ReadMotion(const Json& j, const std::string& where, const FigureDescription& f, FigureMotion& m);
    bool ReadChannelTarget(const std::string& key, const std::string& where, const FigureDescription& f,
                           uint16_t& target);
    bool ReadTerm(const Json& j, const std::string& where, FigureMotion& m, MotionTerm& term);
    bool ReadSpan(const Json& j, const char* fromKey, const char* toKey, const std::string& where,
                  bool required, float& from, float& to);
    bool ReadMotionName(const Json& j, const std::string& where, const FigureDescription& f, int& out);

    // j[key] through its FieldTraits; a missing key is an error only when `required`.
    template <class T>
    bool Get(const Json& j, const char* key, const std::string& where, T& out, bool required) {
        // A missing optional key leaves `out` untouched, so the value the caller initialised it
        // with is the default. The reader of the type supplies only the problem; the place is
        // added here.
        auto it = j.find(key);
        if (it == j.end()) return !required || Fail(where, "missing field " + Quote(key));
        std::string error;
        return FieldTraits<T>::Read(*it, out, error) || Fail(Join(where, key), error);
    }
    bool CheckObject(const Json& j, const std::string& where, std::initializer_list<std::string_view> known);
    bool Fail(const std::string& where, const std::string& problem);
    bool FailExpected(const std::string& where, std::string_view what, const Json& found);

    std::string file_;
    // Held by reference, so the settings must outlive the reader. ParseFigure keeps the reader
    // within one call.
    const LayerSettings& layers_;
    // Needed only during the read: ReadColor copies the colour out, so the finished description
    // doesn't keep palette names for parts or pieces.
    std::map<std::string, Color, std::less<>> palette_;
    std::vector<Vector3> anchorUnits_; // what the pieces at each anchor are measured in
    std::string error_;
};

// The order of sections is a dependency chain: parts look up palette colours, anchors look up
// parts, pieces look up anchors, motion channels look up parts, and clips and standing look up
// motions. On failure `f` is left partly filled, so the caller must discard it.
bool FigureReader::Read(const Json& root, FigureDescription& f) {
    if (!CheckObject(root, "",
                     {"pivot", "topplesBelowLean", "shadow", "colors", "layerTints", "parts", "anchors",
                      "pieces", "motions", "clips", "standing"}) ||
        !Get(root, "pivot", "", f.pivot, true) || !Get(root, "topplesBelowLean", "", f.toppleLean, false) ||
        !Get(root, "shadow", "", f.shadowRadius, false))
        return false;
    if (f.shadowRadius < 0) return Fail("shadow", "must not be negative");
    if (!ReadPalette(root) || !ReadLayerTints(root, f)) return false;

    auto parts = root.find("parts");
    if (parts == root.end()) return Fail("", "missing field 'parts'");
    if (!parts->is_array()) return FailExpected("parts", "a list of parts", *parts);
    if (parts->empty()) return Fail("parts", "a figure needs at least one part");
    // PoseFigure writes placements and joints into arrays of kMaxFigureParts and indexes them by
    // part without a check of its own, so the limit has to be enforced here.
    if (parts->size() > kMaxFigureParts)
        return Fail("parts", "at most " + std::to_string(kMaxFigureParts) + " parts, found " +
                                 std::to_string(parts->size()));
    for (size_t i = 0; i < parts->size(); ++i)
        if (!ReadPart((*parts)[i], Indexed("parts", i), f)) return false;

    if (!ReadAnchors(root, f)) return false;
    if (auto pieces = root.find("pieces"); pieces != root.end()) {
        if (!pieces->is_array()) return FailExpected("pieces", "a list", *pieces);
        for (size_t i = 0; i < pieces->size(); ++i)
            if (!ReadPiece((*pieces)[i], Indexed("pieces", i), f)) return false;
    }

    auto motions = root.find("motions");
    if (motions == root.end()) return Fail("", "missing field 'motions'");
    if (!motions->is_object()) return FailExpected("motions", "an object of name: motion", *motions);
    if (motions->empty()) return Fail("motions", "a figure needs at least one motion");
    // A motion's index is its position in this iteration, and nlohmann::json objects iterate in
    // key order, not file order. Adding a motion can therefore shift the indices of others; "idle"
    // and "walk" are 0 and 1 until "run" comes between them and moves "walk" to 2.
    for (const auto& [name, j] : motions->items()) {
        FigureMotion motion;
        motion.name = name;
        if (!ReadMotion(j, Join("motions", name), f, motion)) return false;
        f.motions.push_back(std::move(motion));
    }

    if (auto clips = root.find("clips"); clips != root.end()) {
        if (!clips->is_object()) return FailExpected("clips", "an object of clip: motion", *clips);
        // Clips store a motion index, so this has to run after the list of motions is complete.
        for (const auto& [clip, j] : clips->items()) {
            int motion = 0;
            if (!ReadMotionName(j, Join("clips", clip), f, motion)) return false;
            f.clips.emplace_back(clip, motion);
        }
    }
    auto standing = root.find("standing");
    if (standing == root.end()) return Fail("", "missing field 'standing'");
    return ReadMotionName(*standing, "standing", f, f.standing);
}

bool FigureReader::ReadPalette(const Json& root) {
    auto colors = root.find("colors");
    if (colors == root.end()) return true;
    if (!colors->is_object()) return FailExpected("colors", "an object of name: colour", *colors);
    for (const auto& [name, j] : colors->items()) {
        // ReadColor tests for this word before it searches the palette, so an entry of that name
        // could never be reached.
        if (name == kTint) return Fail(Join("colors", name), Quote(kTint) + " is the model's own colour");
        std::string error;
        // The entry is created before its colour is parsed. A failed parse ends the whole read, so
        // a half-made entry is never looked up.
        if (!FieldTraits<Color>::Read(j, palette_[name], error)) return Fail(Join("colors", name), error);
    }
    return true;
}

bool FigureReader::ReadLayerTints(const Json& root, FigureDescription& f) {
    auto tints = root.find("layerTints");
    if (tints == root.end()) return true;
    if (!tints->is_object()) return FailExpected("layerTints", "an object of layer name: colour", *tints);
    for (const auto& [name, j] : tints->items()) {
        const int layer = layers_.NameToLayer(name);
        if (layer < 0) {
            std::string names;
            // Layers without a name are left out of the list, since a file could not refer to
            // them.
            for (int i = 0; i < LayerSettings::kLayerCount; ++i)
                if (!layers_.LayerToName(i).empty())
                    names += (names.empty() ? "" : ", ") + layers_.LayerToName(i);
            return Fail(Join("layerTints", name), "no layer of that name; layers: " + names);
        }
        std::string error;
        if (!FieldTraits<Color>::Read(j, f.layerTints[static_cast<size_t>(layer)], error))
            return Fail(Join("layerTints", name), error);
        // The mask records which entries of layerTints the file supplied: layer 5 sets bit 5,
        // value 32. Entries whose bit is clear were not given.
        f.tintedLayers |= 1u << layer;
    }
    return true;
}

// The part is appended only at the very end. Until then f.parts holds just the earlier parts,
// which the name and parent lookups rely on, and its size is the index of the part being read.
bool FigureReader::ReadPart(const Json& j, const std::string& where, FigureDescription& f) {
    FigurePart part;
    Vector3 rest{0};
    if (!CheckObject(j, where,
                     {"name", "mesh", "parent", "joint", "at", "centre", "size", "rest", "mirror", "color",
                      "shade"}) ||
        !Get(j, "name", where, part.name, true) || !ReadMesh(j, where, part.mesh) ||
        !Get(j, "size", where, part.size, true) || !Get(j, "rest", where, rest, false) ||
        !Get(j, "mirror", where, part.mirror, false) || !ReadColor(j, where, part.color))
        return false;
    if (part.name.empty() || part.name.find('.') != std::string::npos)
        return Fail(Join(where, "name"),
                    "must be a name without '.' (motions name a part's angle as Part.x)");
    if (f.FindPart(part.name) >= 0)
        return Fail(Join(where, "name"), Quote(part.name) + " names an earlier part");
    if (part.size.x <= 0 || part.size.y <= 0 || part.size.z <= 0)
        return Fail(Join(where, "size"), "every size must be greater than 0");

    // Only earlier parts can be found, so a part cannot be its own parent and no cycle can form.
    // PoseFigure depends on this: it goes through the parts once, in order, and reads the parent's
    // joint frame as already computed. Without the key, part.parent keeps its initial value.
    if (j.contains("parent")) {
        std::string parent;
        if (!Get(j, "parent", where, parent, true)) return false;
        part.parent = f.FindPart(parent);
        if (part.parent < 0) return Fail(Join(where, "parent"), "no earlier part named " + Quote(parent));
    }
    Vector3 centre{0};
    if (!Get(j, "centre", where, centre, false)) return false;
    // The file gives the centre as a fraction of the part's size, and it is stored in figure
    // units: a centre y of -0.5 on a part 0.4 high becomes -0.2, so the part hangs from its joint.
    part.centre = centre * part.size;
    // The two tests are equal both when the keys are both present and when both are absent, so one
    // comparison rejects either case.
    if (j.contains("joint") == j.contains("at"))
        return Fail(where,
                    "needs either a 'joint' (where it turns) or an 'at' (where its middle is), not both");
    if (j.contains("joint")) {
        if (!Get(j, "joint", where, part.joint, true)) return false;
    } else {
        Vector3 at;
        if (!Get(j, "at", where, at, true)) return false;
        // Place moves by the joint and then by the centre, so the centre is taken off here. With
        // at y = 1.0 and centre y = -0.2 the joint lies at 1.2, and an unturned part has its
        // middle back at 1.0 in its parent's frame.
        part.joint = at - part.centre;
    }
    // Must come before the push_back, while the size is still this part's own index. EvaluateInto
    // copies these angles first, and they stay in force for channels that a motion does not drive.
    for (int axis = 0; axis < 3; ++axis)
        f.rest[PartChannel(f.parts.size(), axis)] = rest[axis];
    f.parts.push_back(std::move(part));
    return true;
}

bool FigureReader::ReadAnchors(const Json& root, FigureDescription& f) {
    auto anchors = root.find("anchors");
    if (anchors == root.end()) return true;
    if (!anchors->is_object()) return FailExpected("anchors", "an object of name: anchor", *anchors);
    if (anchors->size() > kMaxFigureAnchors)
        return Fail("anchors", "at most " + std::to_string(kMaxFigureAnchors) + " anchors");
    for (const auto& [name, j] : anchors->items()) {
        const std::string where = Join("anchors", name);
        FigureAnchor anchor;
        anchor.name = name;
        std::string part;
        Vector3 position{0}, rotation{0};
        bool partUnits = false;
        if (!CheckObject(j, where, {"part", "position", "rotation", "partUnits"}) ||
            !Get(j, "part", where, part, true) || !Get(j, "position", where, position, false) ||
            !Get(j, "rotation", where, rotation, false) || !Get(j, "partUnits", where, partUnits, false))
            return false;
        anchor.part = f.FindPart(part);
        if (anchor.part < 0) return Fail(Join(where, "part"), "no part named " + Quote(part));
        // Without a position or a rotation the flag stays false and `local` is not written, so an
        // anchor that simply sits at its part is distinguishable from one with an offset.
        anchor.offset = j.contains("position") || j.contains("rotation");
        if (anchor.offset) anchor.local = TRS(position, Euler(rotation), Vec3::one);
        // Pushed together with the anchor below so that both lists share one index; ReadPiece
        // reads the unit by anchor index.
        anchorUnits_.push_back(partUnits ? f.parts[static_cast<size_t>(anchor.part)].size : Vec3::one);
        f.anchors.push_back(std::move(anchor));
    }
    return true;
}

bool FigureReader::ReadPiece(const Json& j, const std::string& where, FigureDescription& f) {
    FigurePiece piece;
    std::string anchor;
    Vector3 position{0}, rotation{0}, size;
    std::vector<std::string> shownWith;
    if (!CheckObject(j, where,
                     {"anchor", "mesh", "position", "rotation", "size", "color", "shade", "shownWith"}) ||
        !Get(j, "anchor", where, anchor, true) || !ReadMesh(j, where, piece.mesh) ||
        !Get(j, "position", where, position, false) || !Get(j, "rotation", where, rotation, false) ||
        !Get(j, "size", where, size, true) || !ReadColor(j, where, piece.color) ||
        !Get(j, "shownWith", where, shownWith, false))
        return false;
    auto found =
        std::find_if(f.anchors.begin(), f.anchors.end(), [&](const auto& a) { return a.name == anchor; });
    if (found == f.anchors.end()) return Fail(Join(where, "anchor"), "no anchor named " + Quote(anchor));
    piece.anchor = static_cast<int>(found - f.anchors.begin());
    const Vector3 unit = anchorUnits_[static_cast<size_t>(piece.anchor)];
    // The unit scales position and size axis by axis but not the rotation. At an anchor measured
    // in a part 0.5 high, a position y of 1 becomes 0.5 and a size y of 0.2 becomes 0.1; otherwise
    // the unit is 1 and the numbers stand as written.
    piece.local = TRS(unit * position, Euler(rotation), unit * size);
    for (const std::string& slot : shownWith) {
        if (slot.empty()) return Fail(Join(where, "shownWith"), "a slot needs a name");
        auto s = std::find(f.slots.begin(), f.slots.end(), slot);
        // A slot is registered the first time a piece names it, and its place in f.slots is its
        // bit number for the whole figure: the third slot gives 1 << 2, or 4. Slots must therefore
        // not be reordered or removed once pieces refer to them. Naming a slot twice in one piece
        // sets the same bit again.
        if (s == f.slots.end()) {
            if (f.slots.size() == kMaxFigureSlots)
                return Fail(Join(where, "shownWith"),
                            "at most " + std::to_string(kMaxFigureSlots) + " slots");
            // Inserting may move the vector's storage, so the returned iterator replaces the old
            // one before the bit is worked out from it.
            s = f.slots.insert(f.slots.end(), slot);
        }
        piece.shownWith |= 1u << (s - f.slots.begin());
    }
    f.pieces.push_back(piece);
    return true;
}

// Accepts the tint word, a palette name or a colour written out. Palette names can only be
// resolved because ReadPalette ran before any part or piece.
bool FigureReader::ReadColor(const Json& j, const std::string& where, FigureColor& out) {
    auto color = j.find("color");
    if (color == j.end()) return Fail(where, "missing field 'color'");
    const std::string at = Join(where, "color");
    if (color->is_string()) {
        const std::string name = color->get<std::string>();
        out.tinted = name == kTint;
        if (!out.tinted) {
            auto it = palette_.find(name);
            if (it == palette_.end())
                return Fail(at, Quote(name) + " is neither 'tint' nor a name from 'colors'");
            out.color = it->second;
        }
    } else {
        std::string error;
        if (!FieldTraits<Color>::Read(*color, out.color, error)) return Fail(at, error);
    }
    if (!j.contains("shade")) return true;
    float shade = 1;
    if (!Get(j, "shade", where, shade, true)) return false;
    if (shade < 0) return Fail(Join(where, "shade"), "must not be negative");
    // A tinted colour isn't known yet, so its shade is kept as a factor. A known colour is
    // multiplied at once and needs no flag: red 0.8 with shade 0.5 is stored as 0.4, with alpha
    // unchanged.
    if (out.tinted) {
        out.shaded = true;
        out.shade = shade;
    } else {
        out.color = {out.color.r * shade, out.color.g * shade, out.color.b * shade, out.color.a};
    }
    return true;
}

bool FigureReader::ReadMesh(const Json& j, const std::string& where, MeshKind& out) {
    std::string name;
    if (!Get(j, "mesh", where, name, true)) return false;
    const auto kind = MeshKindNamed(name);
    if (!kind)
        return Fail(Join(where, "mesh"), Quote(name) + " is not a mesh; meshes: " + std::string(kMeshNames));
    out = *kind;
    return true;
}

// All channels of a motion share one flat list of terms, and each channel owns a contiguous run of
// it. A channel of two terms followed by one of three gives first 0, count 2 and then first 2,
// count 3.
bool FigureReader::ReadMotion(const Json& j, const std::string& where, const FigureDescription& f,
                              FigureMotion& m) {
    if (!j.is_object()) return FailExpected(where, "an object of channels", j);
    for (const auto& [key, value] : j.items()) {
        const std::string at = Join(where, key);
        if (key == "loop") {
            if (!Get(j, "loop", where, m.loop, true)) return false;
            continue;
        }
        MotionChannel channel;
        if (!ReadChannelTarget(key, where, f, channel.target)) return false;
        channel.first = static_cast<uint16_t>(m.terms.size());
        if (value.is_number()) {
            MotionTerm term;
            if (!ReadTerm(value, at, m, term)) return false;
            // An empty list is refused because EvaluateInto reads a channel's first term before it
            // looks at the count.
            m.terms.push_back(term);
        } else if (value.is_array() && !value.empty()) {
            for (size_t i = 0; i < value.size(); ++i) {
                MotionTerm term;
                if (!ReadTerm(value[i], Indexed(at, i), m, term)) return false;
                m.terms.push_back(term);
            }
        } else {
            return FailExpected(at, "a number or a list of numbers and terms", value);
        }
        // Checked after each channel, before its count is narrowed to 16 bits and before the next
        // channel's start is, so neither conversion can lose bits.
        if (m.terms.size() > kMaxMotionTerms)
            return Fail(where, "a motion sums at most " + std::to_string(kMaxMotionTerms) + " terms");
        channel.count = static_cast<uint16_t>(m.terms.size() - channel.first);
        m.channels.push_back(channel);
    }
    return true;
}

bool FigureReader::ReadChannelTarget(const std::string& key, const std::string& where,
                                     const FigureDescription& f, uint16_t& target) {
    static constexpr std::pair<std::string_view, RootChannel> kRoot[] = {{"bob", RootChannel::Bob},
                                                                         {"lean", RootChannel::Lean},
                                                                         {"yaw", RootChannel::Yaw},
                                                                         {"roll", RootChannel::Roll}};
    // Root channels are matched on the whole key. A part may still be called "bob", because its
    // channels are written "bob.x" and so on.
    for (const auto& [name, channel] : kRoot)
        if (key == name) {
            target = static_cast<uint16_t>(channel);
            return true;
        }
    const size_t dot = key.rfind('.');
    const std::string axis = dot == std::string::npos ? "" : key.substr(dot + 1);
    if (dot == std::string::npos || (axis != "x" && axis != "y" && axis != "z"))
        return Fail(where, "unknown channel " + Quote(key) +
                               "; channels: loop, bob, lean, yaw, roll, <part>.x, "
                               "<part>.y, <part>.z");
    const int part = f.FindPart(std::string_view(key).substr(0, dot));
    if (part < 0) return Fail(Join(where, key), "no part named " + Quote(key.substr(0, dot)));
    // The letters x, y and z are consecutive, so subtracting 'x' gives axis 0, 1 or 2, the same
    // order in which ReadPart stores the rest angles.
    target = static_cast<uint16_t>(PartChannel(static_cast<size_t>(part), axis[0] - 'x'));
    return true;
}

// Fills `term` but leaves appending it to the caller. A wave may also add its cycle count to the
// motion, which is why `m` is passed along.
bool FigureReader::ReadTerm(const Json& j, const std::string& where, FigureMotion& m, MotionTerm& term) {
    std::string error;
    // A bare number sets the amount alone; the shape stays as MotionTerm initialises it.
    if (j.is_number()) return FieldTraits<float>::Read(j, term.amount, error) || Fail(where, error);
    if (!j.is_object()) return FailExpected(where, "a number or a term", j);
    const WaveShape* wave = nullptr;
    std::string shape;
    // The first key that names a shape wins and the loop stops there. A second shape in the same
    // term is then caught by CheckObject, whose list allows only the chosen one.
    for (const auto& [key, value] : j.items()) {
        for (const WaveShape& w : kWaveShapes)
            if (key == w.key) wave = &w;
        if (wave || key == "ease" || key == "pulse" || key == "ramp") {
            shape = key;
            break;
        }
    }
    if (shape.empty()) return Fail(where, "a term names its shape, one of " + std::string(kTermShapes));
    // The amount is the value of the shape's own key: {"sin": 12, "cycles": 2} swings by 12, twice
    // over the clip.
    if (!Get(j, shape.c_str(), where, term.amount, true)) return false;

    if (wave) {
        float cycles = 1;
        if (!CheckObject(j, where, {shape, "cycles"}) || !Get(j, "cycles", where, cycles, false))
            return false;
        if (cycles <= 0) return Fail(Join(where, "cycles"), "must be greater than 0");
        // Waves with the same cycle count share one entry, so EvaluateInto computes their sine and
        // cosine once per pose. The limit below matches the fixed array it computes them into.
        auto found = std::find(m.cycles.begin(), m.cycles.end(), cycles);
        if (found == m.cycles.end()) {
            if (m.cycles.size() == kMaxMotionWaves)
                return Fail(where, "a motion's waves run at most " + std::to_string(kMaxMotionWaves) +
                                       " different cycle counts");
            found = m.cycles.insert(m.cycles.end(), cycles);
        }
        term.shape = wave->shape;
        // Index into the table of waves built by EvaluateInto. A cosine on the motion's second
        // distinct count gets 2 * 1 + 1 = 3, and the sine on that count gets 2. It depends on the
        // order of m.cycles, so entries may only be appended.
        term.wave = static_cast<uint8_t>(2 * (found - m.cycles.begin()) + (wave->cosine ? 1 : 0));
        return true;
    }
    if (shape == "ramp") {
        term.shape = MotionTerm::Shape::Ramp;
        return CheckObject(j, where, {"ramp"});
    }
    if (shape == "ease") {
        term.shape = MotionTerm::Shape::Ease;
        // Either key switches the fall on, and ReadSpan then requires both, so half a span is an
        // error. With neither, ReadSpan returns at once and the fall span is not read.
        term.falls = j.contains("fallFrom") || j.contains("fallTo");
        return CheckObject(j, where, {"ease", "from", "to", "fallFrom", "fallTo"}) &&
               ReadSpan(j, "from", "to", where, true, term.from, term.to) &&
               ReadSpan(j, "fallFrom", "fallTo", where, term.falls, term.fallFrom, term.fallTo);
    }
    // Of the shapes the key loop accepts, only pulse is left here. With a repeat other than 1 the
    // span is a fraction of each repetition, not of the clip: at repeat 2 and span 0.25 to 0.75,
    // clip time 0.75 wraps to 0.5, the peak of the second pulse.
    term.shape = MotionTerm::Shape::Pulse;
    if (!CheckObject(j, where, {"pulse", "from", "to", "repeat"}) ||
        !ReadSpan(j, "from", "to", where, true, term.from, term.to) ||
        !Get(j, "repeat", where, term.repeat, false))
        return false;
    return term.repeat > 0 || Fail(Join(where, "repeat"), "must be greater than 0");
}

bool FigureReader::ReadSpan(const Json& j, const char* fromKey, const char* toKey, const std::string& where,
                            bool required, float& from, float& to) {
    if (!required) return true;
    if (!Get(j, fromKey, where, from, true) || !Get(j, toKey, where, to, true)) return false;
    // The end must be strictly later because Ease and Pulse divide by the length of the span.
    return to > from || Fail(where, std::string("'") + toKey + "' must be after '" + fromKey + "'");
}

bool FigureReader::ReadMotionName(const Json& j, const std::string& where, const FigureDescription& f,
                                  int& out) {
    std::string name;
    std::string error;
    if (!FieldTraits<std::string>::Read(j, name, error)) return Fail(where, error);
    // `out` is overwritten even when the lookup fails and is then negative, so callers must use it
    // only after a true result.
    out = f.FindMotion(name);
    if (out >= 0) return true;
    std::string names;
    for (const FigureMotion& m : f.motions)
        names += (names.empty() ? "" : ", ") + m.name;
    return Fail(where, "no motion named " + Quote(name) + "; motions: " + names);
}

// Called ahead of the Get calls in most readers, so a value that isn't an object is reported as
// such and not as a missing field.
bool FigureReader::CheckObject(const Json& j, const std::string& where,
                               std::initializer_list<std::string_view> known) {
    if (!j.is_object()) return FailExpected(where, "an object", j);
    const std::string unknown = UnknownFieldMessage(j, known);
    return unknown.empty() || Fail(where, unknown);
}

// Returns false so that callers can write `return Fail(...)` or `ok || Fail(...)`. It replaces any
// earlier message, so a caller must stop after a failure to keep the first one.
bool FigureReader::Fail(const std::string& where, const std::string& problem) {
    error_ = file_ + ": " + (where.empty() ? "" : where + ": ") + problem;
    return false;
}

bool FigureReader::FailExpected(const std::string& where, std::string_view what, const Json& found) {
    std::string problem;
    ExpectedButFound(problem, what, found);
    return Fail(where, problem);
}

} // namespace

// The result holds either a figure and an empty error, or a null figure and one line of error.
// Syntax errors come from ParseJson, which is given the file name for its message; everything
// later comes from the reader. A figure that fails partway is released here and never handed out.
FigureLoad ParseFigure(std::string_view text, std::string_view file, const LayerSettings& layers) {
    Json root;
    std::string error;
    if (!ParseJson(text, std::string(file), root, error)) return {nullptr, error};
    FigureReader reader{std::string(file), layers};
    auto figure = std::make_shared<FigureDescription>();
    figure->file = file;
    if (!reader.Read(root, *figure)) return {nullptr, reader.error()};
    return {std::move(figure), ""};
}

} // namespace platform
