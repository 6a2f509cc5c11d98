/*
 * Goes through the known keys of the player store and sets aside each value that has the wrong
 * type or lies out of range. CheckAll reads a key and hands a bad value to Reject, which builds
 * the message with Describe, has Keep write the value to a file, and only then deletes the key. A
 * value therefore leaves the store only once a copy of it is on disk. When the copy fails the key
 * stays, and the next check will reject it again.
 */
#include "data/StoredValues.h"

#include "data/G.h"
#include "platform/frame/Clock.h"
#include "platform/object/Application.h"
#include "platform/scene/FieldTraits.h"
#include "platform/util/Log.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

using platform::PlayerPrefs;
using platform::StoredValue;

namespace {

// Both bounds are inclusive and held in 64 bits, like the stored integer they are compared with.
struct IntKey {
    std::string_view key;
    int64_t least;
    int64_t most;
};

// The game's ints and the values each may hold.
constexpr IntKey kIntKeys[] = {{G::AUDIO, 0, 1},
                               {G::HAPTICS, 0, 1},
                               {G::LEVEL, 1, INT_MAX},
                               {G::UPGRADE_ROLECOUNT_LEVEL, 1, INT_MAX},
                               {G::UPGRADE_ROLEATTACK_LEVEL, 1, INT_MAX},
                               {G::UPGRADE_OFFLINEEARNING_LEVEL, 1, INT_MAX},
                               {G::UNLOCKRECORD, 1, INT_MAX},
                               {G::UNLOCKCOUNT, 0, INT_MAX}};
// Text keys are checked for their type alone; what the text says is not examined here, so an empty
// or malformed text passes.
constexpr std::string_view kTextKeys[] = {G::DATA_CENTER, G::LASTLEVERECORD, G::FIRST_LOGIN_TIME,
                                          G::LOGIN_TIME,  G::OWNED_LOOKS,    G::SELECTED_LOOK};

} // namespace

// An absent key is skipped, since having no value is normal and not an error. The type is tested
// before the range, because the integer means something only for an Integer value. The comparison
// is made in 64 bits: 4294967298 is found to be above INT_MAX, where a cast to a 32-bit int would
// first have turned it into 2.
void StoredValues::CheckAll() {
    for (const IntKey& check : kIntKeys) {
        const auto stored = PlayerPrefs::GetStored(check.key);
        if (!stored) continue;
        if (stored->type != StoredValue::Type::Integer)
            Reject(check.key, *stored, "expected a whole number");
        else if (stored->integer < check.least || stored->integer > check.most)
            Reject(check.key, *stored,
                   "must lie in [" + std::to_string(check.least) + ", " + std::to_string(check.most) + "]");
    }
    for (std::string_view key : kTextKeys) {
        const auto stored = PlayerPrefs::GetStored(key);
        if (stored && stored->type != StoredValue::Type::Text) Reject(key, *stored, "expected a text");
    }
}

// An integer is written out as decimal digits, and the other types are written from their bytes as
// they are.
void StoredValues::Reject(std::string_view key, const StoredValue& value, std::string_view why) {
    const std::string bytes =
        value.type == StoredValue::Type::Integer ? std::to_string(value.integer) : value.bytes;
    std::filesystem::path kept;
    std::string problem;
    const std::string what =
        "player store: '" + std::string(key) + "' holds " + Describe(value) + ": " + std::string(why);
    if (!Keep(key, bytes, ".txt", kept, problem)) {
        // Left in place rather than lost; the game still plays on the default.
        platform::Log::Error(what +
                             "; the default is used, and the value stays as it could not be kept aside (" +
                             problem + ")");
        return;
    }
    platform::Log::Error(what + "; the default is used and the value is kept in " + kept.string());
    // Reached only after Keep has succeeded; deleting earlier could lose the sole copy of the
    // value.
    PlayerPrefs::DeleteKey(key);
}

// On success `kept` names the new file and `problem` is untouched. On failure `problem` holds the
// reason, and `kept` may still name a path that was tried, so callers must go by the returned
// flag.
bool StoredValues::Keep(std::string_view key, const std::string& bytes, std::string_view extension,
                        std::filesystem::path& kept, std::string& problem) {
    const std::filesystem::path folder = platform::Application::Current().dataDir();
    std::error_code ec;
    // The result is not tested here: if the folder could not be made, opening the file below fails
    // and reports the reason.
    std::filesystem::create_directories(folder, ec);
    const std::string stem =
        std::string(key) + ".rejected-" + std::to_string(platform::Clock::NowUnixMillis());
    // Two rejections of one key in the same millisecond collide on the name, so the first try has
    // no suffix and later ones get -1 up to -99. Only an existing file leads to another try; other
    // errors end the loop at once.
    for (int n = 0; n < 100; ++n) {
        kept = folder / (stem + (n == 0 ? "" : "-" + std::to_string(n)) + std::string(extension));
        // "x": never replaces an earlier rejected value.
        std::FILE* file = std::fopen(kept.c_str(), "wx");
        if (!file) {
            if (errno == EEXIST) continue;
            problem = kept.string() + ": " + std::strerror(errno);
            return false;
        }
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        // The file is closed even after a short write, as fclose stands first in the test. Its
        // result counts too, because buffered bytes may fail to reach the disk only at that point.
        if (std::fclose(file) == 0 && written) return true;
        problem = kept.string() + ": write failed";
        std::filesystem::remove(kept, ec);
        return false;
    }
    problem = "no free file name for " + (folder / stem).string();
    return false;
}

std::string StoredValues::Describe(const StoredValue& value) {
    switch (value.type) {
    case StoredValue::Type::Integer:
        return "the integer " + std::to_string(value.integer);
    case StoredValue::Type::Real:
        return "the number " + value.bytes;
    case StoredValue::Type::Text:
        return "the text " + platform::Quote(value.bytes);
    case StoredValue::Type::Blob:
        return "a blob of " + std::to_string(value.bytes.size()) + " bytes";
    case StoredValue::Type::Null:
        break;
    }
    // Null leaves the switch by its break and ends here.
    return "null";
}
