#pragma once
// The reward progress of the game state, from 0 to 100, asked of the set each time (the set
// replaces its savables when the store reloads). At 100 the next reward is due.

#include "game/core/savable_set.h"
#include "game/core/savables.h"

inline constexpr int FullRewardProgress = 100;

inline int SavedRewardProgress() {
    return GameState::Default().Get<RewardProgressSavable>()->Value();
}
inline void SaveRewardProgress(int value) {
    GameState::Default().Get<RewardProgressSavable>()->SetValue(value);
}
