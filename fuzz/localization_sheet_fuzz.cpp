// Bytes as a localization sheet, read on its own and merged with another sheet by the manager;
// then every text is formatted, and every key looked up and read as a text list in the languages
// the manager offers. None of it may fail, whatever the sheet holds.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/support/scratch_content.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localization_parser.h"
#include "game/localization/text_format.h"

namespace {

void Touch(std::string_view text) {
    asm volatile("" : : "r"(text.data()), "r"(text.size()) : "memory");
}

std::set<std::string> FormatTextsAndCollectKeys(
    const std::vector<Localization::Internal::Language>& languages) {
    std::set<std::string> keys = {"Play", "LevelFormat", "Praise"};  // the other sheet's
    for (const auto& language : languages) {
        for (const auto& [key, text] : language.Terms()) {
            keys.insert(key);
            Touch(TextFormat::Format(text, {"a", "bb"}));
            Touch(TextFormat::Format(text, -7));
        }
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::PrepareScratchContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Localization::Internal::LocalizationParser;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto sheet = LocalizationParser::ParseLanguages(text, "Fuzz");
    (void)LocalizationParser::Merge(sheet, sheet);

    const std::set<std::string> keys = FormatTextsAndCollectKeys(sheet);

    fuzzing::BeginRun(fuzzing::InputSheet, data, size);
    LocalizationManager::ResetForTesting();
    const std::vector<std::string> names = LocalizationManager::GetSupportedLanguages();
    if (names.empty()) {
        fuzzing::Violation("the manager offers no language at all");
    }
    // A handful of languages is enough; a fuzzed header may name thousands.
    for (size_t i = 0; i < names.size() && i < 4; ++i) {
        LocalizationManager::SetLanguage(static_cast<int>(i));
        Touch(LocalizationManager::GetCurrentLanguage());
        for (const std::string& key : keys) {
            Touch(LocalizationManager::Localize(key));
            if (LocalizationManager::LocalizeArray(key).empty()) {
                fuzzing::Violation("a text list came back empty for the key '" + key + "'");
            }
        }
    }
    return 0;
}
