#pragma once
// The ambient loop on the audio source of its object: the clip is played again and again, each
// play starting transitionDuration seconds before the previous one ends, so that the two overlap
// and the ambience never gaps. It follows the sound setting (not the music setting) and falls
// silent during ads; muting only silences the loop, which goes on.

#include "engine/audio/audio_clip.h"
#include "engine/time/routine.h"
#include "game/audio/setting_muted_sound.h"

class AmbientSound : public SettingMutedSound<AudioSettingSavable> {
    ENGINE_COMPONENT(AmbientSound)
public:
    engine::AudioClip* audioClip = nullptr;
    // Seconds of overlap between two plays.
    float transitionDuration = 2.0f;

    void Awake() override;
    void Start() override;

    // Seconds from one play to the next: the clip's length minus the transition, or the whole
    // length when the transition is not shorter than the clip.
    [[nodiscard]] float Interval() const;

private:
    engine::Routine AmbientLoop();
};
