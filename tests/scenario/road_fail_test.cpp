/*
 * Plays a run to its failure or exit and checks what each way on does to the coins, the level
 * index and the giant. The fixture subscribes its timelines before the scene loads, so a test can
 * count every finish, revive, decline, transition and ad of its run. The tests share one path: set
 * the saved values, load the scene, lay out the road, play until the offer shows, then click one
 * of its buttons. Coins have to be set before the failure, since they decide whether the currency
 * revive is offered.
 */
#include <memory>
#include <string>

#include "game/screens/revive_panel.h"
#include "tests/scenario/road_fixture.h"

namespace {

using road_testing::PhoneRoadTest;
using road_testing::RoadTest;
using road_testing::Timeline;

constexpr const char* Revive = "Canvas/RevivePanel";
constexpr const char* AdRevive = "Canvas/RevivePanel/Content/Safe/Offer/AdReviveGroup/Button";
constexpr const char* CurrencyRevive = "Canvas/RevivePanel/Content/Safe/Offer/CurrencyReviveGroup/Button";
constexpr const char* StyledDecline = "Canvas/RevivePanel/Content/Safe/Offer/Close";
constexpr const char* TryAgain = "Canvas/RevivePanel/Content/Safe/TryAgainGroup/Button";

// The road with a big gate at z 20 and a small one at z 45 (revive points 5 before each), and a
// fail zone after the given number of them.
template <class Base>
class FailRoad : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        failures = std::make_unique<Timeline<LevelFinished>>();
        revives = std::make_unique<Timeline<ReviveUsed>>();
        declines = std::make_unique<Timeline<ReviveDeclined>>();
        transitions = std::make_unique<Timeline<LevelTransitionStarted>>();
        ads = std::make_unique<Timeline<AdFinished>>();
    }

    // Split from LayOutAndFail so that a test can read the loaded scene, such as the price, before
    // the run starts.
    void PlayToTheOffer(int gates) {
        this->LoadGame();
        LayOutAndFail(gates);
    }
    // On the loaded game: lays out the road, plays and runs until the revive offer shows.
    void LayOutAndFail(int gates) {
        this->PlaceGatesAndAFailZone(gates);
        // Play does not wait for its button, so the home panel has to be fully shown first.
        ASSERT_TRUE(this->RunUntil([&] { return this->PanelShown("Canvas/HomePanel"); }, 5.0f));
        this->Play();
        ASSERT_TRUE(this->RunUntil([&] { return this->PanelShown(Revive); }, 30.0f))
            << "the level never failed";
        ASSERT_EQ(failures->Last().LevelResult, LevelResult::Failed);
        ASSERT_EQ(Game::Instance()->passedGatesCount, gates);
    }
    [[nodiscard]] int Price() {
        RevivePanel* panel = this->GetScene().template FindObjectOfType<RevivePanel>();
        // Minus one stands for a missing panel, which the check for a price above zero catches.
        // The scene must be loaded before this is called.
        return panel != nullptr ? panel->revivePrice : -1;
    }
    // Reads the object's own flag, not its parents' or its alpha. It tells which ways the offer
    // holds, while Clickable tells whether a tap would reach them; a missing object counts as not
    // active.
    [[nodiscard]] bool Active(const char* path) {
        engine::GameObject* object = this->Find(path);
        return object != nullptr && object->ActiveSelf();
    }

    std::unique_ptr<Timeline<LevelFinished>> failures;
    std::unique_ptr<Timeline<ReviveUsed>> revives;
    std::unique_ptr<Timeline<ReviveDeclined>> declines;
    std::unique_ptr<Timeline<LevelTransitionStarted>> transitions;
    std::unique_ptr<Timeline<AdFinished>> ads;
};

using FailRoadTest = FailRoad<RoadTest>;
using PhoneFailRoadTest = FailRoad<PhoneRoadTest>;

TEST_F(FailRoadTest, ACurrencyReviveAfterTwoGatesCostsThePriceAndRespawnsAtTheLastRevivePoint) {
    const int start = 1000;
    SetCurrency(start);
    PlayToTheOffer(2);
    EXPECT_TRUE(Active(AdRevive));
    EXPECT_TRUE(Active(CurrencyRevive));
    EXPECT_TRUE(Active(StyledDecline));
    EXPECT_TRUE(Active(TryAgain));
    // Taken as a copy before the revive, so the giant's new place is compared with the point that
    // held at the failure.
    const engine::Vector3 revivePoint = Game::Instance()->revivePosition;
    EXPECT_NEAR(revivePoint.z, 40.0f, 0.01f) << "the small gate's point, 5 before it";

    ClickWhenOffered(CurrencyRevive);
    ASSERT_EQ(revives->Count(), 1u);
    EXPECT_EQ(Currency(), start - Price());
    // Gives the respawn its frames before the giant is looked up again.
    Step(2);
    engine::GameObject* giant = Giant();
    ASSERT_NE(giant, nullptr);
    EXPECT_NEAR(giant->GetTransform().Position().z, revivePoint.z, 0.01f);
    EXPECT_NEAR(giant->GetTransform().Position().x, revivePoint.x, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel") && PanelHidden(Revive); }, 2.0f));
    EXPECT_EQ(transitions->Count(), 0u) << "a revive needs no transition";
    EXPECT_EQ(LevelIndex(), 0);

    Play();
    Step(2);
    EXPECT_EQ(Game::Instance()->passedGatesCount, 2) << "the revived run keeps its gates";
    EXPECT_EQ(Game::Instance()->state, State::GameIsRunning);
}

TEST_F(FailRoadTest, AtExactlyThePriceTheCurrencyReviveIsOfferedAndLeavesNothing) {
    // The price is read from the panel in the scene, so loading comes first, and the coins are set
    // before the run fails. With coins equal to the price, the offer must treat "enough" as at
    // least the price, not more.
    LoadGame();
    ASSERT_GT(Price(), 0);
    SetCurrency(Price());
    LayOutAndFail(2);
    EXPECT_TRUE(Active(CurrencyRevive));
    ClickWhenOffered(CurrencyRevive);
    EXPECT_EQ(Currency(), 0);
    EXPECT_EQ(revives->Count(), 1u);
}

TEST_F(PhoneFailRoadTest, ASkippedReviveAdBringsTheOfferBackAndAWatchedOneRevives) {
    SetCurrency(0);
    PlayToTheOffer(2);
    EXPECT_FALSE(Active(CurrencyRevive)) << "no coins";

    sdk::AdMediationStandIn::SetAutoClose(sdk::AdAutoClose::CloseEarly);
    ClickWhenOffered(AdRevive);
    ASSERT_NE(sdk::AdMediationStandIn::Showing(), nullptr);
    EXPECT_FALSE(Clickable(AdRevive)) << "the offer fades out while the ad runs";
    ASSERT_TRUE(RunUntil([&] { return ads->Count() > 0; }, 8.0f));
    EXPECT_EQ(ads->Last().AdResult, AdResult::Skipped);
    EXPECT_EQ(revives->Count(), 0u);
    // Checked in the very frame in which the ad finished, so the offer has to be back at full
    // alpha at once, without a fade.
    EXPECT_TRUE(Clickable(AdRevive)) << "the offer is back";
    EXPECT_TRUE(Clickable(TryAgain));

    sdk::AdMediationStandIn::SetAutoClose(sdk::AdAutoClose::WatchToEnd);
    Wait(2.0f);  // the stand-in loads the next ad
    ClickWhenOffered(AdRevive, 5.0f);
    ASSERT_NE(sdk::AdMediationStandIn::Showing(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return revives->Count() > 0; }, 8.0f));
    // A revive by ad costs nothing: the balance stays at zero.
    EXPECT_EQ(Currency(), 0);
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel") && PanelHidden(Revive); }, 2.0f));
    EXPECT_EQ(declines->Count(), 0u);
}

struct QuitCase {
    const char* name;
    // Used only with a decline button; the exit case lays out no gates and no fail zone.
    int gates;
    const char* decline;  // null: the back button during the level
};

class QuitRoadTest : public FailRoadTest, public testing::WithParamInterface<QuitCase> {};

TEST_P(QuitRoadTest, ReachesTheTransitionAndTheHomeScreenWithTheLevelIndexUnchanged) {
    const QuitCase& c = GetParam();
    // Three instead of the starting zero, so that both a reset to zero and a step to the next
    // level would show at the end. The road is still the test road, because testLevel overrides
    // the level of every spawn.
    GameState::Default().Get<LevelIndexSavable>()->SetValue(3);
    if (c.decline != nullptr) {
        PlayToTheOffer(c.gates);
        // The ad revive needs at least two passed gates; after none or one, only the plain decline
        // is left.
        EXPECT_EQ(Active(AdRevive), c.gates > 1);
        EXPECT_EQ(Active(CurrencyRevive), false) << "no coins";
        ClickWhenOffered(c.decline);
        EXPECT_EQ(declines->Count(), 1u);
    } else {
        LoadGame();
        ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 5.0f));
        Play();
        // The bare test road has nothing to fail on, so the run is still going when the back
        // button is pressed.
        Wait(2.0f);
        ClickWhenOffered("Canvas/BackButton/Button");
        ASSERT_EQ(failures->Count(), 1u);
        EXPECT_EQ(failures->Last().LevelResult, LevelResult::Exited);
        Step(2);
        EXPECT_TRUE(PanelHidden(Revive)) << "an exit offers no revive";
    }
    ASSERT_TRUE(RunUntil([&] { return transitions->Count() > 0; }, 2.0f));
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 2.0f));
    // The home screen is already up, so this second is there to catch a transition that starts
    // twice.
    Wait(1.0f);
    EXPECT_EQ(transitions->Count(), 1u);
    EXPECT_EQ(revives->Count(), 0u);
    EXPECT_EQ(LevelIndex(), 3);
    EXPECT_TRUE(PanelHidden("Canvas/LevelSummaryPanel"));
}

INSTANTIATE_TEST_SUITE_P(Ways, QuitRoadTest,
                         testing::Values(QuitCase{"PlainDeclineAfterNoGate", 0, TryAgain},
                                         QuitCase{"PlainDeclineAfterOneGate", 1, TryAgain},
                                         QuitCase{"StyledDeclineAfterTwoGates", 2, StyledDecline},
                                         QuitCase{"PlainDeclineAfterTwoGates", 2, TryAgain},
                                         QuitCase{"Exit", 0, nullptr}),
                         [](const testing::TestParamInfo<QuitCase>& param) { return param.param.name; });

}  // namespace
