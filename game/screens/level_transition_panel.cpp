#include "game/screens/level_transition_panel.h"

#include "game/core/events/level_events.h"

void LevelTransitionPanel::Awake() {
    LevelSummaryFinished::AddListener<&LevelTransitionPanel::OnLevelSummaryFinished>(this);
    ReviveDeclined::AddListener<&LevelTransitionPanel::OnReviveDeclined>(this);
    LevelFinished::AddListener<&LevelTransitionPanel::OnLevelFinished>(this);
}

void LevelTransitionPanel::OnDestroy() {
    LevelSummaryFinished::RemoveListener<&LevelTransitionPanel::OnLevelSummaryFinished>(this);
    ReviveDeclined::RemoveListener<&LevelTransitionPanel::OnReviveDeclined>(this);
    LevelFinished::RemoveListener<&LevelTransitionPanel::OnLevelFinished>(this);
}

void LevelTransitionPanel::OnLevelSummaryFinished() {
    Show(true);
}

void LevelTransitionPanel::OnReviveDeclined() {
    Show(true);
}

void LevelTransitionPanel::OnLevelFinished(const LevelFinished& e) {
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
