/*
 * Gives the named effects one shared source and one gate: the slot methods go through PlaySound,
 * which checks the source, the clip and the sound setting before playing.
 */
#include "game/audio/sfx.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"

void SFX::Awake() {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (source == nullptr) {
        source = GetGameObject().AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
    }
    audioSource = source;
}

void SFX::PlaySound(engine::AudioClip* clip, float pitch, engine::AudioSource* source) {
    if (source == nullptr) {
        source = audioSource.Get();
    }
    // The setting is read at each call, so switching it off blocks new clips but does not stop one
    // already playing.
    if (source == nullptr || clip == nullptr ||
        !GameSettings::Default().Get<AudioSettingSavable>()->Value()) {
        return;
    }
    // The pitch stays on the source after the call, even on one the caller passed in.
    source->SetPitch(pitch);
    source->PlayOneShot(clip);
}

void SFX::Reflect(engine::TypeBuilder<SFX>& type) {
    type.Field("itemLand1st", &SFX::itemLand1st)
        .Field("itemLand2ndOK", &SFX::itemLand2ndOK)
        .Field("itemLand2ndFAIL", &SFX::itemLand2ndFAIL)
        .Field("boxMoveOut", &SFX::boxMoveOut)
        .Field("bonusMode", &SFX::bonusMode)
        .Field("goldClick", &SFX::goldClick)
        .Field("goldLand", &SFX::goldLand)
        .Field("victory", &SFX::victory)
        .Field("defeat", &SFX::defeat)
        .Field("uiButton", &SFX::uiButton);
}
