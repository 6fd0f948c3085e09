/*
 * Turns tab-separated sheets into one list of languages. Each sheet is split into lines and cells
 * as views into its text, and the trimmed cells are copied into the terms of their column's
 * language. The sheets are then merged one after another, which narrows the list to the languages
 * they share and lets later sheets overwrite earlier texts. The views are valid only as long as
 * the text they point into.
 */
#include "game/localization/localization_parser.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "game/localization/localization_manager.h"

namespace Localization::Internal {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Every cell, empty ones included.
std::vector<std::string_view> SplitCells(std::string_view line) {
    // Empty cells keep their place so that columns stay aligned: "a", tab, tab, "b" gives three
    // cells. The result has at least one cell even for an empty line, so callers may use front()
    // and size() - 1.
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find(LocalizationParser::Separator, start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        // Trimming only decides whether the line is blank. The line is stored untrimmed, since
        // removing a leading tab would shift its cells one column to the left.
        if (!Trim(line).empty()) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

// The resource name of a sheet: its file name without the extension.
std::string ResourceName(const std::string& contentPath) {
    return std::filesystem::path(contentPath).stem().string();
}

}  // namespace

std::vector<Language> LocalizationParser::ParseLanguages(std::string_view text, std::string_view sheetName) {
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<Language> languages;
    if (lines.empty()) {
        return languages;
    }
    const std::vector<std::string_view> header = SplitCells(lines.front());
    // Starts at 1 because the first header cell stands above the keys and names no language.
    for (size_t i = 1; i < header.size(); ++i) {
        languages.emplace_back(std::string(Trim(header[i])));
    }
    std::unordered_set<std::string> seen;
    for (size_t l = 1; l < lines.size(); ++l) {
        const std::vector<std::string_view> cells = SplitCells(lines[l]);
        std::string key(Trim(cells.front()));
        // The set lasts for one sheet only, so a key may appear again in another sheet, where
        // Merge lets it override.
        if (!seen.insert(key).second) {
            engine::Log::Warning("Localization sheet '" + std::string(sheetName) + "' repeats the key '" +
                                 key + "'; its first texts are kept.");
            continue;
        }
        // With three languages, a line of a key and one text has two cells, so count is 1 and the
        // other two languages get no entry for the key.
        const size_t count = std::min(cells.size() - 1, languages.size());
        for (size_t j = 0; j < count; ++j) {
            // Trimming comes before the replacement, so a line break written at the edge of a text
            // survives.
            languages[j].Terms()[key] = ReplaceSpecial(Trim(cells[j + 1]));
        }
    }
    return languages;
}

std::vector<Language> LocalizationParser::ParseLanguages() {
    std::vector<std::string> sheets =
        engine::AssetDatabase::ListFiles(std::string(LocalizationManager::ResourcesFolder), ".txt");
    // Merging gives the later sheet precedence, so for sheets "a" and "b" the order is b, a and
    // the texts of a win. Sheets of the same name in different folders are ordered by path
    // ascending, which keeps the result independent of the listing order.
    std::stable_sort(sheets.begin(), sheets.end(), [](const std::string& a, const std::string& b) {
        const std::string nameA = ResourceName(a);
        const std::string nameB = ResourceName(b);
        return nameA != nameB ? nameA > nameB : a > b;
    });
    std::vector<Language> languages;
    // Tells whether a sheet has been read yet. An empty language list cannot stand for that: once
    // sheets share no language, the list must stay empty and not start afresh with the next sheet.
    bool first = true;
    for (const std::string& sheet : sheets) {
        const std::optional<std::string> text = engine::AssetDatabase::ReadText(sheet);
        if (!text) {
            engine::Log::Warning("Localization sheet '" + sheet + "' could not be read; it is skipped.");
            continue;
        }
        std::vector<Language> parsed = ParseLanguages(*text, sheet);
        languages = first ? std::move(parsed) : Merge(std::move(languages), parsed);
        first = false;
    }
    // Reached without a single readable sheet, whether none was found or all were skipped.
    if (first) {
        languages.emplace_back(std::string());
    }
    return languages;
}

std::vector<Language> LocalizationParser::Merge(std::vector<Language> first,
                                                const std::vector<Language>& second) {
    // Merging English and German with German and French leaves German alone, so a language absent
    // from one sheet is lost altogether.
    std::vector<Language> kept;
    kept.reserve(first.size());
    for (Language& language : first) {
        const auto match = std::find_if(second.begin(), second.end(), [&language](const Language& other) {
            return other.Name() == language.Name();
        });
        if (match == second.end()) {
            continue;
        }
        for (const auto& [key, value] : match->Terms()) {
            // An empty text in second also replaces a filled one in first; keys that only first
            // has are kept.
            language.Terms()[key] = value;
        }
        kept.push_back(std::move(language));
    }
    return kept;
}

std::string LocalizationParser::ReplaceSpecial(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // The bounds test lets a lone backslash at the end through as it is. Other pairs are
        // copied unchanged too, so there is no way to write a literal backslash followed by n.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

}  // namespace Localization::Internal
