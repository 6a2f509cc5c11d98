/*
 * Fills the table of SDL2_mixer function pointers once and gives callers of Load that same table.
 * Both forms of Bind walk THRONG_MIXER_FUNCTIONS: one takes the addresses of linked functions, the
 * other looks them up by name in the loaded library. A function added to the list is therefore
 * bound in either build.
 */
#include "platform/audio/MixerLibrary.h"

#include <SDL.h>
#include <optional>

namespace platform {
namespace {

#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
std::optional<MixerLibrary> Bind(std::string&) {
    MixerLibrary mixer;
#define THRONG_MIXER_LINK(name) mixer.name = &Mix_##name;
    THRONG_MIXER_FUNCTIONS(THRONG_MIXER_LINK)
#undef THRONG_MIXER_LINK
    return mixer;
}
#else
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

std::optional<MixerLibrary> Bind(std::string& error) {
    void* library = SDL_LoadObject(kLibrary);
    if (!library) {
        error = std::string("cannot load ") + kLibrary + ": " + SDL_GetError();
        return std::nullopt;
    }
    MixerLibrary mixer;
// One missing function fails the whole bind, so callers need not test single pointers for null.
#define THRONG_MIXER_LOAD(name)                                                                              \
    mixer.name = reinterpret_cast<decltype(mixer.name)>(SDL_LoadFunction(library, "Mix_" #name));            \
    if (!mixer.name) {                                                                                       \
        error = std::string(kLibrary) + " has no Mix_" #name;                                                \
        return std::nullopt;                                                                                 \
    }
    THRONG_MIXER_FUNCTIONS(THRONG_MIXER_LOAD)
#undef THRONG_MIXER_LOAD
    return mixer;
}
#endif

} // namespace

// The first call's outcome is kept, failure included, so a later call does not try again. The text
// must be declared before the table, whose initialiser writes to it.
const MixerLibrary* MixerLibrary::Load(std::string& error) {
    static std::string failure;
    static const std::optional<MixerLibrary> mixer = Bind(failure);
    if (!mixer) error = failure;
    return mixer ? &*mixer : nullptr;
}

} // namespace platform
