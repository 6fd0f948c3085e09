#include "sdk/store_review/store_review.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "sdk/store_review/review_dialog_view.h"
#include "sdk/store_review/stand_in.h"
#include "tests/support/headless_scene.h"

namespace {

using sdk::ReviewAutoAnswer;
using sdk::ReviewErrorCode;
using sdk::StoreReviewStandIn;

// Frame counts read as tenths of a second: the 0.3 s request latency is three frames, and tests
// run four or more to be past it.
constexpr float Frame = 0.1f;

class StoreReviewTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::RegisterUiTypes();
        engine::AssetDatabase::SetContentRoot(SIZESHIFT_SOURCE_DIR "/content");
        StoreReviewStandIn::Reset();
        StoreReviewStandIn::SetRequestLatency(0.3f);
        // With automatic answers off, a dialog stays until a test presses a button; the
        // parameterised test chooses its own setting.
        StoreReviewStandIn::SetAutoAnswer(ReviewAutoAnswer::Off);
    }
    void TearDown() override {
        StoreReviewStandIn::Reset();
        HeadlessScene::TearDown();
    }

    // A token from a request that has completed.
    sdk::ReviewToken Prepared() {
        // Five frames make 0.5 s, beyond the 0.3 s latency. The checks are EXPECT because ASSERT
        // cannot be used in a function that returns a value; on failure the caller gets a default
        // token.
        const sdk::ReviewOperation request = manager.RequestReviewFlow();
        Frames(5, Frame);
        EXPECT_TRUE(request.IsDone());
        EXPECT_TRUE(request.Token().has_value());
        return request.Token().value_or(sdk::ReviewToken());
    }
    // Null when no dialog is in the scene. Call it again after a dialog closes instead of keeping
    // the old pointer.
    sdk::ReviewDialogView* Dialog() { return GetScene().FindObjectOfType<sdk::ReviewDialogView>(); }

    sdk::ReviewManager manager;
};

TEST_F(StoreReviewTest, ARequestCompletesAfterItsLatencyWithAFreshTokenEachTime) {
    const sdk::ReviewOperation first = manager.RequestReviewFlow();
    EXPECT_FALSE(first.IsDone()) << "never inside the call";
    EXPECT_FALSE(first.Token().has_value());
    Frames(2, Frame);
    EXPECT_FALSE(first.IsDone()) << "0.2 s of 0.3 s";
    Frames(2, Frame);
    ASSERT_TRUE(first.IsDone());
    EXPECT_EQ(first.Error(), ReviewErrorCode::NoError);
    ASSERT_TRUE(first.Token().has_value());

    const sdk::ReviewOperation second = manager.RequestReviewFlow();
    Frames(4, Frame);
    ASSERT_TRUE(second.Token().has_value());
    // The first operation still holds its token after the second request has completed.
    EXPECT_FALSE(*first.Token() == *second.Token());
    EXPECT_EQ(StoreReviewStandIn::RequestCount(), 2);
}

TEST_F(StoreReviewTest, AFailingRequestGivesItsErrorAndNoTokenUntilRequestsMaySucceedAgain) {
    StoreReviewStandIn::SetRequestError(ReviewErrorCode::ServiceUnavailable);
    const sdk::ReviewOperation failed = manager.RequestReviewFlow();
    // No frame has run since the first request, so both are pending together and only an error
    // stored at the call can tell them apart.
    StoreReviewStandIn::SetRequestError(ReviewErrorCode::NoError);
    const sdk::ReviewOperation succeeded = manager.RequestReviewFlow();
    Frames(4, Frame);

    ASSERT_TRUE(failed.IsDone());
    EXPECT_EQ(failed.Error(), ReviewErrorCode::ServiceUnavailable)
        << "the error is the one set at the request";
    EXPECT_FALSE(failed.Token().has_value());
    EXPECT_EQ(succeeded.Error(), ReviewErrorCode::NoError);
    EXPECT_TRUE(succeeded.Token().has_value());
}

TEST_F(StoreReviewTest, ALaunchShowsTheDialogUntilAStarAnswersAndTheTokenServesOnce) {
    const sdk::ReviewToken token = Prepared();
    const sdk::ReviewOperation launch = manager.LaunchReviewFlow(token);
    Frames(1, Frame);
    ASSERT_TRUE(StoreReviewStandIn::IsDialogShowing());
    sdk::ReviewDialogView* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->stars.size(), 5u);
    EXPECT_EQ(dialog->appName->GetText(), engine::Application::ProductName());
    // Three seconds, well past the one second after which an automatic answer would have closed
    // the dialog.
    Frames(30, Frame);
    EXPECT_FALSE(launch.IsDone()) << "a window waits for the player";

    // Stars are indexed from zero, so index 3 is the fourth star and gives the rating 4.
    dialog->stars[3]->Press();
    Frames(1, Frame);
    EXPECT_TRUE(launch.IsDone());
    EXPECT_EQ(launch.Error(), ReviewErrorCode::NoError);
    EXPECT_FALSE(StoreReviewStandIn::IsDialogShowing());
    EXPECT_EQ(Dialog(), nullptr) << "the overlay is gone";
    EXPECT_EQ(StoreReviewStandIn::Ratings(), std::vector<int>{4});

    const sdk::ReviewOperation again = manager.LaunchReviewFlow(token);
    // A refusal also arrives on a later frame, not inside the call.
    EXPECT_FALSE(again.IsDone());
    Frames(1, Frame);
    ASSERT_TRUE(again.IsDone());
    EXPECT_EQ(again.Error(), ReviewErrorCode::InvalidRequest);
    // The refused launch is counted as a launch but opens no dialog, hence one dialog for two
    // launches.
    EXPECT_EQ(StoreReviewStandIn::DialogCount(), 1);
    EXPECT_EQ(StoreReviewStandIn::LaunchCount(), 2);
}

TEST_F(StoreReviewTest, NotNowClosesTheDialogWithoutARatingAndASecondLaunchMeanwhileIsRefused) {
    const sdk::ReviewToken first = Prepared();
    const sdk::ReviewToken second = Prepared();
    const sdk::ReviewOperation launch = manager.LaunchReviewFlow(first);
    // Launched with a valid, unused token, so the refusal can only come from the launch already
    // under way.
    const sdk::ReviewOperation meanwhile = manager.LaunchReviewFlow(second);
    Frames(1, Frame);
    EXPECT_EQ(meanwhile.Error(), ReviewErrorCode::InvalidRequest);

    Dialog()->notNowButton->Press();
    Frames(1, Frame);
    EXPECT_TRUE(launch.IsDone());
    EXPECT_TRUE(StoreReviewStandIn::Ratings().empty());

    const sdk::ReviewOperation later = manager.LaunchReviewFlow(second);
    Frames(1, Frame);
    EXPECT_TRUE(StoreReviewStandIn::IsDialogShowing()) << "the refused launch left its token unused";
    EXPECT_FALSE(later.IsDone());
}

struct AutoAnswerCase {
    // Without a value the headless flag decides: the dialog closes itself when headless and waits
    // otherwise. A value overrides the flag, so Off keeps the dialog open even when headless.
    std::optional<ReviewAutoAnswer> answer;
    bool headless;
    bool closes;
    // The ratings expected after the wait; empty both for a dialog closed without a star and for
    // one still open.
    std::vector<int> ratings;
};

class StoreReviewAutoAnswerTest : public StoreReviewTest,
                                  public ::testing::WithParamInterface<AutoAnswerCase> {};

TEST_P(StoreReviewAutoAnswerTest, TheDialogAnswersItselfAfterASecondWhenAsked) {
    const AutoAnswerCase& c = GetParam();
    StoreReviewStandIn::SetAutoAnswer(c.answer);
    engine::Application::SetHeadless(c.headless);
    const sdk::ReviewOperation launch = manager.LaunchReviewFlow(Prepared());
    // Nine frames reach 0.9 s, just short of the automatic answer; the two after them reach 1.1 s,
    // just past it.
    Frames(9, Frame);
    EXPECT_FALSE(launch.IsDone());
    Frames(2, Frame);
    EXPECT_EQ(launch.IsDone(), c.closes);
    EXPECT_EQ(StoreReviewStandIn::Ratings(), c.ratings);
    // Leaves the process-wide flag at true for the tests that follow. The checks above are
    // EXPECTs, so a failed one still gets here.
    engine::Application::SetHeadless(true);
}

INSTANTIATE_TEST_SUITE_P(Answers, StoreReviewAutoAnswerTest,
                         ::testing::Values(AutoAnswerCase{std::nullopt, true, true, {}},
                                           AutoAnswerCase{std::nullopt, false, false, {}},
                                           AutoAnswerCase{ReviewAutoAnswer::FiveStars, false, true, {5}},
                                           AutoAnswerCase{ReviewAutoAnswer::NotNow, false, true, {}},
                                           AutoAnswerCase{ReviewAutoAnswer::Off, true, false, {}}));

TEST_F(StoreReviewTest, TheLaunchCompletesWhenTheSceneGoesAwayUnderTheDialog) {
    const sdk::ReviewOperation launch = manager.LaunchReviewFlow(Prepared());
    Frames(1, Frame);
    ASSERT_TRUE(StoreReviewStandIn::IsDialogShowing());
    // Replaces the scene that holds the dialog, with no button pressed. The launch must still
    // complete, or a caller polling it would wait forever.
    engine::SceneManager::Reset("Next");
    Frames(1, Frame);
    EXPECT_TRUE(launch.IsDone());
    EXPECT_FALSE(StoreReviewStandIn::IsDialogShowing());
}

// A default operation counts as done, so code that polls one ends at once. It needs neither scene
// nor manager, hence a plain TEST.
TEST(StoreReviewOperation, AnEmptyOperationIsDoneWithoutResult) {
    const sdk::ReviewOperation none;
    EXPECT_TRUE(none.IsDone());
    EXPECT_EQ(none.Error(), ReviewErrorCode::NoError);
    EXPECT_FALSE(none.Token().has_value());
}

}  // namespace
