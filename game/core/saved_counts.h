#pragma once
// The persisted counts the game does arithmetic on, read within bounds. A store edited by hand or
// damaged may hold any int: a value past a bound reads as that bound, so the next level, a level
// number or a balance plus a reward never overflows. The bounds lie far beyond any real play.

#include <algorithm>
#include <cstdint>

#include "game/core/savable_set.h"
#include "game/core/savables.h"

inline constexpr int MaxLevelIndex = 1'000'000;
inline constexpr int MaxCurrency = 1'000'000'000;

// value + change, computed without overflow and kept within [lowest, highest].
[[nodiscard]] inline int BoundedSum(int value, int64_t change, int lowest, int highest) {
    const int64_t sum = static_cast<int64_t>(value) + std::clamp<int64_t>(change, INT32_MIN, INT32_MAX);
    return static_cast<int>(std::clamp<int64_t>(sum, lowest, highest));
}

// A saved value within [lowest, highest]; one outside is logged once and read as the nearest bound.
[[nodiscard]] int WithinBounds(int value, int lowest, int highest, const char* what);

[[nodiscard]] inline int BoundedLevelIndex() {
    return WithinBounds(GameState::Default().Get<LevelIndexSavable>()->Value(), 0, MaxLevelIndex, "level index");
}

[[nodiscard]] inline int BoundedCurrency() {
    return WithinBounds(GameState::Default().Get<CurrencySavable>()->Value(), 0, MaxCurrency, "currency");
}

// Adds a gain (or, negative, a price) to the saved balance, which stays within [0, MaxCurrency].
inline void ChangeCurrency(int64_t change) {
    GameState::Default().Get<CurrencySavable>()->SetValue(BoundedSum(BoundedCurrency(), change, 0, MaxCurrency));
}
