/*
 * Writes a small tab-separated sheet into the fixture's temporary folder and checks what
 * LocalizationManager answers for single texts, arrays, the choice of language and a change of it.
 * The manager is reached through static calls and keeps its language between them, so a test that
 * changes the device language resets the manager before it asks again. The last two tests build on
 * the plain fixture, to start without the common sheet.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/core/events/localization_changed.h"
#include "game/localization/localization_manager.h"
#include "tests/game/localization/localization_fixture.h"

namespace {

using localization_testing::LocalizationTest;
using Strings = std::vector<std::string>;

class LocalizationManagerTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        // OnlyEnglish has an empty German cell, Word holds plain text, and Mixed has a number in
        // its English array and nothing in its German one. Each of these feeds a fallback case
        // below.
        WriteSheet("Game.txt",
                   "Key\tEnglish\tGerman\n"
                   "Play\tPlay\tSpielen\n"
                   "OnlyEnglish\tHello\t\n"
                   "Praise\t[\"Great!\", \"Awesome!\"]\t[\"Super!\", \"Klasse!\"]\n"
                   "Word\tWord\tWort\n"
                   "Mixed\t[\"Great!\", 3]\t[]\n");
    }
};

TEST_F(LocalizationManagerTest, LooksUpTheCurrentLanguageAndFallsBackToTheKey) {
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Play");
    EXPECT_EQ(LocalizationManager::Localize("Missing"), "Missing");
    engine::Application::SetSystemLanguageOverride("German");
    // The lookups above ran in English; after the reset, the next lookup takes its language from
    // the override.
    LocalizationManager::ResetForTesting();
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Spielen");
    // An empty cell gives the key, not the English "Hello".
    EXPECT_EQ(LocalizationManager::Localize("OnlyEnglish"), "OnlyEnglish");
    EXPECT_EQ(LocalizationManager::Localize(""), "");
}

TEST_F(LocalizationManagerTest, PicksTheDeviceLanguageOrTheFirstColumnAndLogsEachLanguage) {
    // Russian has no column and "german" differs in case, so both end at the first column,
    // English.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"German", "German"}, {"English", "English"}, {"Russian", "English"}, {"german", "English"}};
    engine::Log::SetEchoToStderr(false);
    for (const auto& [device, expected] : cases) {
        engine::Application::SetSystemLanguageOverride(device);
        LocalizationManager::ResetForTesting();
        // Opened after the reset and before the first question, so it catches the lines logged
        // while the languages are set up. The second getter must add none, which keeps the count
        // at two.
        engine::LogCapture capture;
        EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), expected) << device;
        EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), (Strings{"English", "German"}));
        ASSERT_EQ(capture.Lines().size(), 2u);
        EXPECT_EQ(capture.Lines()[0].text, "Language: English");
        EXPECT_EQ(capture.Lines()[1].text, "Language: German");
    }
    engine::Log::SetEchoToStderr(true);
}

TEST_F(LocalizationManagerTest, LocalizeArrayReadsAJsonArrayOfStringsOrGivesTheKey) {
    EXPECT_EQ(LocalizationManager::LocalizeArray("Praise"), (Strings{"Great!", "Awesome!"}));
    EXPECT_EQ(LocalizationManager::LocalizeArray("Word"), (Strings{"Word"}));
    EXPECT_EQ(LocalizationManager::LocalizeArray("Missing"), (Strings{"Missing"}));
    // One element that is not a string spoils the whole array: the result is the key, without
    // "Great!".
    EXPECT_EQ(LocalizationManager::LocalizeArray("Mixed"), (Strings{"Mixed"}));
    LocalizationManager::SetLanguage(1);
    EXPECT_EQ(LocalizationManager::LocalizeArray("Praise"), (Strings{"Super!", "Klasse!"}));
    // The German cell says "Wort", so this shows that text which is no array gives the key, not
    // the cell. In English both read the same.
    EXPECT_EQ(LocalizationManager::LocalizeArray("Word"), (Strings{"Word"}));
    EXPECT_EQ(LocalizationManager::LocalizeArray("Mixed"), (Strings{"Mixed"}));
}

TEST_F(LocalizationManagerTest, SetLanguageSwitchesAndAnnouncesTheChange) {
    int changes = 0;
    auto count = [&changes](const LocalizationChanged&) { ++changes; };
    LocalizationChanged::AddListener(count);
    LocalizationManager::SetLanguage(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "German");
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Spielen");
    // With two languages the valid indexes are 0 and 1. A refused index must leave the language as
    // it was and announce nothing, so the counter stays at 1.
    EXPECT_THROW(LocalizationManager::SetLanguage(2), std::out_of_range);
    EXPECT_THROW(LocalizationManager::SetLanguage(-1), std::out_of_range);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "German");
    LocalizationChanged::RemoveListener(count);
}

TEST_F(LocalizationTest, SheetsWithoutASharedLanguageShowKeysAndWarn) {
    WriteSheet("A.txt", "Key\tEnglish\nPlay\tPlay\n");
    WriteSheet("B.txt", "Key\tGerman\nPlay\tSpielen\n");
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture capture;
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Play");
    // No language is in both sheets, which leaves one language with an empty name.
    EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), (Strings{""}));
    engine::Log::SetEchoToStderr(true);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "no language"));
}

TEST_F(LocalizationTest, WithoutAnySheetEveryLookupGivesItsKey) {
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Play");
    EXPECT_EQ(LocalizationManager::LocalizeArray("Praise"), (Strings{"Praise"}));
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "");
}

}  // namespace
