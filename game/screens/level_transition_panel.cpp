/*
 * Turns three different endings of a level, a finished summary, a declined revive and an exit,
 * into one show-then-hide cycle of the panel. The hooks of the base class drive the rest: OnShow
 * starts the transition and the hide, and OnHide raises the closing events.
 */
#include "game/screens/level_transition_panel.h"

#include "engine/scene/reflection.h"
#include "game/core/events/level_events.h"

void LevelTransitionPanel::Awake() {
    Keep(LevelSummaryFinished::Subscribe<&LevelTransitionPanel::OnLevelSummaryFinished>(this));
    Keep(ReviveDeclined::Subscribe<&LevelTransitionPanel::OnReviveDeclined>(this));
    Keep(LevelFinished::Subscribe<&LevelTransitionPanel::OnLevelFinished>(this));
}

void LevelTransitionPanel::OnLevelSummaryFinished() {
    Show(true);
}

void LevelTransitionPanel::OnReviveDeclined() {
    Show(true);
}

void LevelTransitionPanel::OnLevelFinished(const LevelFinished& e) {
    // Other results do not show the cover here; it then waits for one of the other two events.
    if (e.LevelResult == LevelResult::Exited) {
        Show(true);
    }
}

void LevelTransitionPanel::OnShow() {
    Panel::OnShow();
    LevelTransitionStarted::Raise();
    Hide(true);
}

// A tween callback, outside any delivery: the pause ends completely before the transition does.
void LevelTransitionPanel::OnHide() {
    Panel::OnHide();
    if (wasShown) {
        PauseToggled::Raise(false);
        LevelTransitionFinished::Raise();
    }
}

void LevelTransitionPanel::Reflect(engine::TypeBuilder<LevelTransitionPanel>& type) {
    type.Base<Panel>();
}
