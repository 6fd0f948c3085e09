#pragma once
// One sound per game moment: each plays a random clip of its list when its bus event arrives.

#include "game/audio/audio.h"

class CollectibleUnlocked;
class CollectionElementFeatured;
class LevelProgressAdded;
class LevelSummaryStarted;
class RewardPanelRequested;

// A skin was unlocked.
class CollectibleUnlockedAudio : public Audio {
    ENGINE_COMPONENT(CollectibleUnlockedAudio)
public:
    void Awake() override;

private:
    void OnCollectibleUnlocked(const CollectibleUnlocked& e);
};

// A skin became the featured one: every hop of the random unlock ticks.
class CollectionElementFeaturedAudio : public Audio {
    ENGINE_COMPONENT(CollectionElementFeaturedAudio)
public:
    void Awake() override;

private:
    void OnCollectionElementFeatured(const CollectionElementFeatured& e);
};

// The currency changed, up or down.
class CurrencyChangedAudio : public Audio {
    ENGINE_COMPONENT(CurrencyChangedAudio)
public:
    void Awake() override;

private:
    void OnCurrencyChanged(const SavableChanged& e);
};

// The level's progress is just complete: its total equals the required amount.
class LevelCompletedAudio : public Audio {
    ENGINE_COMPONENT(LevelCompletedAudio)
public:
    void Awake() override;

private:
    void OnLevelProgressAdded(const LevelProgressAdded& e);
};

class LevelSummaryStartedAudio : public Audio {
    ENGINE_COMPONENT(LevelSummaryStartedAudio)
public:
    void Awake() override;

private:
    void OnLevelSummaryStarted(const LevelSummaryStarted& e);
};

class RewardPanelRequestedAudio : public Audio {
    ENGINE_COMPONENT(RewardPanelRequestedAudio)
public:
    void Awake() override;

private:
    void OnRewardPanelRequested(const RewardPanelRequested& e);
};
