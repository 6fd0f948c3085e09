/*
 * Keeps the parsed languages and the index of the current one in a single function-local state,
 * filled on first use. Lookups go through Current, which initialises on demand and then reads the
 * chosen language's terms. Switching or reloading changes that state first and raises
 * LocalizationChanged last, so listeners that look texts up again get the new ones.
 */
#include "game/localization/localization_manager.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/core/events/localization_changed.h"
#include "game/localization/localization_parser.h"

using Localization::Internal::Language;
using Localization::Internal::LocalizationParser;

namespace {

struct State {
    bool isInitialized = false;
    std::vector<Language> languages;
    size_t currentLanguage = 0;
};

State& GetState() {
    static State state;
    return state;
}

// The index is valid because initialisation leaves at least one language in the list. The
// reference points into that list, so it must not be kept across a reload or reset.
const Language& Current() {
    LocalizationManager::TryInitialize();
    const State& state = GetState();
    return state.languages[state.currentLanguage];
}

}  // namespace

void LocalizationManager::TryInitialize() {
    State& state = GetState();
    if (state.isInitialized) {
        return;
    }
    state.languages = LocalizationParser::ParseLanguages();
    if (state.languages.empty()) {
        // Sheets that share no language: every lookup shows its key instead of stopping the game.
        engine::Log::Warning("Localization: no language is named by every sheet; texts show their keys.");
        state.languages.emplace_back(std::string());
    }
    // Runs before the flag is set and works on the state directly, without calling TryInitialize,
    // which would start over. If parsing throws, the flag stays false and the next lookup tries
    // again.
    AutodetectLanguage();
    state.isInitialized = true;
}

void LocalizationManager::AutodetectLanguage() {
    State& state = GetState();
    for (const Language& language : state.languages) {
        engine::Log::Info("Language: " + language.Name());
    }
    const std::string device = engine::Application::SystemLanguage();
    state.currentLanguage = 0;
    for (size_t i = 0; i < state.languages.size(); ++i) {
        if (state.languages[i].Name() == device) {
            state.currentLanguage = i;
            break;
        }
    }
}

std::string LocalizationManager::Localize(std::string_view key) {
    const Language::TermMap& terms = Current().Terms();
    const auto found = terms.find(std::string(key));
    if (found == terms.end() || found->second.empty()) {
        return std::string(key);
    }
    return found->second;
}

std::vector<std::string> LocalizationManager::LocalizeArray(std::string_view key) {
    // Parsing without exceptions gives a discarded value for plain text, which is no array. A
    // missing key arrives here as the key itself and normally ends the same way.
    const nlohmann::json parsed = nlohmann::json::parse(Localize(key), nullptr, false);
    std::vector<std::string> values;
    if (parsed.is_array()) {
        for (const nlohmann::json& element : parsed) {
            if (!element.is_string()) {
                // One element of another type rejects the whole list: ["Run", 3] gives the key,
                // not "Run".
                values.clear();
                break;
            }
            values.push_back(element.get<std::string>());
        }
    }
    if (values.empty()) {
        // Callers pick one element at random, so an empty list would leave them nothing to show.
        return {std::string(key)};
    }
    return values;
}

std::string LocalizationManager::GetCurrentLanguage() {
    return Current().Name();
}

std::vector<std::string> LocalizationManager::GetSupportedLanguages() {
    TryInitialize();
    std::vector<std::string> names;
    for (const Language& language : GetState().languages) {
        names.push_back(language.Name());
    }
    return names;
}

void LocalizationManager::SetLanguage(int index) {
    TryInitialize();
    State& state = GetState();
    // The negative test must come first, since a cast of -1 to size_t would give a huge number.
    // With three languages, 0 to 2 are accepted.
    if (index < 0 || static_cast<size_t>(index) >= state.languages.size()) {
        throw std::out_of_range("LocalizationManager::SetLanguage: index " + std::to_string(index) +
                                " is outside the " + std::to_string(state.languages.size()) +
                                " supported languages.");
    }
    state.currentLanguage = static_cast<size_t>(index);
    LocalizationChanged::Raise();
}

void LocalizationManager::ReloadSheets() {
    State& state = GetState();
    // The name is copied before the state is replaced. An index would not do, since the columns
    // may have moved in the new sheets.
    const std::string current = state.isInitialized ? state.languages[state.currentLanguage].Name() : std::string();
    state = State{};
    TryInitialize();
    // TryInitialize has just chosen by the device's language; a match by name overrides that
    // choice, and without one it stands.
    for (size_t i = 0; i < state.languages.size(); ++i) {
        if (state.languages[i].Name() == current) {
            state.currentLanguage = i;
        }
    }
    LocalizationChanged::Raise();
}

void LocalizationManager::ResetForTesting() {
    GetState() = State{};
}
