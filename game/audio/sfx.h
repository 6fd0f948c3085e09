#pragma once
// Named sound effects for controls and animations configured in the scene: ten clip slots played
// once on the singleton's own audio source while the sound setting is on. Ads do not mute them.
//
//   if (SFX* sfx = SFX::Instance()) { sfx->PlayUIButton(); }

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "game/core/scene_singleton.h"

namespace engine {
class AudioSource;
}

class SFX : public SceneSingleton<SFX> {
    ENGINE_COMPONENT(SFX)
public:
    engine::AudioClip* itemLand1st = nullptr;
    engine::AudioClip* itemLand2ndOK = nullptr;
    engine::AudioClip* itemLand2ndFAIL = nullptr;
    engine::AudioClip* boxMoveOut = nullptr;
    engine::AudioClip* bonusMode = nullptr;
    engine::AudioClip* goldClick = nullptr;
    engine::AudioClip* goldLand = nullptr;
    engine::AudioClip* victory = nullptr;
    engine::AudioClip* defeat = nullptr;
    engine::AudioClip* uiButton = nullptr;

    // Takes the audio source of its object, adding one when there is none.
    void Awake() override;

    void ItemLand1st(float pitch = 1.0f) { PlaySound(itemLand1st, pitch); }
    void ItemLand2ndOK(float pitch = 1.0f) { PlaySound(itemLand2ndOK, pitch); }
    void ItemLand2ndFAIL(float pitch = 1.0f) { PlaySound(itemLand2ndFAIL, pitch); }
    void BoxMoveOut(float pitch = 1.0f) { PlaySound(boxMoveOut, pitch); }
    void BonusMode(float pitch = 1.0f) { PlaySound(bonusMode, pitch); }
    void GoldClick(float pitch = 1.0f) { PlaySound(goldClick, pitch); }
    void GoldLand(float pitch = 1.0f) { PlaySound(goldLand, pitch); }
    void PlayVictory() { PlaySound(victory); }
    void PlayDefeat() { PlaySound(defeat); }
    void PlayUIButton() { PlaySound(uiButton); }

    // Plays the clip once at the pitch on the source (the singleton's own when none is given),
    // only while the sound setting is on.
    void PlaySound(engine::AudioClip* clip, float pitch = 1.0f, engine::AudioSource* source = nullptr);

    [[nodiscard]] engine::AudioSource* Source() const { return audioSource.Get(); }

private:
    engine::Ref<engine::AudioSource> audioSource;
};
