#pragma once
// A named group of savables stored as one JSON text under one preference-store key. Components
// ask the set for a savable by class each time (GameState::Default().Get<CurrencySavable>()),
// because the set replaces its savable objects when the store is reloaded.

#include <memory>
#include <string>
#include <vector>

#include "game/core/events/save_events.h"
#include "game/core/savable.h"
#include "game/core/savable_registry.h"
#include "game/core/savable_set_serializer.h"

class SavableSet {
public:
    // Loads the set from the store and subscribes to SavableChanged and PrefsChanged.
    explicit SavableSet(std::string key);
    ~SavableSet();
    SavableSet(const SavableSet&) = delete;
    SavableSet& operator=(const SavableSet&) = delete;

    // The first savable of the set that is a T; created with its default value, added and written
    // to the store at once when there is none. Throws std::logic_error for a class missing from the
    // savable registry.
    template <class T>
    std::shared_ptr<T> Get() {
        for (const std::shared_ptr<Savable>& savable : savables) {
            if (auto typed = std::dynamic_pointer_cast<T>(savable)) {
                return typed;
            }
        }
        // An unregistered class could never be written, and would block every later write of the set.
        SaveSystem::Internal::SavableRegistry::NameOf(typeid(T));
        auto created = std::make_shared<T>();
        savables.push_back(created);
        serializer.Serialize(savables);
        return created;
    }

    [[nodiscard]] const std::string& Key() const { return serializer.Key(); }
    [[nodiscard]] const SaveSystem::Internal::SavableList& Savables() const { return savables; }

private:
    // Every change of any savable rewrites the whole set; the sets are small.
    void OnSavableChanged();
    void OnPrefsChanged();

    SaveSystem::Internal::SavableSetSerializer serializer;
    SaveSystem::Internal::SavableList savables;
};

// The player's progress, under "DefaultGameState".
class GameState {
public:
    static constexpr const char* Key = "DefaultGameState";
    // Created on first use, lives for the process.
    static SavableSet& Default();
    // Test only: builds the set anew from the store.
    static void ResetForTests();
};

// The device settings, under "DefaultSettings".
class GameSettings {
public:
    static constexpr const char* Key = "DefaultSettings";
    static SavableSet& Default();
    static void ResetForTests();
};
