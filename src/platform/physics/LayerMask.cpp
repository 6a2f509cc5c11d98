/*
 * Builds the layer names and collision masks from JSON and looks layers up by number or name.
 * Parsing begins with the built-in settings and lays the file's entries over them, logging what it
 * can't use, so the caller gets usable settings whatever the text holds. The LayerMask functions
 * at the end forward to the application's LayerSettings.
 */
#include "platform/physics/LayerMask.h"

#include "platform/object/Application.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/Resources.h"
#include "platform/util/Log.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Json = nlohmann::json;

constexpr const char* kResource = "ProjectSettings";
constexpr const char* kFile = "ProjectSettings.json";
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

void ReportError(std::string_view file, const std::string& where, const std::string& what,
                 const char* fallback) {
    Log::Error(std::string(file) + ": " + where + ": " + what + "; " + fallback);
}

// The whole text must be the number: "12" passes, while "12a", " 5" and "" fail. For "40" the
// layer is written before the range check fails, so use it only when this returns true.
bool ParseLayerNumber(std::string_view text, int& layer) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, layer);
    return ec == std::errc() && ptr == end && layer >= 0 && layer < LayerSettings::kLayerCount;
}

} // namespace

// Layers not named here keep an empty name, which NameToLayer never matches.
LayerSettings::LayerSettings(BuiltIn) {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    masks_.fill(kAllLayers);
}

// Delegating first means the settings are complete whichever way the constructor ends.
LayerSettings::LayerSettings() : LayerSettings(BuiltIn{}) {
    // A project without the file (a test's own assets folder) simply has the built-in layers.
    if (!Resources::Resolve(kResource)) {
        Log::Warning(std::string(kFile) +
                     " not found: layers keep their built-in names and every layer collides");
        return;
    }
    // If the resource resolves but its text can't be loaded, the built-in settings stay.
    if (auto text = Resources::LoadText(kResource)) *this = Parse(*text, kFile);
}

LayerSettings LayerSettings::Parse(std::string_view text, std::string_view file) {
    LayerSettings settings{BuiltIn{}};
    Json root;
    try {
        // The arguments after the text are: no callback, throw on errors, and accept comments in
        // the JSON.
        root = Json::parse(text, nullptr, true, true);
    } catch (const Json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
        const std::string what = e.what();
        // Cuts the library's prefix from the message; a message without a position is logged
        // whole.
        const size_t at = what.find("at line ");
        Log::Error(std::string(file) + ": broken JSON " + (at != std::string::npos ? what.substr(at) : what) +
                   "; layers keep their built-in names and every layer collides");
        return settings;
    }
    if (!root.is_object()) {
        ReportError(file, "top level", "expected an object, found " + DescribeJson(root),
                    "every layer collides");
        return settings;
    }
    // Names have to be read before the pairs, which refer to layers by name and may use names this
    // file defines.
    if (auto it = root.find("layers"); it != root.end()) settings.ReadLayers(*it, file);
    // A failure at the third pair comes after two pairs have already cleared bits, so every mask
    // is refilled. The names just read are kept.
    if (auto it = root.find("ignoredLayerPairs"); it != root.end() && !settings.ReadIgnoredPairs(*it, file))
        settings.masks_.fill(kAllLayers);
    return settings;
}

// Bad entries are skipped one by one and layers not mentioned keep their names. An entry "4":
// "Lava" replaces "Water", which then no longer finds a layer.
void LayerSettings::ReadLayers(const Json& layers, std::string_view file) {
    if (!layers.is_object()) {
        ReportError(file, "'layers'",
                    "expected an object of layer numbers to names, found " + DescribeJson(layers),
                    "layers keep their built-in names");
        return;
    }
    for (const auto& [key, value] : layers.items()) {
        const std::string where = "layers.\"" + key + "\"";
        int layer = 0;
        if (!ParseLayerNumber(key, layer)) {
            ReportError(file, where, "a layer number goes from 0 to 31", "entry skipped");
        } else if (!value.is_string()) {
            ReportError(file, where, "expected a name, found " + DescribeJson(value), "entry skipped");
        } else {
            names_[layer] = value.get<std::string>();
        }
    }
}

// Stops at the first bad entry and returns false with earlier pairs already applied; Parse undoes
// those.
bool LayerSettings::ReadIgnoredPairs(const Json& pairs, std::string_view file) {
    constexpr const char* kFallback = "every layer collides";
    if (!pairs.is_array()) {
        ReportError(file, "'ignoredLayerPairs'",
                    "expected a list of [layer, layer] name pairs, found " + DescribeJson(pairs), kFallback);
        return false;
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Json& pair = pairs[i];
        const std::string where = "ignoredLayerPairs[" + std::to_string(i) + "]";
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            ReportError(file, where, "expected two layer names, found " + DescribeJson(pair), kFallback);
            return false;
        }
        int layers[2];
        for (int k = 0; k < 2; ++k) {
            layers[k] = NameToLayer(pair[k].get<std::string>());
            // A -1 must not get past here, since the numbers become array indices and shift counts
            // below.
            if (layers[k] < 0) {
                ReportError(file, where, "no layer is named '" + pair[k].get<std::string>() + "'", kFallback);
                return false;
            }
        }
        // Both directions are cleared to keep the matrix symmetric: Water (4) with UI (5) clears
        // bit 5 of masks_[4] and bit 4 of masks_[5]. Naming one layer twice stops it from
        // colliding with itself.
        masks_[layers[0]] &= ~(1u << layers[1]);
        masks_[layers[1]] &= ~(1u << layers[0]);
    }
    return true;
}

const std::string& LayerSettings::LayerToName(int layer) const {
    // Static, because the function returns a reference that has to outlive the call.
    static const std::string kNone;
    return layer >= 0 && layer < kLayerCount ? names_[layer] : kNone;
}

int LayerSettings::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this check "" would find the first of them,
    // layer 3 among the built-ins. When two layers share a name, the lower number wins.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const LayerSettings& LayerSettings::Current() {
    return Application::Current().Get<LayerSettings>();
}

namespace LayerMask {

int NameToLayer(std::string_view name) {
    return LayerSettings::Current().NameToLayer(name);
}

std::string LayerToName(int layer) {
    return LayerSettings::Current().LayerToName(layer);
}

// Water and UI give 16 | 32 = 48. An empty list gives 0, which selects no layer.
int GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0)
            Log::Error("LayerMask::GetMask: no layer is named '" + std::string(name) + "'");
        else
            mask |= 1u << layer;
    }
    // With layer 31 in the mask the result is negative; the bits are the same, so test it with &
    // and not by its sign.
    return static_cast<int>(mask);
}

} // namespace LayerMask

} // namespace platform
