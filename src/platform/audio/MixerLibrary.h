// SDL2_mixer's functions, as the mixer output calls them. On the desktop the library is loaded when
// the window first opens sound, not linked: it pulls in some twenty codec libraries whose loading
// cost every other run (headless ones, tools, each test) about 20 ms of start-up. The browser's and
// the phone's builds link it (an app carries the library inside it, under another name). Loaded
// once; kept for the life of the process.
#pragma once

#include <SDL_mixer.h>
#include <string>

namespace platform {

#define THRONG_MIXER_FUNCTIONS(X)                                                                            \
    X(OpenAudio)                                                                                             \
    X(CloseAudio)                                                                                            \
    X(QuerySpec)                                                                                             \
    X(AllocateChannels)                                                                                      \
    X(GroupChannels)                                                                                         \
    X(GroupAvailable)                                                                                        \
    X(GroupOldest)                                                                                           \
    X(QuickLoad_RAW)                                                                                         \
    X(FreeChunk)                                                                                             \
    X(PlayChannelTimed)                                                                                      \
    X(HaltChannel)                                                                                           \
    X(Volume)                                                                                                \
    X(Pause)                                                                                                 \
    X(Resume)                                                                                                \
    X(Playing)

struct MixerLibrary {
#define THRONG_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
    THRONG_MIXER_FUNCTIONS(THRONG_MIXER_POINTER)
#undef THRONG_MIXER_POINTER

    // Nothing, with `error` saying why, when the library or one of its functions is missing.
    static const MixerLibrary* Load(std::string& error);
};

} // namespace platform
