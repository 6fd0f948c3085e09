#pragma once
// The base of the event sounds: a list of clips played once each, a random one unless an index is
// given, at a volume and a pitch that varies a little per play. It adds its own audio source
// when it is created and follows the sound setting and the ad mute (SettingMutedSound).

#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/audio/setting_muted_sound.h"

class Audio : public SettingMutedSound<AudioSettingSavable> {
    ENGINE_COMPONENT(Audio)
public:
    std::vector<engine::AudioClip*> audioClips;
    float volume = 1.0f;
    // The largest random deviation of the pitch from 1.
    float pitchVariation = 0.0f;

    void Awake() override;

    // Plays the clip at the index, or a random one for a negative index, without cutting a clip
    // that still sounds. An empty list or an empty slot plays nothing.
    void Play(int index = -1);
};
