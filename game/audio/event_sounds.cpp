#include "game/audio/event_sounds.h"

#include "game/core/events/collection_events.h"
#include "game/core/events/level_events.h"
#include "game/core/events/reward_panel_requested.h"

void CollectibleUnlockedAudio::Awake() {
    Audio::Awake();
    CollectibleUnlocked::AddListener<&CollectibleUnlockedAudio::OnCollectibleUnlocked>(this);
}

void CollectibleUnlockedAudio::OnDestroy() {
    CollectibleUnlocked::RemoveListener<&CollectibleUnlockedAudio::OnCollectibleUnlocked>(this);
    Audio::OnDestroy();
}

void CollectibleUnlockedAudio::OnCollectibleUnlocked(const CollectibleUnlocked&) {
    Play();
}

void CollectionElementFeaturedAudio::Awake() {
    Audio::Awake();
    CollectionElementFeatured::AddListener<&CollectionElementFeaturedAudio::OnCollectionElementFeatured>(
        this);
}

void CollectionElementFeaturedAudio::OnDestroy() {
    CollectionElementFeatured::RemoveListener<&CollectionElementFeaturedAudio::OnCollectionElementFeatured>(
        this);
    Audio::OnDestroy();
}

void CollectionElementFeaturedAudio::OnCollectionElementFeatured(const CollectionElementFeatured&) {
    Play();
}

void CurrencyChangedAudio::Awake() {
    Audio::Awake();
    SavableChanged::AddListener<&CurrencyChangedAudio::OnCurrencyChanged>(this);
}

void CurrencyChangedAudio::OnDestroy() {
    SavableChanged::RemoveListener<&CurrencyChangedAudio::OnCurrencyChanged>(this);
    Audio::OnDestroy();
}

void CurrencyChangedAudio::OnCurrencyChanged(const SavableChanged& e) {
    if (e.As<CurrencySavable>() != nullptr) {
        Play();
    }
}

void LevelCompletedAudio::Awake() {
    Audio::Awake();
    LevelProgressAdded::AddListener<&LevelCompletedAudio::OnLevelProgressAdded>(this);
}

void LevelCompletedAudio::OnDestroy() {
    LevelProgressAdded::RemoveListener<&LevelCompletedAudio::OnLevelProgressAdded>(this);
    Audio::OnDestroy();
}

void LevelCompletedAudio::OnLevelProgressAdded(const LevelProgressAdded& e) {
    if (e.TotalProgress == e.RequiredProgress) {
        Play();
    }
}

void LevelSummaryStartedAudio::Awake() {
    Audio::Awake();
    LevelSummaryStarted::AddListener<&LevelSummaryStartedAudio::OnLevelSummaryStarted>(this);
}

void LevelSummaryStartedAudio::OnDestroy() {
    LevelSummaryStarted::RemoveListener<&LevelSummaryStartedAudio::OnLevelSummaryStarted>(this);
    Audio::OnDestroy();
}

void LevelSummaryStartedAudio::OnLevelSummaryStarted(const LevelSummaryStarted&) {
    Play();
}

void RewardPanelRequestedAudio::Awake() {
    Audio::Awake();
    RewardPanelRequested::AddListener<&RewardPanelRequestedAudio::OnRewardPanelRequested>(this);
}

void RewardPanelRequestedAudio::OnDestroy() {
    RewardPanelRequested::RemoveListener<&RewardPanelRequestedAudio::OnRewardPanelRequested>(this);
    Audio::OnDestroy();
}

void RewardPanelRequestedAudio::OnRewardPanelRequested(const RewardPanelRequested&) {
    Play();
}
