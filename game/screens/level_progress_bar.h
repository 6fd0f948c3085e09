#pragma once
// The level's progress, from 0 at the level start to 1 at the required progress.

#include "game/ui/kit/progress_bar.h"

class LevelStarted;
class LevelProgressAdded;

class LevelProgressBar : public ProgressBar {
    ENGINE_COMPONENT(LevelProgressBar)
public:
    float requiredProgress = 0.0f;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelStarted(const LevelStarted& e);
    void OnLevelProgressAdded(const LevelProgressAdded& e);
};
