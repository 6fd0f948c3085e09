#pragma once
// The durable key-value store of ints, floats and strings behind the game's preferences.
//
// Writes stay in memory until Save. A save replaces the file atomically (write a temporary file,
// flush it to the disk, rename it over the old one, flush the folder), so a process killed at any
// instant leaves either the old or the new content. A damaged file (unreadable as a store, not a
// regular file, or larger than MaxFileBytes) is logged, moved aside for inspection and the store
// starts afresh instead of stopping the game. A file that is there but cannot be read (no
// permission, an I/O error) is different: it may hold the player's progress, so it is left alone
// and the store refuses every save over it.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    // No store this game writes comes near this; a larger file is damaged, and is not read.
    static constexpr std::uint64_t MaxFileBytes = 64 * 1024 * 1024;

    // Opens the process-wide store kept in the file at path (created on the first save). False
    // when the file exists but cannot be read (UnreadableProblem says why): the store is then
    // empty and Save refuses to write, so the file is never replaced.
    static bool Open(const std::string& path);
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
    // Writes the store to its file; returns false (and logs) when the disk refused it. The values
    // stay in memory and a later Save writes them.
    static bool Save();

    // Empty unless Open found a file it could not read: then where and why.
    [[nodiscard]] static const std::string& UnreadableProblem();
    // Values changed since the last save that reached the disk.
    [[nodiscard]] static bool HasUnsavedChanges();
    // Whether the latest Save failed, and why.
    [[nodiscard]] static bool LastSaveFailed();
    [[nodiscard]] static const std::string& LastSaveProblem();

    // Every key in name order, for --dump-prefs and the developer tools.
    [[nodiscard]] static std::vector<std::pair<std::string, Value>> Entries();
};

}  // namespace engine
