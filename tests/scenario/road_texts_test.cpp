/*
 * Plays the road once per language and checks that no text shown on the revive, summary and reward
 * panels is still a lookup key. The fixture sets the language before the game loads and gathers
 * the keys from the first column of the translation sheet; RawKeys then holds the active texts of
 * a panel against that set. Each test leads the game to its screens by play and clicks, and waits
 * for a button to be clickable before it reads the texts.
 */
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/localization/localization_manager.h"
#include "game/screens/revive_panel.h"
#include "tests/scenario/road_fixture.h"

namespace {

using road_testing::RoadTest;

constexpr const char* Revive = "Canvas/RevivePanel";
constexpr const char* PriceLabel =
    "Canvas/RevivePanel/Content/Safe/Offer/CurrencyReviveGroup/Button/PriceLabel";

// The label has to equal prefix, price and suffix joined without anything between, so the spaces
// belong to these fields: German with a price of 50 expects "Für 50 wiederbeleben".
struct LanguageCase {
    const char* language;
    // The currency revive's label around its price.
    const char* pricePrefix;
    const char* priceSuffix;
};

// The screens of the road as a player of each shipped language meets them: every text on them is
// a translation, never the key it was looked up by, and the price sits in the translated sentence.
class TextsRoadTest : public RoadTest, public testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        engine::Application::SetSystemLanguageOverride(GetParam().language);
        LocalizationManager::ResetForTesting();
        std::ifstream sheet(SIZESHIFT_SOURCE_DIR "/content/Localization/Game.txt");
        // Without the sheet the key set would stay empty, RawKeys would find nothing and its
        // checks would pass without testing anything.
        ASSERT_TRUE(sheet.good());
        std::string line;
        // The first line holds no key and is dropped. From the others the text before the first
        // tab is kept, or the whole line when it has no tab.
        std::getline(sheet, line);
        while (std::getline(sheet, line)) {
            keys.insert(line.substr(0, line.find('\t')));
        }
    }
    void TearDown() override {
        RoadTest::TearDown();
        LocalizationManager::ResetForTesting();
    }

    // "path: text" of every shown text on the panel that is a key of the sheet with another text in
    // the language ("Revive" is both a key and its English text).
    std::vector<std::string> RawKeys(const std::string& panel) {
        std::vector<std::string> found;
        engine::GameObject* content = Find(panel + "/Content");
        EXPECT_NE(content, nullptr) << panel;
        // The failed expectation does not end the helper, so it returns here before the pointer is
        // used. The empty list alone would look like a pass; the recorded failure prevents that.
        if (content == nullptr) {
            return found;
        }
        for (const engine::ui::Text* text : content->GetComponentsInChildren<engine::ui::Text>()) {
            const std::string& shown = text->GetText();
            if (text->GetGameObject().ActiveInHierarchy() && keys.count(shown) > 0 &&
                LocalizationManager::Localize(shown) != shown) {
                found.push_back(text->GetGameObject().Path() + ": " + shown);
            }
        }
        return found;
    }
    // Gives -1 when the scene has no revive panel, which the test's check for a price above 0
    // turns into a failure.
    [[nodiscard]] int Price() {
        RevivePanel* panel = GetScene().FindObjectOfType<RevivePanel>();
        return panel != nullptr ? panel->revivePrice : -1;
    }

    std::set<std::string> keys;
};

TEST_P(TextsRoadTest, TheReviveOfferShowsItsPriceInTheSentenceAndNoKey) {
    SetCurrency(1000);
    LoadGame();
    PlaceGatesAndAFailZone(2);
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 5.0f));
    Play();
    ASSERT_TRUE(RunUntil([&] { return PanelShown(Revive); }, 30.0f)) << "the level never failed";
    ASSERT_TRUE(RunUntil(
        [&] { return Clickable("Canvas/RevivePanel/Content/Safe/Offer/CurrencyReviveGroup/Button"); }, 3.0f));
    EXPECT_EQ(RawKeys(Revive), std::vector<std::string>{});

    ASSERT_GT(Price(), 0);
    const std::string price =
        std::string(GetParam().pricePrefix) + std::to_string(Price()) + GetParam().priceSuffix;
    auto* label = Find(PriceLabel)->GetComponent<engine::ui::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), price);

    // The scene is not loaded again, so the label found earlier has to rewrite itself with the
    // price in place.
    LocalizationManager::SetLanguage(0);
    EXPECT_EQ(label->GetText(), "Revive for " + std::to_string(Price())) << "follows a change of language";
    EXPECT_EQ(RawKeys(Revive), std::vector<std::string>{});
}

TEST_P(TextsRoadTest, TheSummaryAndTheRewardPanelShowNoKey) {
    // Full progress is what makes the summary's next button lead to the reward panel.
    SetRewardProgress(100);
    LoadGame();
    // Food to score: a win that pays nothing offers no doubling and so no decline.
    for (int i = 0; i < 3; ++i) {
        Place("templates/pickups/FoodAverage.template.json", 0.0f, 30.0f + 8.0f * static_cast<float>(i));
    }
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 5.0f));
    Play();
    ASSERT_TRUE(RunUntil(
        [&] { return Clickable("Canvas/LevelSummaryPanel/Content/Safe/DeclineGroup/Button"); }, 60.0f));
    EXPECT_EQ(RawKeys("Canvas/LevelSummaryPanel"), std::vector<std::string>{});

    Click("Canvas/LevelSummaryPanel/Content/Safe/NextGroup/Button");
    ASSERT_TRUE(
        RunUntil([&] { return Clickable("Canvas/RewardPanel/Content/Safe/DeclineGroup/Button"); }, 5.0f));
    EXPECT_EQ(RawKeys("Canvas/RewardPanel"), std::vector<std::string>{});
    Click("Canvas/RewardPanel/Content/Safe/ClaimBasicGroup/Button");
    // Gives the claim two frames to change the panel's texts before they are read again.
    Step(2);
    EXPECT_EQ(RawKeys("Canvas/RewardPanel"), std::vector<std::string>{}) << "the unlocked subtitle";
}

// Both tests run for each language, and the language becomes the end of the test's name. That name
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, TextsRoadTest,
                         testing::Values(LanguageCase{"English", "Revive for ", ""},
                                         LanguageCase{"German", "Für ", " wiederbeleben"},
                                         LanguageCase{"French", "Revivre pour ", ""}),
                         [](const testing::TestParamInfo<LanguageCase>& param) {
                             return std::string(param.param.language);
                         });

}  // namespace
