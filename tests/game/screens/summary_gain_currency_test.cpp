/*
 * Checks the button that pays currency for a watched rewarded ad: a press marks a click as pending
 * and raises an ad request, and a matching watched answer pays the gain and clears the mark. The
 * tests play the ad controller themselves by raising AdFinished.
 */
#include "game/screens/gain_currency_button.h"
#include "tests/game/screens/summary_fixture.h"

namespace {

class GainCurrencyButtonTest : public SummaryScreensTest {
protected:
    void SetUp() override {
        SummaryScreensTest::SetUp();
        gain.Value = 150;
        object = &Child(*canvas, "Gain");
        // Inactive while the fields are assigned, so the first enabling happens in Enable with
        // everything wired.
        object->SetActive(false);
        object->AddComponent<engine::ui::Image>();
        uiButton = object->AddComponent<engine::ui::Button>();
        label = &Label(*object, "+{0}");
        button = object->AddComponent<GainCurrencyButton>();
        button->currencyGain = &gain;
        button->currencyGainLabel = label;
    }
    void Enable() {
        object->SetActive(true);
        Frames(1);
    }

    // The button refers to this variable, so it lives in the fixture rather than in SetUp.
    IntVariable gain;
    engine::GameObject* object = nullptr;
    engine::ui::Button* uiButton = nullptr;
    engine::ui::Text* label = nullptr;
    GainCurrencyButton* button = nullptr;
};

TEST_F(GainCurrencyButtonTest, ShowsTheGainAndAnnouncesTheLureOnEveryEnablingButTheFirst) {
    Recorder<AdLureShown> lures;
    Enable();
    EXPECT_EQ(label->GetText(), "+150");
    EXPECT_EQ(lures.Count(), 0u);
    for (size_t shown = 1; shown <= 2; ++shown) {
        object->SetActive(false);
        Enable();
        // Asserted, so that Last is not read from an empty recorder.
        ASSERT_EQ(lures.Count(), shown);
        EXPECT_EQ(lures.Last().SourceId, "GainCurrency");
    }
}

TEST_F(GainCurrencyButtonTest, AnAdThatWasNotWatchedKeepsTheClickPendingSoALaterWatchedAdPaysOnce) {
    Recorder<AdRequested> requests;
    Enable();
    SetCurrency(10);
    uiButton->Press();
    ASSERT_EQ(requests.Count(), 1u);
    EXPECT_EQ(requests.Last().AdType, AdType::Rewarded);
    EXPECT_EQ(requests.Last().SourceId, "GainCurrency");
    EXPECT_TRUE(requests.Last().IgnoreNoAds);
    EXPECT_TRUE(button->IsClicked());

    AnswerAd("GainCurrency", AdResult::Skipped);
    // Watched, but for another source, so it neither pays nor clears the click.
    AnswerAd("Revive", AdResult::Watched);
    EXPECT_EQ(Currency(), 10);
    EXPECT_TRUE(button->IsClicked());

    // Pays 10 + 150 = 160 and uses up the click, so the same answer repeated below adds nothing.
    AnswerAd("GainCurrency", AdResult::Watched);
    EXPECT_EQ(Currency(), 160);
    EXPECT_FALSE(button->IsClicked());
    AnswerAd("GainCurrency", AdResult::Watched);
    EXPECT_EQ(Currency(), 160) << "nothing without a click";
}

// An ad controller with an empty ad unit answers inside the request.
void AnswerAtOnce(const AdRequested& request) {
    AdFinished::Raise(request.AdType, AdResult::Watched, request.SourceId);
}

// The answer arrives before Press returns, so the click must already be pending when the request
// is raised.
TEST_F(GainCurrencyButtonTest, AnAdAnsweredAtOncePaysForTheClick) {
    Enable();
    AdRequested::AddListener<&AnswerAtOnce>();
    uiButton->Press();
    // The listener is a free function that outlives the test, so it is removed before it can
    // answer later requests.
    AdRequested::RemoveListener<&AnswerAtOnce>();
    EXPECT_EQ(Currency(), 150);
    EXPECT_FALSE(button->IsClicked());
}

}  // namespace
