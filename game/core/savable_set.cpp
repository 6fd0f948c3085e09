/*
 * Keeps a loaded list of savables in step with the preference store, in both directions.
 * SavableChanged writes the whole list out, and PrefsChanged reads it in again. The default sets
 * are built on first use and live in function-level slots.
 */
#include "game/core/savable_set.h"

SavableSet::SavableSet(std::string key) : serializer(std::move(key)), savables(serializer.Deserialize()) {
    SavableChanged::AddListener<&SavableSet::OnSavableChanged>(this);
    PrefsChanged::AddListener<&SavableSet::OnPrefsChanged>(this);
}

SavableSet::~SavableSet() {
    SavableChanged::RemoveListener<&SavableSet::OnSavableChanged>(this);
    PrefsChanged::RemoveListener<&SavableSet::OnPrefsChanged>(this);
}

void SavableSet::OnSavableChanged() {
    serializer.Serialize(savables);
}

void SavableSet::OnPrefsChanged() {
    // The list now holds new objects. A pointer obtained from Get earlier still refers to an old
    // one, which later writes no longer include.
    savables = serializer.Deserialize();
}

namespace {

// Built inside the initialiser, after the bus state it subscribes to, so it is destroyed first.
std::unique_ptr<SavableSet>& GameStateSlot() {
    static std::unique_ptr<SavableSet> slot = std::make_unique<SavableSet>(GameState::Key);
    return slot;
}

std::unique_ptr<SavableSet>& GameSettingsSlot() {
    static std::unique_ptr<SavableSet> slot = std::make_unique<SavableSet>(GameSettings::Key);
    return slot;
}

}  // namespace

SavableSet& GameState::Default() {
    return *GameStateSlot();
}

void GameState::ResetForTests() {
    // The new set loads and subscribes before the assignment destroys the old one.
    GameStateSlot() = std::make_unique<SavableSet>(Key);
}

SavableSet& GameSettings::Default() {
    return *GameSettingsSlot();
}

void GameSettings::ResetForTests() {
    GameSettingsSlot() = std::make_unique<SavableSet>(Key);
}
