#pragma once
// The game's persisted values. Game state (GameState::Default): level index, currency, reward
// progress, policy, unlocked skins and the chosen skins. Settings (GameSettings::Default): sound,
// music, vibration and the developer switches.

#include <string>

#include "game/core/savable.h"

// Index of the level to play next; 0 is the first level.
class LevelIndexSavable : public SingleValueSavable<int> {};

// Soft currency balance.
class CurrencySavable : public SingleValueSavable<int> {};

// Progress towards the next reward, 0 to 100.
class RewardProgressSavable : public SingleValueSavable<int> {};

class PolicyAcceptedSavable : public SingleValueSavable<bool> {};

// Unique ids of the unlocked collectibles, each with the value true.
class CollectionSavable : public DictionarySavable<std::string, bool> {
public:
    // The stored boolean is not consulted.
    [[nodiscard]] bool IsUnlocked(const std::string& uniqueId) const {
        bool unlocked = false;
        return TryGetValue(uniqueId, unlocked);
    }
    // Adds the id when it is absent (raising SavableChanged); does nothing when present.
    void Unlock(const std::string& uniqueId) {
        if (!IsUnlocked(uniqueId)) {
            Add(uniqueId, true);
        }
    }
};

// Unique id of the last unlocked collectible, written on every unlock.
class LastUnlockedCollectibleSavable : public SingleValueSavable<std::string> {
public:
    LastUnlockedCollectibleSavable() : SingleValueSavable(std::string()) {}
};

// Skin of the giant's big form.
class PlayerSkeenSavable : public SingleValueSavable<std::string> {
public:
    PlayerSkeenSavable() : SingleValueSavable(std::string("BigDefault")) {}
};

// Skin of the giant's small form.
class SmallSkeenSavable : public SingleValueSavable<std::string> {
public:
    SmallSkeenSavable() : SingleValueSavable(std::string("SmallDefault")) {}
};

class AudioSettingSavable : public SingleValueSavable<bool> {
public:
    AudioSettingSavable() : SingleValueSavable(true) {}
};

class MusicSettingSavable : public SingleValueSavable<bool> {
public:
    MusicSettingSavable() : SingleValueSavable(true) {}
};

class VibrationsSettingSavable : public SingleValueSavable<bool> {
public:
    VibrationsSettingSavable() : SingleValueSavable(true) {}
};

// Developer tools visible.
class DeveloperModeSavable : public SingleValueSavable<bool> {};

// Development fake ads instead of the ad-mediation SDK.
class FakeAdsSavable : public SingleValueSavable<bool> {};
