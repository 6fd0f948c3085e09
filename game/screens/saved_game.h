#pragma once
// The persisted values the screens read, asked of the game-state set each time (the set replaces
// its savables when the store reloads).

#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/core/saved_counts.h"

inline int SavedLevelIndex() {
    return BoundedLevelIndex();
}
inline int SavedCurrency() {
    return BoundedCurrency();
}
inline bool SavedPolicyAccepted() {
    return GameState::Default().Get<PolicyAcceptedSavable>()->Value();
}
