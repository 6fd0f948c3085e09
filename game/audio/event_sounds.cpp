/*
 * Plays a sound when a game event arrives. Each component lets Audio::Awake set up the source and
 * the muting, subscribes its handler to one event and hands the subscription to Keep. The handlers
 * call Play without an index, which picks a random clip; those for currency and level progress
 * filter their event first.
 */
#include "game/audio/event_sounds.h"

#include "engine/scene/reflection.h"
#include "game/audio/audio.h"
#include "game/core/events/collection_events.h"
#include "game/core/events/level_events.h"
#include "game/core/events/reward_panel_requested.h"

void CollectibleUnlockedAudio::Awake() {
    // Without the base call there would be no audio source, and Play would return silently.
    Audio::Awake();
    Keep(CollectibleUnlocked::Subscribe<&CollectibleUnlockedAudio::OnCollectibleUnlocked>(this));
}

void CollectibleUnlockedAudio::OnCollectibleUnlocked(const CollectibleUnlocked&) {
    Play();
}

void CollectionElementFeaturedAudio::Awake() {
    Audio::Awake();
    Keep(CollectionElementFeatured::Subscribe<&CollectionElementFeaturedAudio::OnCollectionElementFeatured>(
        this));
}

void CollectionElementFeaturedAudio::OnCollectionElementFeatured(const CollectionElementFeatured&) {
    Play();
}

void CurrencyChangedAudio::Awake() {
    Audio::Awake();
    Keep(SavableChanged::Subscribe<&CurrencyChangedAudio::OnCurrencyChanged>(this));
}

void CurrencyChangedAudio::OnCurrencyChanged(const SavableChanged& e) {
    // SavableChanged is not specific to currency; As gives null for another savable, and no sound
    // is played.
    if (e.As<CurrencySavable>() != nullptr) {
        Play();
    }
}

void LevelCompletedAudio::Awake() {
    Audio::Awake();
    Keep(LevelProgressAdded::Subscribe<&LevelCompletedAudio::OnLevelProgressAdded>(this));
}

void LevelCompletedAudio::OnLevelProgressAdded(const LevelProgressAdded& e) {
    // The test is for equality: 10 of 10 plays, while 8 of 10 and 11 of 10 stay silent, so
    // progress added past the goal does not repeat the sound.
    if (e.TotalProgress == e.RequiredProgress) {
        Play();
    }
}

void LevelSummaryStartedAudio::Awake() {
    Audio::Awake();
    Keep(LevelSummaryStarted::Subscribe<&LevelSummaryStartedAudio::OnLevelSummaryStarted>(this));
}

void LevelSummaryStartedAudio::OnLevelSummaryStarted(const LevelSummaryStarted&) {
    Play();
}

void RewardPanelRequestedAudio::Awake() {
    Audio::Awake();
    Keep(RewardPanelRequested::Subscribe<&RewardPanelRequestedAudio::OnRewardPanelRequested>(this));
}

void RewardPanelRequestedAudio::OnRewardPanelRequested(const RewardPanelRequested&) {
    Play();
}

void CollectibleUnlockedAudio::Reflect(engine::TypeBuilder<CollectibleUnlockedAudio>& type) {
    // The base brings in audioClips, volume and pitchVariation, so content can set them on this
    // class as well; the classes below do the same.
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
