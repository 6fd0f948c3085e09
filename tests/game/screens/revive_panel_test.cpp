/*
 * Checks the revive offer that opens after a failed level, from the choice of buttons to the
 * events that end it. Each failure sets the passed gate count and raises LevelFinished; the panel
 * then pauses the game and shows the buttons that the gate count and the balance allow. The player
 * leaves by paying, by watching an ad, or by declining, and only the two revives end the pause.
 * ReviveLog records the events in order, since much of what is checked here is sequence.
 */
#include <string>
#include <vector>

#include "game/screens/revive_panel.h"
#include "game/screens/revive_price_label.h"
#include "tests/game/screens/summary_fixture.h"

namespace {

// The offer with its plain decline outside the button group and the three offer buttons inside.
class RevivePanelTest : public SummaryScreensTest {
protected:
    void SetUp() override {
        SummaryScreensTest::SetUp();
        panel = &MakePanel<RevivePanel>("Revive");
        // Made on the panel and not in the offer group, so withdrawing the group while an ad runs
        // does not touch this button.
        plainDecline = &MakeButton(*panel, "PlainDecline");
        engine::GameObject& groupObject = Child(*Content(*panel), "Offer");
        group = groupObject.AddComponent<engine::ui::CanvasGroup>();
        adRevive = &OfferButton(groupObject, "Ad");
        currencyRevive = &OfferButton(groupObject, "Currency");
        styledDecline = &OfferButton(groupObject, "Decline");
        panel->declineReviveButtonBasic = plainDecline;
        panel->reviveButton = adRevive;
        panel->reviveButtonCurrency = currencyRevive;
        panel->declineReviveButton = styledDecline;
        panel->buttonGroup = group;
        // The price the offer cases are built around: a balance of 149 falls short and 150 just
        // covers it.
        panel->revivePrice = 150;
        Activate(*panel);
        Frames(2);
    }
    static engine::ui::Button& OfferButton(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& object = Child(parent, name);
        object.AddComponent<engine::ui::Image>();
        return *object.AddComponent<engine::ui::Button>();
    }
    void Fail(int gates) {
        // The gate count has to be in place before the event, because the panel decides on its
        // offer when the level fails.
        Game::Instance()->passedGatesCount = gates;
        LevelFinished::Raise(0, LevelResult::Failed, 0);
        Seconds(0.3f);
    }
    // Reads the button's own flag and ignores its parents, so a button can be active while its
    // group is withdrawn or the panel is hidden.
    static bool Active(const engine::ui::Button* button) { return button->GetGameObject().ActiveSelf(); }

    RevivePanel* panel = nullptr;
    engine::ui::Button* plainDecline = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    engine::ui::Button* adRevive = nullptr;
    engine::ui::Button* currencyRevive = nullptr;
    engine::ui::Button* styledDecline = nullptr;
};

// The names of the flow's events, in delivery order.
class ReviveLog {
public:
    // Registers this object's address with every event, so a log hears only what is raised after
    // it is made. Tests that create it after Fail leave out the opening events.
    ReviveLog() {
        PauseToggled::AddListener<&ReviveLog::OnPause>(this);
        ReviveUsed::AddListener<&ReviveLog::Note<ReviveUsed>>(this);
        ReviveDeclined::AddListener<&ReviveLog::Note<ReviveDeclined>>(this);
        AdLureShown::AddListener<&ReviveLog::Note<AdLureShown>>(this);
        AdRequested::AddListener<&ReviveLog::Note<AdRequested>>(this);
    }
    // Must mirror the constructor line for line; a listener left behind would be called on a
    // destroyed log.
    ~ReviveLog() {
        PauseToggled::RemoveListener<&ReviveLog::OnPause>(this);
        ReviveUsed::RemoveListener<&ReviveLog::Note<ReviveUsed>>(this);
        ReviveDeclined::RemoveListener<&ReviveLog::Note<ReviveDeclined>>(this);
        AdLureShown::RemoveListener<&ReviveLog::Note<AdLureShown>>(this);
        AdRequested::RemoveListener<&ReviveLog::Note<AdRequested>>(this);
    }
    // A copy would have an address that was never registered, and its destructor would remove
    // listeners it had not added.
    ReviveLog(const ReviveLog&) = delete;
    ReviveLog& operator=(const ReviveLog&) = delete;

    // One event type carries both directions of the pause, so it needs its own handler to give
    // them separate names.
    void OnPause(const PauseToggled& e) { names.emplace_back(e.IsPaused ? "Paused" : "Resumed"); }
    template <class T>
    void Note(const T&) {
        names.emplace_back(T::TypeName);
    }
    std::vector<std::string> names;
};

struct OfferCase {
    const char* name;
    int gates;
    int currency;
    bool adRevive;
    bool currencyRevive;
};

class ReviveOfferTest : public RevivePanelTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(ReviveOfferTest, OffersTheRevivesOnlyAfterMoreThanOneGateAndPaysOnlyWhatTheBalanceCovers) {
    const OfferCase& c = GetParam();
    // The balance is set before the failure, since the offer is worked out when the panel opens.
    SetCurrency(c.currency);
    ReviveLog log;
    Fail(c.gates);
    EXPECT_TRUE(Shown(*panel));
    EXPECT_TRUE(Active(plainDecline)) << "never hidden";
    EXPECT_EQ(Active(adRevive), c.adRevive);
    // The styled decline comes and goes with the ad revive. With too few gates both are hidden and
    // the plain decline is the only way out.
    EXPECT_EQ(Active(styledDecline), c.adRevive);
    EXPECT_EQ(Active(currencyRevive), c.currencyRevive);
    EXPECT_TRUE(Offered(*group));
    EXPECT_EQ(log.names, (std::vector<std::string>{"Paused", "AdLureShown"}))
        << "the lure also without its button";
}

// The gate rule comes first: with one gate even a balance of 500 offers no paid revive. From two
// gates on the ad revive is offered, and the paid one joins it once the balance reaches the price.
INSTANTIATE_TEST_SUITE_P(Offers, ReviveOfferTest,
                         testing::Values(OfferCase{"NoGate", 0, 500, false, false},
                                         OfferCase{"OneGate", 1, 500, false, false},
                                         OfferCase{"TwoGatesTooPoor", 2, 149, true, false},
                                         OfferCase{"TwoGatesExactPrice", 2, 150, true, true},
                                         OfferCase{"ManyGatesRich", 7, 1000, true, true}),
                         [](const testing::TestParamInfo<OfferCase>& param) { return param.param.name; });

TEST_F(RevivePanelTest, CompletedAndExitedLevelsNeverOpenTheOffer) {
    ReviveLog log;
    // Three gates would be enough for an offer after a failure, so the level result alone must
    // keep the panel closed.
    Game::Instance()->passedGatesCount = 3;
    for (const LevelResult result : {LevelResult::Completed, LevelResult::Exited}) {
        LevelFinished::Raise(0, result, 0);
    }
    Seconds(0.5f);
    EXPECT_TRUE(Hidden(*panel));
    EXPECT_TRUE(log.names.empty());
}

TEST_F(RevivePanelTest, ACurrencyReviveAtExactlyThePriceLeavesNothingAndResumesBeforeTheRevive) {
    SetCurrency(150);
    Fail(2);
    ReviveLog log;
    currencyRevive->Press();
    EXPECT_EQ(Currency(), 0);
    // The pause ends before the revive is announced, so listeners of ReviveUsed run after the game
    // has resumed.
    EXPECT_EQ(log.names, (std::vector<std::string>{"Resumed", "ReviveUsed"}));
    EXPECT_TRUE(Active(currencyRevive)) << "the buttons stay as they are while the panel fades out";
    Seconds(0.3f);
    EXPECT_TRUE(Hidden(*panel));
}

TEST_F(RevivePanelTest, ASkippedAdBringsTheReEvaluatedOfferBackAndASecondAttemptCanRevive) {
    SetCurrency(200);
    Fail(2);
    ReviveLog log;
    // The whole group is withdrawn while the ad is pending, which keeps its buttons from being
    // used a second time.
    adRevive->Press();
    EXPECT_TRUE(Withdrawn(*group));
    SetCurrency(100);  // spent meanwhile: the currency revive is no longer covered

    // The offer returns with the balance checked afresh: 100 no longer covers 150, so only the ad
    // revive comes back.
    AnswerAd("Revive", AdResult::Skipped);
    EXPECT_TRUE(Offered(*group));
    EXPECT_TRUE(Active(adRevive));
    EXPECT_FALSE(Active(currencyRevive));
    AnswerAd("MultiplyCurrency", AdResult::Watched);
    EXPECT_TRUE(Shown(*panel)) << "other sources are ignored";

    adRevive->Press();
    AnswerAd("Revive", AdResult::Watched);
    // Each attempt makes one request. The skipped ad adds no event of its own, and the returning
    // offer raises neither the pause nor the lure again.
    EXPECT_EQ(log.names, (std::vector<std::string>{"AdRequested", "AdRequested", "Resumed", "ReviveUsed"}));
    const auto& request = *AdRequested::Last();
    EXPECT_EQ(request.AdType, AdType::Rewarded);
    EXPECT_EQ(request.SourceId, "Revive");
    EXPECT_TRUE(request.IgnoreNoAds);
    EXPECT_EQ(Currency(), 100) << "an ad revive costs nothing";
    Seconds(0.3f);
    EXPECT_TRUE(Hidden(*panel));
}

TEST_F(RevivePanelTest, EitherDeclineRaisesReviveDeclinedWithoutEndingThePause) {
    // Each round fails a level anew to reopen the panel. The log is made after that, so it holds
    // only what the decline raises; a "Resumed" entry here would mean the decline had ended the
    // pause.
    for (engine::ui::Button* decline : {plainDecline, styledDecline}) {
        Fail(3);
        ReviveLog log;
        decline->Press();
        EXPECT_EQ(log.names, (std::vector<std::string>{"ReviveDeclined"}));
        Seconds(0.3f);
        EXPECT_TRUE(Hidden(*panel));
    }
}

}  // namespace

namespace {

TEST_F(RevivePanelTest, ThePriceLabelShowsThePanelsPriceInTheLocalizedFormat) {
    engine::GameObject& object = Child(*canvas, "Price");
    // Kept inactive until the panel is assigned, so the label already has a price to read when it
    // is first shown. The text starts out as the localization key, which the label turns into the
    // formatted line.
    object.SetActive(false);
    object.AddComponent<engine::ui::Text>()->SetText("RevivePayFormat");
    auto* label = object.AddComponent<RevivePriceLabel>();
    label->panel = panel;
    object.SetActive(true);
    EXPECT_EQ(object.GetComponent<engine::ui::Text>()->GetText(), "Revive for 150");

    panel->revivePrice = 275;
    // Switching the object off and on is what brings in the new price; the test does not expect a
    // change of price alone to update the text.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(object.GetComponent<engine::ui::Text>()->GetText(), "Revive for 275") << "refreshed when shown";
}

}  // namespace
