#include "game/screens/reward_progress_bar.h"

#include "game/core/events/save_events.h"
#include "game/ui/kit/effects/ui_animation.h"
#include "game/screens/reward_progress.h"

void RewardProgressBar::Awake() {
    ProgressBar::Awake();
    SavableChanged::AddListener<&RewardProgressBar::OnSavableChanged>(this);
}

void RewardProgressBar::OnDestroy() {
    SavableChanged::RemoveListener<&RewardProgressBar::OnSavableChanged>(this);
    ProgressBar::OnDestroy();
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
    if (SavedRewardProgress() == FullRewardProgress) {
        shake->Play();
    } else {
        shake->Stop();
    }
}
