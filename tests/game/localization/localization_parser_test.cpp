/*
 * Sheet texts go through LocalizationParser, and the resulting languages are compared with tables
 * of expected names and terms. Three stages are covered: parsing one sheet, merging two, and
 * reading a whole folder, which parses and merges its sheets. Describe turns the parser's
 * languages into plain ordered containers, so that one comparison covers a full result. The folder
 * tests need the localization fixture for its temporary content root, while the others work on
 * strings alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/localization/localization_parser.h"
#include "tests/game/localization/localization_fixture.h"

namespace {

using Localization::Internal::Language;
using Localization::Internal::LocalizationParser;

// Names in order, and each language's terms as an ordered map for readable failures.
struct Parsed {
    // Both lists run in parallel: terms[i] belongs to names[i].
    std::vector<std::string> names;
    std::vector<std::map<std::string, std::string>> terms;
};

// Copies the terms into a std::map, which makes the comparison independent of the order in which a
// Language holds them.
Parsed Describe(const std::vector<Language>& languages) {
    Parsed parsed;
    for (const Language& language : languages) {
        parsed.names.push_back(language.Name());
        parsed.terms.emplace_back(language.Terms().begin(), language.Terms().end());
    }
    return parsed;
}

// One sheet text with its expected languages, in column order, and the terms of each. The name
// becomes part of the test name, so it may hold only letters, digits and underscores and must be
// unique in its suite.
struct SheetCase {
    const char* name;
    std::string text;
    std::vector<std::string> languages;
    std::vector<std::map<std::string, std::string>> terms;
};

class SheetParsing : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetParsing, GivesLanguagesInColumnOrderWithTheirTexts) {
    const SheetCase& c = GetParam();
    const Parsed parsed = Describe(LocalizationParser::ParseLanguages(c.text, "Sheet"));
    EXPECT_EQ(parsed.names, c.languages);
    EXPECT_EQ(parsed.terms, c.terms);
}

// Some cases differ only slightly. A row that ends early gives the remaining languages no term,
// while an empty cell gives a term with an empty text. The empty last cell of "Play\t\tSpielen\t"
// still counts, so trimming must work on cells and not on the whole line. "\\n" in the source is a
// backslash and an n in the sheet. It becomes a line feed that survives at the end of a text, so
// trimming has to come before the replacement.
INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetParsing,
    ::testing::Values(
        SheetCase{"TwoLanguages",
                  "Key\tEnglish\tGerman\nPlay\tPlay\tSpielen\nBack\tBack\tZurück\n",
                  {"English", "German"},
                  {{{"Play", "Play"}, {"Back", "Back"}}, {{"Play", "Spielen"}, {"Back", "Zurück"}}}},
        SheetCase{"TrimsCellsAndCarriageReturns",
                  "Key \t English \t German\r\n  Play \t Play  \t Spielen \r\n",
                  {"English", "German"},
                  {{{"Play", "Play"}}, {{"Play", "Spielen"}}}},
        SheetCase{"BackslashNBecomesALineBreak",
                  "Key\tEnglish\nBody\tFirst line\\nSecond line\\n\n",
                  {"English"},
                  {{{"Body", "First line\nSecond line\n"}}}},
        SheetCase{"ShortLineGivesTextsToTheFirstLanguagesOnly",
                  "Key\tEnglish\tGerman\tFrench\nPlay\tPlay\n",
                  {"English", "German", "French"},
                  {{{"Play", "Play"}}, {}, {}}},
        SheetCase{"SurplusCellsAreIgnored",
                  "Key\tEnglish\nPlay\tPlay\tSpielen\tJouer\n",
                  {"English"},
                  {{{"Play", "Play"}}}},
        SheetCase{"EmptyCellsGiveEmptyTexts",
                  "Key\tEnglish\tGerman\tFrench\nPlay\t\tSpielen\t\n",
                  {"English", "German", "French"},
                  {{{"Play", ""}}, {{"Play", "Spielen"}}, {{"Play", ""}}}},
        SheetCase{"BlankLinesAreDropped",
                  "\n\nKey\tEnglish\n\nPlay\tPlay\n   \n\r\nBack\tBack",
                  {"English"},
                  {{{"Play", "Play"}, {"Back", "Back"}}}},
        SheetCase{"JsonArraysStayAsWritten",
                  "Key\tEnglish\nPraise\t[\"Great!\", \"Awesome!\"]\n",
                  {"English"},
                  {{{"Praise", "[\"Great!\", \"Awesome!\"]"}}}},
        SheetCase{
            "HeaderAloneGivesLanguagesWithoutTerms", "Key\tEnglish\tGerman", {"English", "German"}, {{}, {}}},
        SheetCase{"HeaderWithoutLanguagesGivesNone", "Key\nPlay\tPlay\n", {}, {}},
        SheetCase{"NothingGivesNoLanguages", "", {}, {}}),
    [](const ::testing::TestParamInfo<SheetCase>& param) { return std::string(param.param.name); });

// The second "Play" row is ignored in both languages, and it gives one warning for the row, not
// one per language. TEST uses the plain gtest base here, so there is no parameter to read.
TEST(SheetParsing, RepeatedKeyKeepsItsFirstTextsAndWarnsWithSheetAndKey) {
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture capture;
    const Parsed parsed = Describe(LocalizationParser::ParseLanguages(
        "Key\tEnglish\tGerman\nPlay\tPlay\tSpielen\nPlay\tGo\tLos\nBack\tBack\tZurück\n",
        "Localization/Menu.txt"));
    // Echo is turned back on before the checks, so that a failing ASSERT cannot leave it off for
    // later tests.
    engine::Log::SetEchoToStderr(true);

    EXPECT_EQ(parsed.terms[0].at("Play"), "Play");
    EXPECT_EQ(parsed.terms[1].at("Play"), "Spielen");
    EXPECT_EQ(parsed.terms[1].at("Back"), "Zurück");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_TRUE(capture.Contains("Localization/Menu.txt"));
    EXPECT_TRUE(capture.Contains("'Play'"));
}

// Two sheets in the order they are passed to Merge, with the languages and terms expected from the
// result.
struct MergeCase {
    const char* name;
    std::string first;
    std::string second;
    std::vector<std::string> languages;
    std::vector<std::map<std::string, std::string>> terms;
};

class SheetMerging : public ::testing::TestWithParam<MergeCase> {};

TEST_P(SheetMerging, KeepsSharedLanguagesAndLetsTheSecondSheetWin) {
    const MergeCase& c = GetParam();
    // The order of the arguments matters: the first sheet sets the order of the languages, the
    // second wins where both have a key.
    const Parsed parsed = Describe(LocalizationParser::Merge(LocalizationParser::ParseLanguages(c.first),
                                                             LocalizationParser::ParseLanguages(c.second)));
    EXPECT_EQ(parsed.names, c.languages);
    EXPECT_EQ(parsed.terms, c.terms);
}

// Columns are matched by name and not by position. In the second case the other sheet lists German
// first, yet "Go" lands in English and "Los" in German, and the result keeps the first sheet's
// order. "English" and "english" are different names, so both are dropped there.
INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetMerging,
    ::testing::Values(MergeCase{"LanguageMissingFromOneSheetIsDropped",
                                "Key\tEnglish\tGerman\nPlay\tPlay\tSpielen\n",
                                "Key\tEnglish\nBack\tBack\n",
                                {"English"},
                                {{{"Play", "Play"}, {"Back", "Back"}}}},
                      MergeCase{"SecondSheetOverridesAndAddsInTheFirstSheetsOrder",
                                "Key\tEnglish\tGerman\nPlay\tPlay\tSpielen\nBack\tBack\tZurück\n",
                                "Key\tGerman\tEnglish\nPlay\tLos\tGo\nNew\tNeu\tNew\n",
                                {"English", "German"},
                                {{{"Play", "Go"}, {"Back", "Back"}, {"New", "New"}},
                                 {{"Play", "Los"}, {"Back", "Zurück"}, {"New", "Neu"}}}},
                      MergeCase{"NamesCompareCaseSensitively",
                                "Key\tEnglish\tGerman\nPlay\tPlay\tSpielen\n",
                                "Key\tenglish\tGerman\nPlay\tGo\tLos\n",
                                {"German"},
                                {{{"Play", "Los"}}}},
                      MergeCase{"FirstOfTwoEqualNamesInTheSecondSheetIsUsed",
                                "Key\tEnglish\nPlay\tPlay\n",
                                "Key\tEnglish\tEnglish\nPlay\tGo\tStart\n",
                                {"English"},
                                {{{"Play", "Go"}}}},
                      MergeCase{"NoSharedLanguageLeavesNone",
                                "Key\tEnglish\nPlay\tPlay\n",
                                "Key\tGerman\nPlay\tSpielen\n",
                                {},
                                {}}),
    [](const ::testing::TestParamInfo<MergeCase>& param) { return std::string(param.param.name); });

// Only a backslash directly followed by n is replaced. A lone backslash at the end, a backslash
// before t, and an n before a backslash stay as they are.
TEST(SheetParsing, ReplaceSpecialTurnsEachBackslashNIntoALineFeed) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\\nb", "a\nb"},    {"\\n\\n", "\n\n"},         {"no breaks", "no breaks"},
        {"ends\\", "ends\\"}, {"\\t stays", "\\t stays"}, {"n\\", "n\\"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(LocalizationParser::ReplaceSpecial(input), expected) << input;
    }
}

using SheetFolder = localization_testing::LocalizationTest;

// B_Game is taken first and A_Overrides is merged over it, so "Play" becomes "Go" while "Back"
// survives from B_Game. Notes.md must be skipped: it has no language columns, and merging it would
// leave no shared language.
TEST_F(SheetFolder, SheetsMergeInDescendingNameOrderSoTheSmallestNameWins) {
    WriteSheet("A_Overrides.txt", "Key\tEnglish\tGerman\nPlay\tGo\tLos\n");
    WriteSheet("B_Game.txt", "Key\tEnglish\tGerman\nPlay\tPlay\tSpielen\nBack\tBack\tZurück\n");
    WriteSheet("Notes.md", "not a sheet");

    const Parsed parsed = Describe(LocalizationParser::ParseLanguages());
    EXPECT_EQ(parsed.names, (std::vector<std::string>{"English", "German"}));
    EXPECT_EQ(parsed.terms[0], (std::map<std::string, std::string>{{"Play", "Go"}, {"Back", "Back"}}));
    EXPECT_EQ(parsed.terms[1], (std::map<std::string, std::string>{{"Play", "Los"}, {"Back", "Zurück"}}));
}

// Reading the folder never gives an empty list here, unlike parsing an empty text, which gives no
// languages. The unnamed entry lets callers use index 0 even without a sheet.
TEST_F(SheetFolder, NoSheetGivesOneUnnamedLanguageWithoutTerms) {
    const Parsed parsed = Describe(LocalizationParser::ParseLanguages());
    EXPECT_EQ(parsed.names, (std::vector<std::string>{""}));
    EXPECT_TRUE(parsed.terms[0].empty());
}

}  // namespace
