/*
 * Forwards typed reads and writes to the engine's preference store, keeping no copy of its own.
 * Booleans go through the integer accessors, so they share their keys with integers. Setting a
 * value raises no event here; deletion does.
 */
#include "game/core/prefs.h"

#include "engine/platform/preference_store.h"
#include "game/core/events/save_events.h"

using engine::PreferenceStore;

void Prefs::Save() {
    PreferenceStore::Save();
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return PreferenceStore::GetFloat(key, defaultValue);
}

void Prefs::SetFloat(const std::string& key, float value) {
    PreferenceStore::SetFloat(key, value);
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return PreferenceStore::GetInt(key, defaultValue);
}

void Prefs::SetInt(const std::string& key, int value) {
    PreferenceStore::SetInt(key, value);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return PreferenceStore::GetString(key, defaultValue);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    PreferenceStore::SetString(key, value);
}

bool Prefs::GetBool(const std::string& key, bool defaultValue) {
    // The default takes the same 1 or 0 route, so an absent key yields it unchanged, while a
    // stored 2 reads as false.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void Prefs::SetBool(const std::string& key, bool value) {
    SetInt(key, value ? 1 : 0);
}

bool Prefs::HasKey(const std::string& key) {
    return PreferenceStore::HasKey(key);
}

void Prefs::Delete(const std::string& key) {
    PreferenceStore::DeleteKey(key);
    // Raised after the removal, so a listener that reads back finds the key gone.
    PrefsChanged::Raise();
}

void Prefs::DeleteAll() {
    PreferenceStore::DeleteAll();
    PrefsChanged::Raise();
}
