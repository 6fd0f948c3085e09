/*
 * Checks that a LocalizeText keeps the Text beside it in the current language. Label builds the
 * pair, LocalizationManager::SetLanguage switches between English at index 0 and German at index
 * 1, and the tests read the text back. The tests run no frames, so a label has to change within
 * the call that switches the language or enables it.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localize_text.h"
#include "tests/game/localization/localization_fixture.h"

namespace {

class LocalizeTextTest : public localization_testing::LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        engine::RegisterUiTypes();
        WriteSheet("Game.txt", "Key\tEnglish\tGerman\nPlay\tPlay\tSpielen\nBack\tBack\tZurück\n");
    }

    // A label with the given authored text and a LocalizeText beside it.
    engine::ui::Text& Label(const std::string& authored) {
        engine::GameObject& object = engine::ui::CreateUiObject("Label");
        auto* text = object.AddComponent<engine::ui::Text>();
        // Set before LocalizeText is added, because the authored text serves as its key.
        text->SetText(authored);
        object.AddComponent<LocalizeText>();
        return *text;
    }
};

TEST_F(LocalizeTextTest, ShowsTheTextOfItsAuthoredKeyAndFollowsLanguageChanges) {
    engine::ui::Text& label = Label("Play");
    EXPECT_EQ(label.GetText(), "Play");
    LocalizationManager::SetLanguage(1);
    EXPECT_EQ(label.GetText(), "Spielen");
    LocalizationManager::SetLanguage(0);
    EXPECT_EQ(label.GetText(), "Play");
    // The key stays "Play" even after the label has shown "Spielen"; a key taken from the shown
    // text would find no row on the way back.
    EXPECT_EQ(label.GetComponent<LocalizeText>()->Key(), "Play");
}

TEST_F(LocalizeTextTest, DisabledLabelCatchesUpWhenEnabledAgain) {
    engine::ui::Text& label = Label("Back");
    auto* localize = label.GetComponent<LocalizeText>();
    // A disabled component misses the change and keeps the old text until it is enabled.
    localize->SetEnabled(false);
    LocalizationManager::SetLanguage(1);
    EXPECT_EQ(label.GetText(), "Back");
    localize->SetEnabled(true);
    EXPECT_EQ(label.GetText(), "Zurück");
    // The same rule holds when the whole object is inactive and the component itself stays
    // enabled.
    label.GetGameObject().SetActive(false);
    LocalizationManager::SetLanguage(0);
    EXPECT_EQ(label.GetText(), "Zurück");
    label.GetGameObject().SetActive(true);
    EXPECT_EQ(label.GetText(), "Back");
}

TEST_F(LocalizeTextTest, EmptyAuthoredTextIsLeftAloneAndUnknownKeysShowThemselves) {
    engine::ui::Text& empty = Label("");
    engine::ui::Text& unknown = Label("NotInAnySheet");
    LocalizationManager::SetLanguage(1);
    EXPECT_EQ(empty.GetText(), "");
    EXPECT_EQ(unknown.GetText(), "NotInAnySheet");
}

}  // namespace
