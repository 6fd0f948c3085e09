#pragma once
// The persisted values the screens read, asked of the game-state set each time (the set replaces
// its savables when the store reloads).

#include "game/core/savable_set.h"
#include "game/core/savables.h"

inline int SavedLevelIndex() {
    return GameState::Default().Get<LevelIndexSavable>()->Value();
}
inline int SavedCurrency() {
    return GameState::Default().Get<CurrencySavable>()->Value();
}
inline bool SavedPolicyAccepted() {
    return GameState::Default().Get<PolicyAcceptedSavable>()->Value();
}
