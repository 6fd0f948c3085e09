#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/core/events/level_events.h"
#include "game/core/prefs.h"
#include "game/core/events/rate_events.h"
#include "game/screens/rate_links.h"
#include "game/screens/rate_panel.h"
#include "sdk/store_review/stand_in.h"
#include "tests/game/screens/settings_fixture.h"

namespace {

constexpr const char* Support = "help@sizeshift.example";
const std::string StoreUrl = "market://details?id=" + engine::Application::Identifier();
// Spelled out by hand and not built with RateLinks, so a mistake in the encoding there cannot hide
// on both sides of the comparison.
const std::string MailUrl =
    std::string("mailto:") + Support + "?subject=Size%20Shift%20Feedback&body=Send%20us%20some%20feedback.";

class RateTest : public SettingsScreensTest {
protected:
    void SetUp() override {
        SettingsScreensTest::SetUp();
        sdk::StoreReviewStandIn::Reset();
        // Half a second of latency leaves room to test a summary that ends before the token
        // arrives. Waiting a full second is enough to get past it.
        sdk::StoreReviewStandIn::SetRequestLatency(0.5f);
        // With automatic answers off, a launched dialog stays open until the test answers it.
        sdk::StoreReviewStandIn::SetAutoAnswer(sdk::ReviewAutoAnswer::Off);
    }
    void TearDown() override {
        sdk::StoreReviewStandIn::Reset();
        SettingsScreensTest::TearDown();
    }

    // Fields and stars are filled in before Activate, and one frame then lets the panel start.
    // Star order matters: the star at position i stands for a rating of i + 1. The api flag
    // chooses between the game's own panel and the system dialog.
    RatePanel& MakeRate(bool api = false) {
        RatePanel& rate = MakePanel<RatePanel>("Rate");
        rate.SupportEmail = &Variable(Support);
        rate.rateSubmitButton = &MakeButton(rate, "Submit");
        rate.rateDeclineButton = &MakeButton(rate, "Later");
        for (int i = 1; i <= 5; ++i) {
            rate.stars.emplace_back(&MakeStar(rate, "Star" + std::to_string(i)));
        }
        rate.useSystemReviewAPI = api;
        Activate(rate);
        Frames(1);
        return rate;
    }
    // A level that ends with the result, followed by the end of its summary.
    void Finish(int levelNumber, LevelResult result = LevelResult::Completed) {
        // Tests name levels from 1 while the event counts from 0, so Finish(4) raises index 3.
        LevelFinished::Raise(levelNumber - 1, result, 100);
        LevelSummaryFinished::Raise();
        Frames(30);
    }
    static std::vector<bool> Masks(const RatePanel& rate) {
        std::vector<bool> shown;
        for (const auto& star : rate.stars) {
            // A star counts as filled when its mask graphic is shown, so the result reads from the
            // first star to the fifth.
            shown.push_back(star->GetComponentInChildren<engine::ui::Mask>(true)->ShowMaskGraphic());
        }
        return shown;
    }
};

struct ScheduleCase {
    int level;
    LevelResult result;
    bool asks;
};

class RateScheduleTest : public RateTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(RateScheduleTest, AsksAfterCompletedLevelsThatArePowersOfTwoFromTheFourth) {
    const ScheduleCase& c = GetParam();
    RatePanel& rate = MakeRate();
    LevelFinished::Raise(c.level - 1, c.result, 100);
    // The decision falls when the level finishes, and only the showing waits for the summary to
    // end.
    EXPECT_EQ(rate.showScheduled, c.asks);
    Frames(30);
    EXPECT_TRUE(Hidden(rate)) << "never during the summary";
    LevelSummaryFinished::Raise();
    Frames(30);
    EXPECT_EQ(Shown(rate), c.asks);
    // Showing the panel uses up the schedule; otherwise the next summary end would ask again.
    EXPECT_FALSE(rate.showScheduled);
}

// A power of two has a single bit set: 8 is binary 1000 and asks, 12 is binary 1100 and does not.
// Levels 1 and 2 are powers as well but lie below the initial level of four. A failed or exited
// level does not ask even at 4 or 8.
INSTANTIATE_TEST_SUITE_P(
    Levels, RateScheduleTest,
    ::testing::Values(
        ScheduleCase{1, LevelResult::Completed, false}, ScheduleCase{2, LevelResult::Completed, false},
        ScheduleCase{3, LevelResult::Completed, false}, ScheduleCase{4, LevelResult::Completed, true},
        ScheduleCase{5, LevelResult::Completed, false}, ScheduleCase{6, LevelResult::Completed, false},
        ScheduleCase{7, LevelResult::Completed, false}, ScheduleCase{8, LevelResult::Completed, true},
        ScheduleCase{12, LevelResult::Completed, false}, ScheduleCase{16, LevelResult::Completed, true},
        ScheduleCase{64, LevelResult::Completed, true}, ScheduleCase{4, LevelResult::Failed, false},
        ScheduleCase{4, LevelResult::Exited, false}, ScheduleCase{8, LevelResult::Failed, false}));

TEST_F(RateTest, ALaterInitialLevelSkipsTheSmallerPowers) {
    RatePanel& rate = MakeRate();
    // Changed after activation, so the panel has to read it when a level finishes. Level 8 is a
    // power of two but lies below 10, which makes 16 the first to ask.
    rate.initialLevel = 10;
    Finish(8);
    EXPECT_TRUE(Hidden(rate));
    Finish(16);
    EXPECT_TRUE(Shown(rate));
}

struct SubmitCase {
    int stars;
    bool store;
};

class RateSubmitTest : public RateTest, public ::testing::WithParamInterface<SubmitCase> {};

TEST_P(RateSubmitTest, FourStarsOrMoreOpenTheStoreAndFewerTheSupportMail) {
    const SubmitCase& c = GetParam();
    // The store page is a market link, which opens on Android but is refused on the desktop.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    RatePanel& rate = MakeRate();
    Finish(4);
    ASSERT_TRUE(Shown(rate));
    // With zero stars nothing is pressed, which covers submitting straight away: a rating of 0 is
    // still reported, remembered and sent to the support mail.
    if (c.stars > 0) {
        rate.stars[static_cast<size_t>(c.stars - 1)]->Press();
    }
    EXPECT_EQ(rate.currentRating, c.stars);
    Recorder<RatingSubmitted> submitted;
    rate.rateSubmitButton->Press();

    EXPECT_EQ(Opened(), std::vector<std::string>{c.store ? StoreUrl : MailUrl});
    ASSERT_EQ(submitted.Count(), 1u);
    EXPECT_EQ(submitted.Last().Rating, c.stars);
    EXPECT_EQ(Prefs::GetInt(RatePanel::RatedKey), 1);
    Frames(30);
    EXPECT_TRUE(Hidden(rate));

    // Level 8 would qualify on its own, so only the stored rating can keep the panel closed.
    Finish(8);
    EXPECT_TRUE(Hidden(rate)) << "a player who rated is never asked again";
}

// The cases 3 and 4 sit on either side of the limit between mail and store.
INSTANTIATE_TEST_SUITE_P(Ratings, RateSubmitTest,
                         ::testing::Values(SubmitCase{0, false}, SubmitCase{1, false}, SubmitCase{3, false},
                                           SubmitCase{4, true}, SubmitCase{5, true}));

TEST_F(RateTest, StarsFillUpToTheRatingAndEveryShowStartsEmpty) {
    RatePanel& rate = MakeRate();
    Finish(4);
    EXPECT_EQ(Masks(rate), (std::vector<bool>{false, false, false, false, false}));
    rate.stars[2]->Press();
    EXPECT_EQ(Masks(rate), (std::vector<bool>{true, true, true, false, false}));
    // Choosing a lower star empties the ones above it, so a rating can be corrected downwards
    // before submitting.
    rate.stars[0]->Press();
    EXPECT_EQ(Masks(rate), (std::vector<bool>{true, false, false, false, false}));
    rate.rateDeclineButton->Press();
    Frames(30);
    // Opened directly, with no level in between. The one star picked before declining must not
    // carry over into this show.
    rate.Show(false);
    EXPECT_EQ(rate.currentRating, 0);
    EXPECT_EQ(Masks(rate), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(RateTest, DecliningWritesNothingSoThePanelComesBackAtTheNextPowerOfTwo) {
    RatePanel& rate = MakeRate();
    Recorder<RatingSubmitted> submitted;
    Finish(4);
    rate.rateDeclineButton->Press();
    Frames(30);
    EXPECT_TRUE(Hidden(rate));
    EXPECT_FALSE(Prefs::HasKey(RatePanel::RatedKey));
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(submitted.Count(), 0u);
    // Level 5 is no power of two, so the panel stays closed here even though the player has not
    // rated.
    Finish(5);
    EXPECT_TRUE(Hidden(rate));
    Finish(8);
    EXPECT_TRUE(Shown(rate));
}

TEST_F(RateTest, OnlyTheIntegerOneUnderRatedMeansRated) {
    // Written before the panel exists, so the check holds whether the panel reads the key at
    // start-up or when a level finishes.
    Prefs::SetInt(RatePanel::RatedKey, 2);
    RatePanel& rate = MakeRate();
    Finish(4);
    EXPECT_TRUE(Shown(rate));
}

TEST_F(RateTest, TheDesktopRefusesTheStoresDeepLinkButStillCountsTheRating) {
    engine::LogCapture log;
    RatePanel& rate = MakeRate();
    Finish(4);
    // Five stars lead to the store, whose link scheme the desktop turns down with a warning. The
    // submission itself must go through regardless.
    rate.stars[4]->Press();
    Recorder<RatingSubmitted> submitted;
    rate.rateSubmitButton->Press();
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "market"));
    EXPECT_EQ(submitted.Count(), 1u);
}

// The same text in two encodings: form is the plain form encoding, with a space as a plus, and
// mail is the variant for mail links, with a space as %20.
struct EscapeCase {
    const char* text;
    const char* form;
    const char* mail;
};

class RateEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(RateEscapeTest, MailTextIsFormEncodedWithSpacesAsPercentTwenty) {
    const EscapeCase& c = GetParam();
    EXPECT_EQ(RateLinks::FormEncode(c.text), c.form);
    EXPECT_EQ(RateLinks::MailEscape(c.text), c.mail);
}

// A literal plus is escaped to %2B, so a plus left in the form encoding can only stand for a
// space. That keeps the two forms apart: "a+b c" becomes "a%2Bb+c" and, for mail, "a%2Bb%20c".
// Letters outside ASCII are escaped byte by byte from UTF-8, so one ö yields two escapes. The
// tilde is escaped while the asterisk is not.
INSTANTIATE_TEST_SUITE_P(
    Texts, RateEscapeTest,
    ::testing::Values(EscapeCase{"Size Shift Feedback", "Size+Shift+Feedback", "Size%20Shift%20Feedback"},
                      EscapeCase{"a+b c", "a%2Bb+c", "a%2Bb%20c"}, EscapeCase{"*-._~", "*-._%7E", "*-._%7E"},
                      EscapeCase{"&=?#%/", "%26%3D%3F%23%25%2F", "%26%3D%3F%23%25%2F"},
                      EscapeCase{"Größe", "Gr%C3%B6%C3%9Fe", "Gr%C3%B6%C3%9Fe"}, EscapeCase{"", "", ""}));

TEST(RateLinksTest, TheSupportMailCarriesTheEscapedSubjectAndBody) {
    // The two spaces in the name must give two escapes, so runs of spaces are not collapsed.
    EXPECT_EQ(RateLinks::SupportEmail("a@b.example", "My  Game"),
              "mailto:a@b.example?subject=My%20%20Game%20Feedback&body=Send%20us%20some%20feedback.");
    EXPECT_EQ(RateLinks::StorePage("com.x.y"), "market://details?id=com.x.y");
}

class RateApiTest : public RateTest {
protected:
    void SetUp() override {
        RateTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    }
};

TEST_F(RateApiTest, APreparedRequestLaunchesTheSystemDialogWhenTheSummaryEnds) {
    RatePanel& rate = MakeRate(true);
    // Index 3 is level 4, the first to qualify. The token is requested now and not at the
    // summary's end, so it can be ready by then.
    LevelFinished::Raise(3, LevelResult::Completed, 100);
    EXPECT_TRUE(rate.IsPreparingReview());
    Seconds(1.0f);
    EXPECT_TRUE(rate.systemReviewAPIRequestPrepared);
    EXPECT_TRUE(rate.HasReviewToken());
    EXPECT_FALSE(sdk::StoreReviewStandIn::IsDialogShowing()) << "never during the summary";

    LevelSummaryFinished::Raise();
    Frames(2);
    EXPECT_TRUE(sdk::StoreReviewStandIn::IsDialogShowing());
    EXPECT_TRUE(Hidden(rate)) << "the game's own panel stays closed";
    sdk::StoreReviewStandIn::Rate(5);
    Frames(2);
    // A token serves one launch. The prepared flag stays true after that, so it does not tell
    // whether a token is still available; HasReviewToken does.
    EXPECT_FALSE(rate.HasReviewToken()) << "the token is used up";
    EXPECT_TRUE(rate.systemReviewAPIRequestPrepared);
    // The system dialog does not set the key that the game's own panel writes on submit.
    EXPECT_FALSE(Prefs::HasKey(RatePanel::RatedKey));
}

TEST_F(RateApiTest, ARequestScheduledWhilePreparingRunsAtALaterSummaryEndNotTheCurrentOne) {
    RatePanel& rate = MakeRate(true);
    LevelFinished::Raise(3, LevelResult::Completed, 100);
    // Three frames are too few for the token to arrive, so this summary ends while the preparation
    // is still running.
    Frames(3);
    LevelSummaryFinished::Raise();
    Seconds(1.0f);
    EXPECT_TRUE(rate.HasReviewToken()) << "the preparation finished after that summary";
    EXPECT_TRUE(rate.showScheduled);
    EXPECT_EQ(sdk::StoreReviewStandIn::LaunchCount(), 0);

    // Level 5 schedules nothing itself; its summary end merely carries out the request left over
    // from level 4. The request count of 1 shows that the waiting token was used and no second one
    // fetched.
    Finish(5);
    EXPECT_TRUE(sdk::StoreReviewStandIn::IsDialogShowing()) << "carried out at the next summary end";
    EXPECT_FALSE(rate.showScheduled);
    EXPECT_EQ(sdk::StoreReviewStandIn::RequestCount(), 1);
}

TEST_F(RateApiTest, AFailedPreparationShowsNothingAndTheNextQualifyingLevelPreparesAgain) {
    engine::LogCapture log;
    sdk::StoreReviewStandIn::SetRequestError(sdk::ReviewErrorCode::ServiceUnavailable);
    RatePanel& rate = MakeRate(true);
    Finish(4);
    Seconds(1.0f);
    // A level that does not qualify starts no new preparation, so its summary end finds a schedule
    // but no token and launches nothing.
    Finish(5);
    EXPECT_FALSE(rate.systemReviewAPIRequestPrepared);
    EXPECT_TRUE(rate.showScheduled) << "the request stays scheduled";
    EXPECT_EQ(sdk::StoreReviewStandIn::LaunchCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "store-review request failed"));

    sdk::StoreReviewStandIn::SetRequestError(sdk::ReviewErrorCode::NoError);
    // Index 7 is level 8, the next to qualify. Its request is the second one counted, after the
    // failed one.
    LevelFinished::Raise(7, LevelResult::Completed, 100);
    Seconds(1.0f);
    LevelSummaryFinished::Raise();
    Frames(2);
    EXPECT_EQ(sdk::StoreReviewStandIn::RequestCount(), 2);
    EXPECT_TRUE(sdk::StoreReviewStandIn::IsDialogShowing());
}

TEST_F(RateApiTest, EachLaterRequestPreparesAFreshTokenAndNoLaunchIsEverMadeWithoutOne) {
    sdk::StoreReviewStandIn::SetAutoAnswer(sdk::ReviewAutoAnswer::NotNow);
    RatePanel& rate = MakeRate(true);
    // Each round runs the whole cycle of request, token, launch and answer, so three qualifying
    // levels must give three of each.
    for (const int level : {4, 8, 16}) {
        LevelFinished::Raise(level - 1, LevelResult::Completed, 100);
        Seconds(1.0f);
        LevelSummaryFinished::Raise();
        Seconds(2.0f);
        EXPECT_FALSE(sdk::StoreReviewStandIn::IsDialogShowing()) << level;
    }
    EXPECT_FALSE(rate.HasReviewToken());
    EXPECT_EQ(sdk::StoreReviewStandIn::RequestCount(), 3);
    EXPECT_EQ(sdk::StoreReviewStandIn::LaunchCount(), 3);
    EXPECT_EQ(sdk::StoreReviewStandIn::DialogCount(), 3) << "every launch had a valid token";

    // A summary end with nothing scheduled launches nothing.
    LevelSummaryFinished::Raise();
    Frames(2);
    EXPECT_EQ(sdk::StoreReviewStandIn::LaunchCount(), 3);
}

TEST_F(RateApiTest, ASecondQualifyingLevelDuringAPreparationDoesNotRequestTwice) {
    RatePanel& rate = MakeRate(true);
    // With the initial level at 1, levels 1 and 2 both qualify. They finish with no frame in
    // between, so the second arrives while the first preparation is still waiting.
    rate.initialLevel = 1;
    LevelFinished::Raise(0, LevelResult::Completed, 100);
    LevelFinished::Raise(1, LevelResult::Completed, 100);
    Seconds(1.0f);
    EXPECT_EQ(sdk::StoreReviewStandIn::RequestCount(), 1);
    EXPECT_TRUE(rate.HasReviewToken());
}

}  // namespace
