#pragma once
// The reward progress (0 to 100) as a bar: it starts at the saved value, slides to it after every
// savable change, and shakes its icon while the progress is full. Its slider needs a maximum of 100
// for the percentage label to read the progress.

#include "engine/core/object.h"
#include "game/ui/kit/progress_bar.h"

class SavableChanged;
class UIAnimation;

class RewardProgressBar : public ProgressBar {
    ENGINE_COMPONENT(RewardProgressBar)
public:
    engine::Ref<UIAnimation> shakeAnimation;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void OnAnimationFinished() override;

private:
    void OnSavableChanged(const SavableChanged& e);
};
