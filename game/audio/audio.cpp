/*
 * Plays clips from a list through an audio source that Awake adds to the object, so Play does
 * nothing until Awake has run.
 */
#include "game/audio/audio.h"

#include <cstddef>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"

void Audio::Awake() {
    engine::AudioSource* source = GetGameObject().AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    audioSource = source;
    SubscribeMute();
}

void Audio::Play(int index) {
    if (audioClips.empty()) {
        return;
    }
    if (index < 0) {
        index = engine::Random::Range(0, static_cast<int>(audioClips.size()));
    }
    // Negative indices were replaced above, so the cast cannot wrap here; an index past the end
    // plays nothing.
    if (static_cast<size_t>(index) >= audioClips.size() ||
        audioClips[static_cast<size_t>(index)] == nullptr) {
        return;
    }
    engine::AudioSource* source = audioSource.Get();
    if (source == nullptr) {
        return;
    }
    // The pitch is drawn anew for each play: a variation of 0.1 gives values around 1 between 0.9
    // and 1.1.
    source->SetPitch(1.0f + engine::Random::Range(-pitchVariation, pitchVariation));
    source->SetVolume(volume);
    source->PlayOneShot(audioClips[static_cast<size_t>(index)]);
}

void Audio::Reflect(engine::TypeBuilder<Audio>& type) {
    type.Field("audioClips", &Audio::audioClips)
        .Field("volume", &Audio::volume)
        .Field("pitchVariation", &Audio::pitchVariation);
}
