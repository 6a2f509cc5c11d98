// Layer names (0-31) and the collision matrix: which pairs of layers interact at all. Read from the
// resource "ProjectSettings" (assets/ProjectSettings.json) when first asked for; application lifetime.
// A broken file logs what is wrong and falls back to the built-in names with every layer colliding.
// The names and the matrix are the game's own, in that file.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace platform {

class LayerSettings {
public:
    static constexpr int kLayerCount = 32;

    // Loads "ProjectSettings" through Resources (this is what Application::Get<LayerSettings>() builds).
    LayerSettings();
    // Settings from a document's text; `file` names it in error lines.
    static LayerSettings Parse(std::string_view text, std::string_view file);

    const std::string& LayerToName(int layer) const; // "" for unnamed layers and numbers outside 0-31
    int NameToLayer(std::string_view name) const;    // -1 when no layer has that name
    // Bit j set: objects on `layer` and on layer j can touch.
    uint32_t CollisionMask(int layer) const { return masks_[layer & 31]; }
    bool Collides(int a, int b) const { return (CollisionMask(a) >> (b & 31)) & 1u; }

    // The application's settings.
    static const LayerSettings& Current();

private:
    struct BuiltIn {};
    explicit LayerSettings(BuiltIn);
    void ReadLayers(const nlohmann::json& layers, std::string_view file);
    bool ReadIgnoredPairs(const nlohmann::json& pairs, std::string_view file);

    std::array<std::string, kLayerCount> names_;
    std::array<uint32_t, kLayerCount> masks_;
};

namespace LayerMask {
inline constexpr int kIgnoreRaycastLayer = 2;
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
// The mask with the bits of the named layers; an unknown name is reported and adds nothing.
int GetMask(std::initializer_list<std::string_view> names);
template <class... Names> int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
}
} // namespace LayerMask

} // namespace platform
