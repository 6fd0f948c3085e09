/*
 * Turns level events into interstitial requests with one countdown and one waiting flag. The end
 * of a transition either asks ShowIfDue at once or sets the flag, and Update asks later. Show
 * restarts the countdown as it raises the request, and OnAdFinished corrects it once the result is
 * known.
 */
#include "game/services/interstitial_ad_placement.h"

#include <algorithm>

#include "engine/scene/reflection.h"
#include "engine/time/time.h"
#include "game/core/events/ad_events.h"
#include "game/core/events/level_events.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/ui/kit/open_offer.h"

void InterstitialAdPlacement::Awake() {
    // The member initialiser saw the default interval; this takes up a value loaded into the field
    // since.
    timer = initialInterval;
    Keep(LevelTransitionFinished::Subscribe<&InterstitialAdPlacement::OnLevelTransitionFinished>(this));
    Keep(LevelStartRequested::Subscribe<&InterstitialAdPlacement::OnLevelStartRequested>(this));
    Keep(AdFinished::Subscribe<&InterstitialAdPlacement::OnAdFinished>(this));
}

void InterstitialAdPlacement::Update() {
    timer -= engine::Time::UnscaledDeltaTime();
    if (waitingForOffer && !OpenOffer::AnyOpen()) {
        // Cleared before asking, so one wait leads to one attempt, even when the ad is not due.
        waitingForOffer = false;
        ShowIfDue();
    }
}

bool InterstitialAdPlacement::ShouldShow() const {
    return GameState::Default().Get<LevelIndexSavable>()->Value() >= minLevelIndex && timer <= 0.0f;
}

void InterstitialAdPlacement::Show(const std::string& sourceId) {
    // Set before the raise: an AdFinished that arrives inside it may put the timer to 0, and a
    // later assignment would overwrite that.
    timer = repeatedInterval;
    AdRequested::Raise(AdType::Interstitial, sourceId, false);
}

void InterstitialAdPlacement::OnLevelTransitionFinished() {
    if (OpenOffer::AnyOpen()) {
        waitingForOffer = true;
        return;
    }
    ShowIfDue();
}

void InterstitialAdPlacement::OnLevelStartRequested() {
    waitingForOffer = false;
}

void InterstitialAdPlacement::ShowIfDue() {
    if (ShouldShow()) {
        Show(std::string(AdSourceId));
    }
}

void InterstitialAdPlacement::OnAdFinished(const AdFinished& finished) {
    const bool watched = finished.AdResult == AdResult::Watched;
    if (finished.AdType == AdType::Interstitial) {
        // With the default of 60, an ad watched for 25 seconds finds the timer at 35 and lifts it
        // back to 60.
        timer = watched ? std::max(timer, repeatedInterval) : 0.0f;
    } else if (watched) {
        // Lengthens the wait but does not shorten it: with the default of 20, a timer at 5 becomes
        // 20 and one at 45 stays.
        timer = std::max(timer, afterRewardedInterval);
    }
}

void InterstitialAdPlacement::Reflect(engine::TypeBuilder<InterstitialAdPlacement>& type) {
    type.Field("minLevelIndex", &InterstitialAdPlacement::minLevelIndex)
        .Field("initialInterval", &InterstitialAdPlacement::initialInterval)
        .Field("repeatedInterval", &InterstitialAdPlacement::repeatedInterval)
        .Field("afterRewardedInterval", &InterstitialAdPlacement::afterRewardedInterval);
}
