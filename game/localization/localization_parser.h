#pragma once
// Reads the localization sheets: tab-separated text resources in the content folder
// "Localization", one key column and one column per language.
//
//   Key<TAB>English<TAB>German
//   Play<TAB>Play<TAB>Spielen
//   Praise<TAB>["Great!", "Awesome!"]<TAB>["Super!", "Klasse!"]
//
// Lines are split on line feeds and blank lines dropped; every cell is trimmed, and the two
// characters backslash and n in a text become a line break. A line with fewer cells than languages
// gives texts to the first languages only; surplus cells are ignored.

#include <string>
#include <string_view>
#include <vector>

#include "game/localization/language.h"

namespace Localization::Internal {

class LocalizationParser {
public:
    static constexpr char Separator = '\t';

    // Every sheet, ordered by resource name descending, parsed and merged in that order, so the
    // sheet with the smallest name has the last word. Without any sheet: one language with an
    // empty name and no terms.
    [[nodiscard]] static std::vector<Language> ParseLanguages();
    // One sheet. A key repeated within the sheet keeps its first texts; the repeat is logged as a
    // warning naming sheetName and the key. Any text is accepted (a header alone, or nothing at
    // all, gives languages without terms or no languages).
    [[nodiscard]] static std::vector<Language> ParseLanguages(std::string_view text,
                                                              std::string_view sheetName = {});
    // Keeps the languages of first that second also names (in first's order) and copies the terms
    // of second's first language of that name over them.
    [[nodiscard]] static std::vector<Language> Merge(std::vector<Language> first,
                                                     const std::vector<Language>& second);
    // Each backslash followed by n becomes a line feed.
    [[nodiscard]] static std::string ReplaceSpecial(std::string_view value);
};

}  // namespace Localization::Internal
