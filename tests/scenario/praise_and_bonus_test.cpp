// Praise, the food streak and the finish bonus as a player meets them: the real main scene on the
// test road, the giant run by the game, the size buttons pressed by pointer clicks, the summary's
// doubling ad answered by the ad stand-in (Watched, then Skipped when the player closes it).

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/sound_report.h"
#include "game/core/events/praise_events.h"
#include "game/core/variables.h"
#include "game/gameplay/obstacles/finish_bonus.h"
#include "game/localization/localization_manager.h"
#include "game/ui/kit/counter.h"
#include "game/ui/kit/effects/praise_feedback_message.h"
#include "sdk/haptics/desktop_haptics.h"
#include "sdk/haptics/haptics.h"
#include "tests/scenario/road_fixture.h"

namespace {

using road_testing::PhoneRoadTest;
using road_testing::RoadTest;
using road_testing::Timeline;

constexpr const char* BigButton = "Canvas/LevelPanel/Content/SizeButtons/BigButton";
constexpr const char* SmallButton = "Canvas/LevelPanel/Content/SizeButtons/SmallButton";
constexpr const char* Combo = "Canvas/LevelPanel/Content/Score/Combo";
constexpr const char* Multiply = "Canvas/LevelSummaryPanel/Content/Safe/MultiplyGroup/Button";
constexpr const char* Decline = "Canvas/LevelSummaryPanel/Content/Safe/DeclineGroup/Button";
constexpr const char* Continue = "Canvas/LevelSummaryPanel/Content/Safe/NextGroup/Button";
constexpr const char* AdClose = "MediationAd(Clone)/TopBar/Close";
// The test road's finish line is at 260; the bonus goes where the generator puts it.
constexpr float FinishZ = 260.0f;
constexpr float BonusZ = FinishZ + 3.0f;

// Reads the multiplier from the game's own asset, so retuning it needs no change here. The
// fraction is cut off, not rounded: a product of 7.9 pays 7.
int PayOut(int score) {
    const auto* multiplier =
        engine::AssetDatabase::Load<FloatVariable>("variables/ScoreToCurrencyMultiplier.asset.json");
    return static_cast<int>(std::trunc(static_cast<float>(score) * multiplier->Value));
}

// What the feedback manager plays and vibrates, and what praise pops up.
template <class Base>
class PraiseTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        praises = std::make_unique<Timeline<PraiseEarned>>();
        combos = std::make_unique<Timeline<ComboMultiplierChanged>>();
        scores = std::make_unique<Timeline<ScoreAdded>>();
        // The haptics record outlives a single test; without clearing it, a vibration from an
        // earlier test could satisfy Vibrated.
        sdk::Haptics::Desktop().Clear();
        engine::SoundReports::SetListener([this](const engine::SoundReport& report) {
            // Counts only starts reported by the feedback source, so other sounds using the same
            // clip do not make Played true.
            if (report.kind == engine::SoundReport::Kind::Start && report.source == "Feedback") {
                feedbackClips.emplace_back(report.clip);
            }
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is taken off before the base tears the game
        // down and long before the fixture is destroyed.
        engine::SoundReports::SetListener({});
        Base::TearDown();
    }

    void StartRunning() {
        // The base is a template parameter, so its members are found only through this->.
        this->LoadGame();
        ASSERT_TRUE(this->RunUntil([&] { return this->PanelShown("Canvas/HomePanel"); }, 5.0f));
        this->Play();
    }
    float GiantZ() { return this->Giant()->GetTransform().Position().z; }
    // Returns void because ASSERT_TRUE needs it. The giant stops nowhere for the caller: on return
    // it is at z or slightly past it, by up to one frame's travel.
    void RunTo(float z) {
        ASSERT_TRUE(this->RunUntil([&] { return GiantZ() >= z; }, 40.0f)) << "the giant never reached " << z;
    }
    // Searches everything played since SetUp, so a match may stem from any earlier moment of the
    // test. Vibrated looks back in the same way.
    bool Played(const std::string& clip) const {
        return std::find(feedbackClips.begin(), feedbackClips.end(), clip) != feedbackClips.end();
    }
    static bool Vibrated(sdk::HapticType type) {
        const auto& calls = sdk::Haptics::Desktop().Calls();
        return std::any_of(calls.begin(), calls.end(), [type](const auto& call) { return call.type == type; });
    }
    // The texts of the floating praise labels on screen now.
    std::vector<std::string> PraiseShown() {
        std::vector<std::string> shown;
        engine::GameObject* object = this->Find("Canvas/FloatingPraise");
        // A function that returns a value cannot use ASSERT_NE, so the failure is recorded here
        // and an empty list returned.
        EXPECT_NE(object, nullptr) << "the main canvas holds the floating praise";
        if (object == nullptr) {
            return shown;
        }
        for (const auto& label : object->GetComponent<PraiseFeedbackMessage>()->GraphicPool()) {
            // Pool entries whose object is gone or inactive are not on screen and do not count.
            if (label.Get() != nullptr && label->GetGameObject().ActiveInHierarchy()) {
                shown.push_back(label->GetText());
            }
        }
        return shown;
    }
    // Compares only the beginning of the text, because a streak label carries a suffix: a praise
    // word followed by " x3" still matches.
    static bool IsPraise(const std::string& text) {
        const std::vector<std::string> words = LocalizationManager::LocalizeArray("PraiseMessages");
        return std::any_of(words.begin(), words.end(),
                           [&](const std::string& word) { return text.rfind(word, 0) == 0; });
    }

    std::unique_ptr<Timeline<PraiseEarned>> praises;
    std::unique_ptr<Timeline<ComboMultiplierChanged>> combos;
    std::unique_ptr<Timeline<ScoreAdded>> scores;
    std::vector<std::string> feedbackClips;
};

using PraiseOnTheRoad = PraiseTest<RoadTest>;

TEST_F(PraiseOnTheRoad, AStreakGrowsWithRightSizeFoodIsPraisedAtThreeAndEndsAtAWrongSizeOne) {
    StartRunning();
    // The giant runs at average size straight down the middle.
    for (float z : {30.0f, 36.0f, 42.0f}) {
        Place("templates/pickups/FoodAverage.template.json", 0.0f, z);
    }
    // Big food met at average size breaks the streak; the average one at 66 then begins a new one.
    Place("templates/pickups/FoodBig.template.json", 0.0f, 54.0f);
    Place("templates/pickups/FoodAverage.template.json", 0.0f, 66.0f);

    // Just past the third food at 42 and well before the big one at 54, so the streak stands at 3
    // when it is checked.
    RunTo(43.0f);
    Step(2);
    EXPECT_TRUE(Find(Combo)->ActiveSelf()) << "the HUD shows the streak from 2 on";
    EXPECT_EQ(Find(Combo)->GetComponentInChildren<Counter>()->CurrentValue(), 3);
    ASSERT_EQ(praises->Count(), 1u);
    EXPECT_EQ(praises->Last().Reason, PraiseReason::Streak);
    EXPECT_EQ(praises->Last().Count, 3);
    const std::vector<std::string> shown = PraiseShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(IsPraise(shown[0])) << shown[0];
    EXPECT_NE(shown[0].find(" x3"), std::string::npos) << shown[0];
    EXPECT_TRUE(Played("coin"));
    EXPECT_TRUE(Vibrated(sdk::HapticType::Selection));

    RunTo(67.0f);
    Step(2);
    std::vector<int> streak;
    for (const auto& e : combos->events) {
        streak.push_back(e->ComboMultiplier);
    }
    // The foods at 30, 36 and 42 give 1, 2, 3; the one at 54 sends an explicit 0; the one at 66
    // gives 1.
    EXPECT_EQ(streak, (std::vector<int>{1, 2, 3, 0, 1})) << "the wrong-size food ends the streak";
    EXPECT_FALSE(Find(Combo)->ActiveSelf()) << "a streak of 1 is not shown";
    // Still the praise from the streak of three: the new streak has only reached 1.
    EXPECT_EQ(praises->Count(), 1u);
}

TEST_F(PraiseOnTheRoad, ARevivedRunStartsItsStreakOverAndTheHudStopsShowingTheOldOne) {
    // Set before the game loads, so the money is there when the revive for currency is chosen
    // below.
    SetCurrency(1000);
    LoadGame();
    // Two gates (big at 20, small at 45) so that the fail offers a revive, small food after them.
    PlaceGatesAndAFailZone(2);
    for (float z : {52.0f, 58.0f, 64.0f}) {
        // The small gate at 45 is the last one passed, so small food is the right size here and
        // the three pieces build a streak of 3.
        Place("templates/pickups/FoodSmall.template.json", 0.0f, z);
    }
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 5.0f));
    Play();
    RunTo(65.0f);
    Step(2);
    // The streak must really stand at 3 and be on show first; otherwise the zero and the hidden
    // counter after the revive would prove nothing.
    ASSERT_EQ(combos->Last().ComboMultiplier, 3);
    ASSERT_TRUE(Find(Combo)->ActiveSelf());

    // The wait covers the rest of the run up to the fail zone and the opening of the revive panel.
    ClickWhenOffered("Canvas/RevivePanel/Content/Safe/Offer/CurrencyReviveGroup/Button", 30.0f);
    Step(2);
    EXPECT_EQ(combos->Last().ComboMultiplier, 0);
    EXPECT_FALSE(Find(Combo)->ActiveSelf());
}

TEST_F(PraiseOnTheRoad, ASmashAndASizeTestPassedJustAfterTheSizeChangedArePraisedAndATimelyOneIsNot) {
    StartRunning();
    Place("templates/obstacles/Wall.template.json", 0.0f, 60.0f);
    Place("templates/obstacles/SmallTunnel.template.json", 0.0f, 110.0f);
    Place("templates/obstacles/NarrowPassage.template.json", 0.0f, 150.0f);
    Place("templates/obstacles/SmallTunnel.template.json", 0.0f, 200.0f);

    // Big well before the wall: the smash is praised whatever the timing.
    RunTo(20.0f);
    // Pressed 40 units before the wall at 60, so only the smash itself can earn the praise.
    Click(BigButton);
    RunTo(63.0f);
    Step(2);
    // Exactly one praise: the smash is not also counted as a last-moment pass.
    ASSERT_EQ(praises->Count(), 1u);
    EXPECT_EQ(praises->Last().Reason, PraiseReason::Smash);
    ASSERT_FALSE(PraiseShown().empty());
    EXPECT_TRUE(IsPraise(PraiseShown().back())) << PraiseShown().back();
    EXPECT_TRUE(Played("reward"));
    EXPECT_TRUE(Vibrated(sdk::HapticType::MediumImpact));

    // Small 6 units (two thirds of a second) before the tunnel: the last moment.
    RunTo(104.0f);
    Click(SmallButton);
    RunTo(112.0f);
    Step(2);
    // One more than after the wall, so the tunnel at 110 added a single praise.
    ASSERT_EQ(praises->Count(), 2u) << "the tunnel was passed just after the size changed";
    EXPECT_EQ(praises->Last().Reason, PraiseReason::LastMoment);
    EXPECT_TRUE(Played("unlock"));
    EXPECT_TRUE(Vibrated(sdk::HapticType::Success));
    const engine::Vector3 giant = Giant()->GetTransform().Position();
    EXPECT_GT(praises->Last().SourcePosition.y, giant.y + 3.0f) << "the praise pops up above the giant";

    // Still small at the passage and the next tunnel: passed in time, nothing late to praise.
    RunTo(205.0f);
    // Small was chosen at 104, which is 46 units before the passage at 150 and 96 before the
    // tunnel at 200. The count therefore stays at the smash and the first tunnel.
    EXPECT_EQ(praises->Count(), 2u);
    // Shows that the passage and the tunnel were really passed; a failed run would also have added
    // no praise.
    EXPECT_EQ(Game::Instance()->state, State::GameIsRunning);
}

// One row per giant size. The reach is both the number of steps climbed and the factor on the
// score.
struct BonusCase {
    const char* name;
    const char* button;  // pressed before the first food, or null to stay average
    int reach;           // the steps the size carries the giant
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const BonusCase& c, std::ostream* out) { *out << c.name; }
};

class FinishBonusOnTheRoad : public PraiseTest<PhoneRoadTest>, public testing::WithParamInterface<BonusCase> {
protected:
    void SetUp() override {
        PraiseTest<PhoneRoadTest>::SetUp();
        sdk::AdMediationStandIn::SetAutoClose(sdk::AdAutoClose::Off);
        sdk::AdMediationStandIn::SetLatency(0.05f, 0.05f);
    }
};

TEST_P(FinishBonusOnTheRoad, TheStepsReachedMultiplyTheScoreThroughAScoreChangeThatTheSummaryAndItsAdPay) {
    const BonusCase& c = GetParam();
    // These must exist before the run starts, since a timeline made later would miss events
    // already delivered.
    Timeline<LevelFinished> finished;
    Timeline<LevelSummaryStarted> summaries;
    Timeline<AdFinished> ads;
    StartRunning();
    const char* food = "templates/pickups/FoodAverage.template.json";
    if (c.button != nullptr) {
        // The size changes at 5, far ahead of the first food at 40, so all six pieces match it and
        // score in full.
        RunTo(5.0f);
        Click(c.button);
        food = std::string(c.button) == BigButton ? "templates/pickups/FoodBig.template.json"
                                                   : "templates/pickups/FoodSmall.template.json";
    }
    for (int i = 0; i < 6; ++i) {
        Place(food, 0.0f, 40.0f + 8.0f * static_cast<float>(i));
    }
    Place("templates/obstacles/FinishBonus.template.json", 0.0f, BonusZ);

    ASSERT_TRUE(RunUntil([&] { return summaries.Count() > 0; }, 60.0f)) << "the giant never won";
    ASSERT_EQ(finished.Count(), 1u);
    // The six foods are worth 60 together and the bonus adds the rest of the multiple. At reach 3
    // the gain is 120 and the total 180; at reach 5 they are 240 and 300.
    const int gain = 60 * (c.reach - 1);
    EXPECT_EQ(scores->Last().Score, gain) << "the bonus is one score change";
    EXPECT_EQ(scores->Last().TotalScore, 60 * c.reach);
    EXPECT_EQ(finished.Last().TotalScore, 60 * c.reach);

    const FinishBonus* bonus = GetScene().FindObjectOfType<FinishBonus>();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->Multiplier(), c.reach);
    std::vector<int> steps;
    for (const auto& e : praises->events) {
        // The food streak is praised on the same timeline, so the steps are picked out by reason.
        if (e->Reason == PraiseReason::BonusStep) {
            steps.push_back(e->Count);
        }
    }
    std::vector<int> expected(static_cast<size_t>(c.reach));
    for (int i = 0; i < c.reach; ++i) {
        expected[static_cast<size_t>(i)] = i + 1;
    }
    EXPECT_EQ(steps, expected) << "each step reached is announced in turn";
    for (int i = 0; i < 5; ++i) {
        // Lamps burn up to the step reached: at reach 3 those of x1 to x3 are lit, x4 and x5 stay
        // dark.
        const BonusStep* step = bonus->Steps()[static_cast<size_t>(i)].Get();
        EXPECT_EQ(step->lamps[0]->ActiveSelf(), i < c.reach) << "the lamps of x" << i + 1;
    }
    // The giant stopped on its last step, and the win came only then.
    const float stepStart = BonusZ + 1.0f + 6.0f * static_cast<float>(c.reach - 1);
    EXPECT_GT(GiantZ(), stepStart);
    EXPECT_LT(GiantZ(), stepStart + 6.0f);
    EXPECT_TRUE(Played("coins_many"));

    const int paid = PayOut(60 * c.reach);
    // The base payment must have arrived before the ad is asked for, so the later doubling can be
    // told from it.
    ASSERT_TRUE(RunUntil([&] { return Currency() == paid; }, 2.0f)) << "the summary pays the bigger total";
    const Counter* amount = Find("Canvas/LevelSummaryPanel/Content/Safe/Card/Earned/Amount")->GetComponent<Counter>();
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->CurrentValue(), paid);

    ClickWhenOffered(Multiply);
    ASSERT_TRUE(RunUntil([&] { return !ads.events.empty(); }, 8.0f));
    // Watched is reported while the ad is still open; closing it then sends the second result,
    // Skipped.
    ClickWhenOffered(AdClose, 2.0f);
    ASSERT_EQ(ads.Count(), 2u);
    EXPECT_EQ(ads.events[0]->AdResult, AdResult::Watched);
    EXPECT_EQ(ads.events[1]->AdResult, AdResult::Skipped);
    // (The bigger score may fill the reward progress, and the reward panel follow.)
    ASSERT_TRUE(RunUntil([&] { return Currency() == 2 * paid; }, 2.0f)) << "the doubling doubles the bonus too";
    // The Skipped result comes after the reward, so this wait checks that it neither takes the
    // money back nor pays again.
    Wait(2.0f);
    EXPECT_EQ(Currency(), 2 * paid);
}

// The last argument names each instance after its size instead of its index; GoogleTest needs such
// names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, FinishBonusOnTheRoad,
                         testing::Values(BonusCase{"Small", SmallButton, 2}, BonusCase{"Average", nullptr, 3},
                                         BonusCase{"Big", BigButton, 5}),
                         [](const testing::TestParamInfo<BonusCase>& each) { return std::string(each.param.name); });

using ScorelessWin = PraiseTest<PhoneRoadTest>;

TEST_F(ScorelessWin, AWinWithScoreZeroOffersNoDoublingOnlyTheContinueButton) {
    Timeline<LevelSummaryStarted> summaries;
    Timeline<AdLureShown> lures;
    Timeline<AdRequested> requests;
    StartRunning();
    // No food is placed, so the giant climbs the bonus with a score of 0 and any multiple of it
    // stays 0.
    Place("templates/obstacles/FinishBonus.template.json", 0.0f, BonusZ);
    ASSERT_TRUE(RunUntil([&] { return summaries.Count() > 0; }, 60.0f)) << "the giant never won";
    // Accepts both outcomes: no score change at all, or one that leaves the total at 0.
    EXPECT_TRUE(scores->events.empty() || scores->Last().TotalScore == 0) << "the bonus of nothing is nothing";

    ClickWhenOffered(Continue);
    ASSERT_TRUE(RunUntil([&] { return PanelShown("Canvas/HomePanel"); }, 4.0f));
    EXPECT_EQ(Currency(), 0);
    for (const auto& lure : lures.events) {
        EXPECT_NE(lure->SourceId, "MultiplyCurrency") << "no doubling is lured";
    }
    // Only rewarded ads are ruled out; a request of another type does not fail the test.
    EXPECT_TRUE(std::none_of(requests.events.begin(), requests.events.end(),
                             [](const auto& e) { return e->AdType == AdType::Rewarded; }));
}

TEST_F(ScorelessWin, TheSummaryOfNothingKeepsTheDoublingAndItsDeclineAwayWhileItShows) {
    Timeline<LevelSummaryStarted> summaries;
    StartRunning();
    ASSERT_TRUE(RunUntil([&] { return summaries.Count() > 0; }, 60.0f)) << "the giant never won";
    // The continue button marks the summary as fully open, so the seconds below are counted from
    // there.
    ASSERT_TRUE(RunUntil([&] { return Clickable(Continue); }, 4.0f));
    // Looks again each second, from 0 to 5, because a button that appears with a delay would slip
    // past a single check.
    for (int second = 0; second < 6; ++second) {
        EXPECT_FALSE(Clickable(Multiply)) << second << " s after the continue button";
        EXPECT_FALSE(Clickable(Decline)) << second << " s after the continue button";
        Wait(1.0f);
    }
    // The summary is still open at the end, so the checks above did not pass merely because the
    // panel had gone.
    EXPECT_TRUE(Clickable(Continue));
}

}  // namespace
