/*
 * Asks for a rating after selected completed levels, in two steps: the level's end decides and
 * schedules, and the end of the summary shows. One setting picks the route. With the store's own
 * review flow, one coroutine fetches a token in the meantime and a second one spends it; otherwise
 * this panel appears with its stars. On both routes offer is opened when the asking starts and
 * closed when it is over.
 */
#include "game/screens/rate_panel.h"

#include <bit>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/time/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/mask.h"
#include "game/core/events/level_events.h"
#include "game/core/prefs.h"
#include "game/core/variables.h"
#include "game/core/events/rate_events.h"
#include "game/screens/rate_links.h"

void RatePanel::Awake() {
    const std::string where = "RatePanel on '" + GetGameObject().Path() + "'";
    if (engine::ui::Button* submit = rateSubmitButton.Get()) {
        Keep(submit->OnClick().Subscribe([this] { OnRateSubmitButtonClicked(); }));
    } else if (!useSystemReviewAPI) {
        // The store's flow does not go through these buttons, so a missing one is an error only on
        // the other route.
        engine::Log::Error(where + " has no rateSubmitButton: a rating cannot be submitted.");
    }
    if (engine::ui::Button* decline = rateDeclineButton.Get()) {
        Keep(decline->OnClick().Subscribe([this] { OnRateDeclineButtonClicked(); }));
    } else if (!useSystemReviewAPI) {
        engine::Log::Error(where + " has no rateDeclineButton: the panel cannot be declined.");
    }
    for (size_t i = 0; i < stars.size(); ++i) {
        if (engine::ui::Button* star = stars[i].Get()) {
            // Captured by value: the index counts from 0 and moves on with the loop, while ratings
            // count from 1.
            const int rating = static_cast<int>(i) + 1;
            Keep(star->OnClick().Subscribe([this, rating] { SetRating(rating); }));
        }
    }
    // The store's deep link only means something on a phone; a desktop refuses it.
    if (engine::Application::IsMobilePlatform()) {
        engine::Application::AllowUrlScheme("market");
    }
    Keep(LevelFinished::Subscribe<&RatePanel::OnLevelFinished>(this));
    Keep(LevelSummaryFinished::Subscribe<&RatePanel::OnLevelSummaryFinished>(this));
}

bool RatePanel::IsPreparingReview() const {
    return engine::Routines::IsRunning(preparation);
}

bool RatePanel::ShouldAsk(int levelNumber) const {
    // A power of two has a single bit set, so the asks thin out: with an initialLevel of 3 they
    // fall on levels 4, 8, 16 and so on, until RatedKey is 1. The test for above 0 guards the cast
    // to unsigned.
    const bool powerOfTwo = levelNumber > 0 && std::has_single_bit(static_cast<unsigned>(levelNumber));
    return levelNumber >= initialLevel && powerOfTwo && Prefs::GetInt(RatedKey) != 1;
}

void RatePanel::OnLevelFinished(const LevelFinished& e) {
    if (e.LevelResult != LevelResult::Completed || !ShouldAsk(e.DisplayIndex())) {
        return;
    }
    showScheduled = true;
    // A token serves one launch: prepare whenever none is stored and no preparation runs yet.
    const bool needsToken = !systemReviewAPIRequestPrepared || !playReviewInfo;
    if (useSystemReviewAPI && needsToken && !IsPreparingReview()) {
        preparation = StartCoroutine(PrepareReview());
    }
}

void RatePanel::OnLevelSummaryFinished() {
    if (!showScheduled) {
        return;
    }
    if (!useSystemReviewAPI) {
        showScheduled = false;
        Show(true);
        return;
    }
    // If the token is not here yet, showScheduled stays true and a later summary can launch the
    // review, even after a level that did not qualify.
    if (systemReviewAPIRequestPrepared && playReviewInfo && !engine::Routines::IsRunning(launch)) {
        showScheduled = false;
        launch = StartCoroutine(LaunchReview());
    }
}

engine::Routine RatePanel::PrepareReview() {
    // Created on first use and kept, since LaunchReview needs it after this coroutine has ended.
    if (!reviewManager) {
        reviewManager = std::make_unique<sdk::ReviewManager>();
    }
    const sdk::ReviewOperation request = reviewManager->RequestReviewFlow();
    while (!request.IsDone()) {
        co_await engine::NextFrame{};
    }
    if (request.Error() != sdk::ReviewErrorCode::NoError || !request.Token()) {
        engine::Log::Warning("RatePanel: the store-review request failed (error " +
                             std::to_string(static_cast<int>(request.Error())) +
                             "); the next qualifying level asks again.");
        co_return;
    }
    playReviewInfo = request.Token();
    systemReviewAPIRequestPrepared = true;
}

engine::Routine RatePanel::LaunchReview() {
    offer.Open();
    const sdk::ReviewOperation flow = reviewManager->LaunchReviewFlow(*playReviewInfo);
    while (!flow.IsDone()) {
        co_await engine::NextFrame{};
    }
    // The spent token is dropped while the prepared flag stays true; the missing token alone makes
    // OnLevelFinished prepare again.
    playReviewInfo.reset();
    offer.Close();
}

void RatePanel::Show(bool shouldAnimate) {
    // Clears the stars of an earlier visit before the panel appears.
    SetRating(0);
    Panel::Show(shouldAnimate);
    offer.Open();
}

void RatePanel::OnHide() {
    Panel::OnHide();
    offer.Close();
}

void RatePanel::SetRating(int rating) {
    currentRating = rating;
    for (size_t j = 0; j < stars.size(); ++j) {
        engine::ui::Button* star = stars[j].Get();
        engine::ui::Mask* mask =
            star != nullptr ? star->GetComponentInChildren<engine::ui::Mask>(true) : nullptr;
        if (mask != nullptr) {
            // A rating of 3 lights the stars at 0, 1 and 2; a rating of 0 lights none.
            mask->SetShowMaskGraphic(static_cast<int>(j) < rating);
        }
    }
}

void RatePanel::OnRateSubmitButtonClicked() {
    // Set whatever the rating, so one submission ends the asking; declining leaves the key alone,
    // and the next qualifying level asks again.
    Prefs::SetInt(RatedKey, 1);
    Submit();
    Hide(true);
}

void RatePanel::OnRateDeclineButtonClicked() {
    Hide(true);
}

void RatePanel::Submit() {
    // A rating of 0 to 3, including a submission with no star chosen, goes to the e-mail, and 4 or
    // more opens the store page. The event below is raised in both cases, even when the e-mail
    // variable is missing.
    if (currentRating < 4) {
        if (SupportEmail != nullptr) {
            engine::Application::OpenURL(
                RateLinks::SupportEmail(SupportEmail->Value, engine::Application::ProductName()));
        } else {
            engine::Log::Error("RatePanel on '" + GetGameObject().Path() +
                               "' has no SupportEmail variable: the feedback e-mail cannot be written.");
        }
    } else {
        engine::Application::OpenURL(RateLinks::StorePage(engine::Application::Identifier()));
    }
    RatingSubmitted::Raise(currentRating);
}

// playReviewInfo is not registered here, so the prepared flag alone does not prove that a token is
// held; the level handlers test both.
void RatePanel::Reflect(engine::TypeBuilder<RatePanel>& type) {
    type.Base<Panel>()
        .Field("SupportEmail", &RatePanel::SupportEmail)
        .Field("rateSubmitButton", &RatePanel::rateSubmitButton)
        .Field("rateDeclineButton", &RatePanel::rateDeclineButton)
        .Field("stars", &RatePanel::stars)
        .Field("initialLevel", &RatePanel::initialLevel)
        .Field("useSystemReviewAPI", &RatePanel::useSystemReviewAPI)
        .Field("systemReviewAPIRequestPrepared", &RatePanel::systemReviewAPIRequestPrepared)
        .Field("showScheduled", &RatePanel::showScheduled)
        .Field("currentRating", &RatePanel::currentRating);
}
