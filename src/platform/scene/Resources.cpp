/*
 * Finds the file behind a resource path and reads it whole. After the path check, an override
 * registered with the application wins, then the overlay folders in their order, then the assets
 * folder. Finding nothing is silent in Resolve, while LoadText logs a line before each empty
 * return.
 */
#include "platform/scene/Resources.h"

#include "platform/object/Application.h"
#include "platform/util/Log.h"

#include <fstream>
#include <sstream>

namespace platform::Resources {
namespace {
// A hundred times the largest asset (the play scene, 150 KB): a larger file is refused unread.
constexpr std::uintmax_t kMostBytes = 16u << 20;
} // namespace

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty()) return false;
    std::filesystem::path p{std::string(path)};
    // On Windows a path such as "C:x" or "\x" has a root name or a root directory without being
    // absolute, so each is tested.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused even though it ends up
    // inside.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::filesystem::path> Resolve(std::string_view path) {
    if (!IsSafeRelativePath(path)) return std::nullopt;
    const Application& app = Application::Current();
    // Returned without looking at the disk, so a missing override shows up only when it is read.
    if (const std::filesystem::path* file = app.ResourceOverride(std::string(path))) return *file;
    // Tells "unreadable here" from "not here": both return nothing, but only the second lets the
    // search go on to the next folder.
    bool broken = false;
    auto inFolder = [&path,
                     &broken](const std::filesystem::path& root) -> std::optional<std::filesystem::path> {
        const std::filesystem::path base = root / std::string(path);
        for (const char* ext : {".json", ".txt", ""}) {
            std::filesystem::path candidate = base;
            // Appends rather than replaces: "data.v2" becomes "data.v2.json", not "data.json".
            candidate += ext;
            std::error_code ec, linkEc;
            // status follows links and symlink_status below does not; the pair reveals a link
            // whose target is gone.
            const std::filesystem::file_status target = std::filesystem::status(candidate, ec);
            if (std::filesystem::is_regular_file(target)) return candidate;
            // A file that is there but cannot be reached (a symbolic link in a loop or to nowhere) is
            // an error, not an absence: the file it shadows must not be used silently instead.
            const bool link = std::filesystem::is_symlink(std::filesystem::symlink_status(candidate, linkEc));
            // not_a_directory means a parent in the path is a plain file, so the candidate cannot
            // exist either.
            const bool absent =
                ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
            if ((ec && !absent) || (link && target.type() == std::filesystem::file_type::not_found)) {
                Log::Error("resource '" + std::string(path) + "': " + candidate.string() +
                           " cannot be read: " + (ec ? ec.message() : "a link to nothing"));
                broken = true;
                return std::nullopt;
            }
        }
        return std::nullopt;
    };
    for (const std::filesystem::path& overlay : app.assetOverlays()) {
        if (auto found = inFolder(overlay)) return found;
        if (broken) return std::nullopt;
    }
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
    std::error_code ec;
    if (const std::uintmax_t size = std::filesystem::file_size(*file, ec); !ec && size > kMostBytes) {
        Log::Error("resource '" + file->string() + "' holds " + std::to_string(size) +
                   " bytes, more than the " + std::to_string(kMostBytes) + " a resource may; not read");
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not on `in`, so it yields an empty string; a
    // failed open is caught here.
    if (!in.good() && !in.eof()) {
        Log::Error("resource '" + file->string() + "' could not be read");
        return std::nullopt;
    }
    return text.str();
}

} // namespace platform::Resources
