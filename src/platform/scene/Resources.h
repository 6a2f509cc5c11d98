// The resource loader: resources are addressed by the game's paths without extension
// ("game_data", "Level/Level01", "Prefabs/Hero") relative to the assets folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::Resources {

// The file behind a resource path (tries ".json", then ".txt", then the path as given), or nothing
// when there is none. Paths that are absolute or climb out with ".." are refused: they come from
// configuration, and a resource always lives inside the assets folder.
std::optional<std::filesystem::path> Resolve(std::string_view path);

// The whole text of a resource; nothing (and an error line naming the path) when it is missing
// or unreadable.
std::optional<std::string> LoadText(std::string_view path);

// True when `path` is a relative path that stays inside its root.
bool IsSafeRelativePath(std::string_view path);

} // namespace platform::Resources
