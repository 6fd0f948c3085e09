/*
 * Turns the level's integer progress into a bar fill by dividing each reported total by the target
 * remembered from the level start, so a start event has to come before the progress events.
 */
#include "game/screens/level_progress_bar.h"

#include <cmath>

#include "engine/scene/reflection.h"
#include "game/core/events/level_events.h"

void LevelProgressBar::Awake() {
    ProgressBar::Awake();
    Keep(LevelStarted::Subscribe<&LevelProgressBar::OnLevelStarted>(this));
    Keep(LevelProgressAdded::Subscribe<&LevelProgressBar::OnLevelProgressAdded>(this));
}

void LevelProgressBar::OnLevelStarted(const LevelStarted& e) {
    requiredProgress = static_cast<float>(e.RequiredProgress);
    Initialize(0.0f);
}

void LevelProgressBar::OnLevelProgressAdded(const LevelProgressAdded& e) {
    // Both sides are floats, since integer division would give 0 until the target: 5 of 20 fills
    // 0.25.
    const float value = static_cast<float>(e.TotalProgress) / requiredProgress;
    // No progress of a level that requires none (0 / 0) is an empty bar, not a NaN fill.
    Set(std::isnan(value) ? 0.0f : value);
}

void LevelProgressBar::Reflect(engine::TypeBuilder<LevelProgressBar>& type) {
    type.Base<ProgressBar>().Field("requiredProgress", &LevelProgressBar::requiredProgress);
}
