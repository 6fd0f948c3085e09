/*
 * Moves the bar to the saved reward progress at start and after savable changes, and lets the end
 * of each move decide whether the shake plays. The base class drives the slide and reports its end
 * through OnAnimationFinished.
 */
#include "game/screens/reward_progress_bar.h"

#include "engine/scene/reflection.h"
#include "game/core/events/save_events.h"
#include "game/ui/kit/effects/ui_animation.h"
#include "game/screens/reward_progress.h"

void RewardProgressBar::Awake() {
    ProgressBar::Awake();
    Keep(SavableChanged::Subscribe<&RewardProgressBar::OnSavableChanged>(this));
}

void RewardProgressBar::Start() {
    Initialize(static_cast<float>(SavedRewardProgress()));
}

// Any savable: an unchanged value takes effect at once and still ends in OnAnimationFinished.
void RewardProgressBar::OnSavableChanged(const SavableChanged&) {
    Set(static_cast<float>(SavedRewardProgress()));
}

void RewardProgressBar::OnAnimationFinished() {
    UIAnimation* shake = shakeAnimation.Get();
    if (shake == nullptr) {
        return;
    }
    // Asks for the saved value again, not the bar's position: 100 plays the shake, 99 stops it.
    if (SavedRewardProgress() == FullRewardProgress) {
        shake->Play();
    } else {
        shake->Stop();
    }
}

void RewardProgressBar::Reflect(engine::TypeBuilder<RewardProgressBar>& type) {
    type.Base<ProgressBar>().Field("shakeAnimation", &RewardProgressBar::shakeAnimation);
}
