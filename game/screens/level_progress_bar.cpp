#include "game/screens/level_progress_bar.h"

#include <cmath>

#include "game/core/events/level_events.h"

void LevelProgressBar::Awake() {
    ProgressBar::Awake();
    LevelStarted::AddListener<&LevelProgressBar::OnLevelStarted>(this);
    LevelProgressAdded::AddListener<&LevelProgressBar::OnLevelProgressAdded>(this);
}

void LevelProgressBar::OnDestroy() {
    LevelStarted::RemoveListener<&LevelProgressBar::OnLevelStarted>(this);
    LevelProgressAdded::RemoveListener<&LevelProgressBar::OnLevelProgressAdded>(this);
    ProgressBar::OnDestroy();
}

void LevelProgressBar::OnLevelStarted(const LevelStarted& e) {
    requiredProgress = static_cast<float>(e.RequiredProgress);
    Initialize(0.0f);
}

void LevelProgressBar::OnLevelProgressAdded(const LevelProgressAdded& e) {
    const float value = static_cast<float>(e.TotalProgress) / requiredProgress;
    // No progress of a level that requires none (0 / 0) is an empty bar, not a NaN fill.
    Set(std::isnan(value) ? 0.0f : value);
}
