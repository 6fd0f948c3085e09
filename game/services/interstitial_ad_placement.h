#pragma once
// Decides when an interstitial is shown: at a level transition, once the saved level index reaches
// minLevelIndex and the cool-down has run out. The cool-down counts real seconds, so pauses and
// time scaling do not stretch it; requests, watched interstitials and watched rewarded ads push it
// out, and an interstitial that did not play resets it so that the next transition tries again.
// It never covers an offer the player is answering (OpenOffer): a transition that ends under one
// waits for the last offer to close and then asks again; a level start drops the wait.

#include <string>
#include <string_view>

#include "engine/scene/component.h"

class AdFinished;

class InterstitialAdPlacement : public engine::Component {
    ENGINE_COMPONENT(InterstitialAdPlacement)
public:
    static constexpr std::string_view AdSourceId = "LevelTransition";

    int minLevelIndex = 4;
    float initialInterval = 30.0f;
    float repeatedInterval = 60.0f;
    float afterRewardedInterval = 20.0f;

    void Awake() override;
    void Update() override;

    [[nodiscard]] bool ShouldShow() const;
    void Show(const std::string& sourceId);

    void OnLevelTransitionFinished();
    void OnLevelStartRequested();
    void OnAdFinished(const AdFinished& finished);

    // Remaining cool-down in seconds; may be negative.
    [[nodiscard]] float Timer() const { return timer; }
    // A transition ended under an open offer; the interstitial waits for it.
    [[nodiscard]] bool WaitingForOffer() const { return waitingForOffer; }

private:
    void ShowIfDue();

    float timer = initialInterval;
    bool waitingForOffer = false;
};
