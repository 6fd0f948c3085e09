#pragma once
// The texts shown to the player, by key, in the device's language. Class-wide: it initialises
// itself on first use from every sheet of the content folder "Localization", picks the language
// whose name equals engine::Application::SystemLanguage() (the first column when none does), and
// never fails a lookup: a key without text comes back as the key itself.

#include <string>
#include <string_view>
#include <vector>

class LocalizationManager {
public:
    static constexpr std::string_view ResourcesFolder = "Localization";

    // The current language's text for the key, or the key when it has none or an empty one.
    [[nodiscard]] static std::string Localize(std::string_view key);
    // The key's text read as a JSON array of strings; a one-element array holding the key when the
    // text is not a non-empty array of strings.
    [[nodiscard]] static std::vector<std::string> LocalizeArray(std::string_view key);
    [[nodiscard]] static std::string GetCurrentLanguage();
    // Names in sheet column order.
    [[nodiscard]] static std::vector<std::string> GetSupportedLanguages();
    // Switches to the language at that index of GetSupportedLanguages() and raises
    // LocalizationChanged. Not persisted. Throws std::out_of_range for an index outside the list.
    static void SetLanguage(int index);
    static void TryInitialize();
    // Logs "Language: <name>" per supported language and chooses the device's language.
    static void AutodetectLanguage();

    // Reads the sheets again (live reload), keeping the current language when the sheets still
    // have it, and raises LocalizationChanged so every shown text is looked up anew.
    static void ReloadSheets();

    // Tests only: back to uninitialised, so the next lookup reads the sheets again.
    static void ResetForTesting();
};
