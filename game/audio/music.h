#pragma once
// The background music: the audio source on the same object holds and plays the music as the
// scene configures it; this component only mutes it by the music setting and during ads.

#include "game/audio/setting_muted_sound.h"

class Music : public SettingMutedSound<MusicSettingSavable> {
    ENGINE_COMPONENT(Music)
public:
    void Awake() override;
};
