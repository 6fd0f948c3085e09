#pragma once
// The game's view of the engine's preference store: a boolean view over integers, and deletions
// announced on the bus (PrefsChanged) so that the savable sets reload.

#include <string>

class Prefs {
public:
    // Flushes the store to the device.
    static void Save();

    [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    // The store holds no null string: an absent key reads as the default, empty unless given.
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    // True only when the key holds the integer 1; an absent key reads as the default.
    [[nodiscard]] static bool GetBool(const std::string& key, bool defaultValue = false);
    // Stores 1 or 0.
    static void SetBool(const std::string& key, bool value);
    [[nodiscard]] static bool HasKey(const std::string& key);

    // Remove keys, then raise PrefsChanged (also when nothing was there to remove).
    static void Delete(const std::string& key);
    static void DeleteAll();
};
