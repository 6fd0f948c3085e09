#include "game/services/interstitial_ad_placement.h"

#include <algorithm>

#include "engine/time/time.h"
#include "game/core/events/level_events.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/core/events/ad_events.h"

void InterstitialAdPlacement::Awake() {
    timer = initialInterval;
    LevelTransitionFinished::AddListener<&InterstitialAdPlacement::OnLevelTransitionFinished>(this);
    AdFinished::AddListener<&InterstitialAdPlacement::OnAdFinished>(this);
}

void InterstitialAdPlacement::OnDestroy() {
    LevelTransitionFinished::RemoveListener<&InterstitialAdPlacement::OnLevelTransitionFinished>(this);
    AdFinished::RemoveListener<&InterstitialAdPlacement::OnAdFinished>(this);
}

void InterstitialAdPlacement::Update() {
    timer -= engine::Time::UnscaledDeltaTime();
}

bool InterstitialAdPlacement::ShouldShow() const {
    return GameState::Default().Get<LevelIndexSavable>()->Value() >= minLevelIndex && timer <= 0.0f;
}

void InterstitialAdPlacement::Show(const std::string& sourceId) {
    timer = repeatedInterval;
    AdRequested::Raise(AdType::Interstitial, sourceId, false);
}

void InterstitialAdPlacement::OnLevelTransitionFinished() {
    if (ShouldShow()) {
        Show(std::string(AdSourceId));
    }
}

void InterstitialAdPlacement::OnAdFinished(const AdFinished& finished) {
    const bool watched = finished.AdResult == AdResult::Watched;
    if (finished.AdType == AdType::Interstitial) {
        timer = watched ? std::max(timer, repeatedInterval) : 0.0f;
    } else if (watched) {
        timer = std::max(timer, afterRewardedInterval);
    }
}
