// An audio player built as the start-up scene builds it (music source, effects source, the clips),
// for tests whose scene has none, and how often a clip has played.
#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/GameObject.h"
#include "services/AudioManager.h"

#include <string>

namespace testing_support {

inline AudioManager* MakeAudioPlayer() {
    using namespace platform;
    GameObject* object = GameObject::Create("AudioManager");
    auto* music = object->AddComponent<AudioSource>();
    music->group = AudioGroup::Music;
    music->clip = LoadAudioClip("Audio/music");
    music->loop = true;
    object->AddComponent<AudioSource>();
    auto* player = object->AddComponent<AudioManager>();
    for (auto [clip, name] : {std::pair{&player->tap, "tap"},
                              {&player->dead, "dead"},
                              {&player->equip, "equip"},
                              {&player->hit, "hit"},
                              {&player->gold, "gold"},
                              {&player->vitory, "victory"},
                              {&player->join, "join"},
                              {&player->bossHit, "boss"},
                              {&player->lose, "lose"}})
        *clip = LoadAudioClip(std::string("Audio/") + name);
    return player;
}

inline int Played(const std::string& clip) {
    return platform::AudioDevice::Current().CountPlayed(clip);
}

} // namespace testing_support
