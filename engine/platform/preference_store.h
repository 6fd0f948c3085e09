#pragma once
// The durable key-value store of ints, floats and strings behind the game's preferences.
//
// Writes stay in memory until Save. A save replaces the file atomically (write a temporary file,
// flush it to the disk, rename it over the old one, flush the folder), so a process killed at any
// instant leaves either the old or the new content. A damaged file is logged, moved aside for
// inspection and the store starts afresh instead of stopping the game.

#include <string>
#include <variant>
#include <vector>

namespace engine {

class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    // Opens the process-wide store kept in the file at path (created on the first save).
    static void Open(const std::string& path);
    // A store that never touches the disk (headless tests).
    static void OpenInMemory();
    // Path of the open store's file; empty in memory.
    [[nodiscard]] static const std::string& Path();

    [[nodiscard]] static bool HasKey(const std::string& key);
    [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
    [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to its file; returns false (and logs) when the disk refused it.
    static bool Save();

    // Every key in name order, for --dump-prefs and the developer tools.
    [[nodiscard]] static std::vector<std::pair<std::string, Value>> Entries();
};

}  // namespace engine
