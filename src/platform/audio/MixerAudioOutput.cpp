/*
 * Plays voices, numbered by the caller, on the mixer's channels. Open starts SDL's audio and the
 * device, and passes on the format the device settled on. Start has ChunkFor convert the clip to
 * that format, picks a channel and notes the pairing in two maps, one for each direction. The
 * other calls go from voice to channel through ChannelOf, and do nothing, or answer false, for a
 * voice that has no channel.
 */
#include "platform/audio/MixerAudioOutput.h"

#include "platform/audio/MixerLibrary.h"
#include "platform/util/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Channels 0 to 14 carry effects and 15 carries music, so Open allocates 16.
constexpr int kEffectChannels = 15;
constexpr int kMusicChannel = kEffectChannels; // the last one
constexpr int kEffectsGroup = 1;
} // namespace

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open() {
    std::string error;
    const MixerLibrary* mixer = MixerLibrary::Load(error);
    if (!mixer) {
        Log::Error("audio: no sound: " + error);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("audio: no sound: SDL audio could not start: ") + SDL_GetError());
        return nullptr;
    }
    if (mixer->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Error(std::string("audio: no sound: the mixer could not open the device: ") + SDL_GetError());
        // No object exists yet whose destructor would do this, so the subsystem started above is
        // shut down here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    uint16_t format = 0;
    // The device may not run at what was asked for, so the real values are read back; ChunkFor
    // converts to these.
    mixer->QuerySpec(&frequency, &format, &channels);
    mixer->AllocateChannels(kEffectChannels + 1);
    mixer->GroupChannels(0, kEffectChannels - 1, kEffectsGroup);
    return std::unique_ptr<MixerAudioOutput>(new MixerAudioOutput(*mixer, frequency, format, channels));
}

MixerAudioOutput::MixerAudioOutput(const MixerLibrary& mixer, int frequency, uint16_t format, int channels)
    : mix_(mixer), frequency_(frequency), format_(format), channels_(channels) {}

// The order matters: the channels stop (-1 means all of them) before the chunks they read are
// freed, and the chunks go before the mixer closes.
MixerAudioOutput::~MixerAudioOutput() {
    mix_.HaltChannel(-1);
    for (auto& [clip, entry] : chunks_)
        mix_.FreeChunk(entry.second);
    mix_.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Looks the clip up by address and converts it on the first request; null when the conversion
// cannot be set up or the mixer refuses the data.
Mix_Chunk* MixerAudioOutput::ChunkFor(const AudioClipPtr& clipPtr) {
    const AudioClip& clip = *clipPtr;
    if (const auto it = chunks_.find(&clip); it != chunks_.end()) return it->second.second;
    SDL_AudioCVT cvt;
    const uint8_t clipChannels = clip.stereo() ? 2 : 1;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, clipChannels, clip.sampleRate, format_,
                          static_cast<uint8_t>(channels_), frequency_) < 0) {
        Log::Error("audio: cannot convert " + clip.name + ": " + SDL_GetError());
        return nullptr;
    }
    const std::vector<int16_t>& left = clip.samples();
    const std::vector<int16_t>& right = clip.right();
    // One second of stereo at 22050 Hz is 22050 * 2 * 2 = 88200 bytes.
    const int bytes = static_cast<int>(left.size() * clipChannels * sizeof(int16_t));
    cvt.len = bytes;
    // SDL converts in place, so the buffer has room for the largest stage, len_mult times the
    // input. It comes from SDL's allocator because the mixer will free it.
    cvt.buf = static_cast<uint8_t*>(SDL_malloc(static_cast<size_t>(bytes) * cvt.len_mult));
    auto* frames = reinterpret_cast<int16_t*>(cvt.buf);
    // The right side is read at the left's indices, so a stereo clip needs both sides equally
    // long.
    for (size_t i = 0; i < left.size(); ++i) { // interleaved: left, right
        frames[i * clipChannels] = left[i];
        if (clip.stereo()) frames[i * 2 + 1] = right[i];
    }
    // A clip already in the device's format is not converted, and SDL leaves len_cvt unset then.
    if (cvt.needed)
        SDL_ConvertAudio(&cvt);
    else
        cvt.len_cvt = cvt.len;
    Mix_Chunk* chunk = mix_.QuickLoad_RAW(cvt.buf, static_cast<uint32_t>(cvt.len_cvt));
    if (!chunk) {
        // Without a chunk the buffer has no other owner.
        SDL_free(cvt.buf);
        return nullptr;
    }
    chunk->allocated = 1; // the mixer frees the converted buffer with the chunk
    // Held with its clip, so that the address stays this clip's for as long as the chunk exists.
    chunks_[&clip] = {clipPtr, chunk};
    return chunk;
}

bool MixerAudioOutput::Start(int voice, const AudioClipPtr& clip, AudioGroup group, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return false;
    int channel = kMusicChannel;
    if (group == AudioGroup::Effects) {
        channel = mix_.GroupAvailable(kEffectsGroup);
        // With no free channel the effect that has played longest is cut off. This can give -1
        // too, hence the check below.
        if (channel < 0) channel = mix_.GroupOldest(kEffectsGroup);
    }
    if (channel < 0) return false;
    // The voice that had this channel loses it; otherwise a later Stop or Pause of that voice
    // would act on the new sound.
    if (const auto old = voiceOnChannel_.find(channel); old != voiceOnChannel_.end())
        channelOfVoice_.erase(old->second);
    // A loop count of -1 repeats without end and 0 plays once; the last -1 sets no time limit.
    channel = mix_.PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1);
    if (channel < 0) return false;
    // The volume belongs to the channel, so each start replaces what the former sound left. With
    // the mixer's maximum of 128, 0.5 gives 64.
    mix_.Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    channelOfVoice_[voice] = channel;
    voiceOnChannel_[channel] = voice;
    return true;
}

// Gives -1 for an unknown voice, as 0 is a real channel.
int MixerAudioOutput::ChannelOf(int voice) const {
    const auto it = channelOfVoice_.find(voice);
    return it == channelOfVoice_.end() ? -1 : it->second;
}

void MixerAudioOutput::Pause(int voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) mix_.Pause(channel);
}

void MixerAudioOutput::Resume(int voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) mix_.Resume(channel);
}

void MixerAudioOutput::Stop(int voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) mix_.HaltChannel(channel);
}

// A voice keeps its entry after its sound ends, so the mixer is asked as well. It counts a paused
// channel as playing.
bool MixerAudioOutput::IsPlaying(int voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && mix_.Playing(channel) != 0;
}

} // namespace platform
