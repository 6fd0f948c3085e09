/*
 * Describes the sound components' fields to the engine's reflection and registers the component
 * types in one call. The event sounds add no fields of their own: they name Audio as their base
 * and share its clip list, volume and pitch variation. The level end sounds and the sounds of
 * moments in play describe themselves beside their own code and are just registered here.
 */
#include "game/audio/sound_types.h"

#include "engine/audio/audio_clip.h"
// GCC 12 reports a false out-of-bounds copy in the asset field codec's type name when it inlines it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "engine/scene/reflect.h"
#pragma GCC diagnostic pop
#include "game/audio/ambient_sound.h"
#include "game/audio/audio.h"
#include "game/audio/event_sounds.h"
#include "game/audio/level_end_audio.h"
#include "game/audio/music.h"
#include "game/audio/play_sounds.h"
#include "game/audio/sfx.h"

// These fields serve the derived sounds too: FanAudio, for one, loops the first entry of
// audioClips at volume. The strings are the reflected names, so they can stay as they are when a
// C++ member is renamed.
void Audio::Reflect(engine::TypeBuilder<Audio>& type) {
    type.Field("audioClips", &Audio::audioClips)
        .Field("volume", &Audio::volume)
        .Field("pitchVariation", &Audio::pitchVariation);
}

void CollectibleUnlockedAudio::Reflect(engine::TypeBuilder<CollectibleUnlockedAudio>& type) {
    type.Base<Audio>();
}

void CollectionElementFeaturedAudio::Reflect(engine::TypeBuilder<CollectionElementFeaturedAudio>& type) {
    type.Base<Audio>();
}

void CurrencyChangedAudio::Reflect(engine::TypeBuilder<CurrencyChangedAudio>& type) {
    type.Base<Audio>();
}

void LevelCompletedAudio::Reflect(engine::TypeBuilder<LevelCompletedAudio>& type) {
    type.Base<Audio>();
}

void LevelSummaryStartedAudio::Reflect(engine::TypeBuilder<LevelSummaryStartedAudio>& type) {
    type.Base<Audio>();
}

void RewardPanelRequestedAudio::Reflect(engine::TypeBuilder<RewardPanelRequestedAudio>& type) {
    type.Base<Audio>();
}

void Music::Reflect(engine::TypeBuilder<Music>& type) {
    (void)type;
}

// AmbientSound names no Audio base, so it has one clip of its own instead of the shared list.
void AmbientSound::Reflect(engine::TypeBuilder<AmbientSound>& type) {
    type.Field("audioClip", &AmbientSound::audioClip)
        .Field("transitionDuration", &AmbientSound::transitionDuration);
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

// A new sound component needs a line here as well as its Reflect. GiantSizeSound has none because
// PlaysGrowing is pure virtual: only its derived sounds can be created.
void RegisterSoundTypes() {
    engine::RegisterType<Audio>();
    engine::RegisterType<CollectibleUnlockedAudio>();
    engine::RegisterType<CollectionElementFeaturedAudio>();
    engine::RegisterType<CurrencyChangedAudio>();
    // Not the same moment as LevelWinAudio below: this one listens for LevelProgressAdded, that
    // one for the hub's LevelWin.
    engine::RegisterType<LevelCompletedAudio>();
    engine::RegisterType<LevelWinAudio>();
    engine::RegisterType<LevelFailAudio>();
    engine::RegisterType<LevelSummaryStartedAudio>();
    engine::RegisterType<RewardPanelRequestedAudio>();
    engine::RegisterType<Music>();
    engine::RegisterType<AmbientSound>();
    engine::RegisterType<SFX>();
    engine::RegisterType<GiantGrowAudio>();
    engine::RegisterType<GiantShrinkAudio>();
    engine::RegisterType<FanAudio>();
    engine::RegisterType<FireworkAudio>();
    engine::RegisterType<ReviveAudio>();
}
