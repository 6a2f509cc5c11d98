#include "platform/scene/Resources.h"

#include "platform/object/Application.h"
#include "platform/util/Log.h"

#include <fstream>
#include <sstream>

namespace platform::Resources {

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty()) return false;
    std::filesystem::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::filesystem::path> Resolve(std::string_view path) {
    if (!IsSafeRelativePath(path)) return std::nullopt;
    const Application& app = Application::Current();
    if (const std::filesystem::path* file = app.ResourceOverride(std::string(path))) return *file;
    auto inFolder = [&path](const std::filesystem::path& root) -> std::optional<std::filesystem::path> {
        const std::filesystem::path base = root / std::string(path);
        for (const char* ext : {".json", ".txt", ""}) {
            std::filesystem::path candidate = base;
            candidate += ext;
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
        return std::nullopt;
    };
    for (const std::filesystem::path& overlay : app.assetOverlays())
        if (auto found = inFolder(overlay)) return found;
    return inFolder(app.assetsDir());
}

std::optional<std::string> LoadText(std::string_view path) {
    if (!IsSafeRelativePath(path)) {
        Log::Error("resource path '" + std::string(path) +
                   "' is not a relative path inside the assets folder");
        return std::nullopt;
    }
    auto file = Resolve(path);
    if (!file) {
        Log::Error("resource '" + std::string(path) + "' not found in " +
                   Application::Current().assetsDir().string());
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        Log::Error("resource '" + file->string() + "' could not be read");
        return std::nullopt;
    }
    return text.str();
}

} // namespace platform::Resources
