/*
 * Shows and hides the currency display in answer to policy and level events. Start covers a policy
 * accepted in an earlier session, the event one accepted while the scene runs.
 */
#include "game/screens/currency_panel.h"

#include "engine/scene/reflection.h"
#include "game/core/events/level_events.h"
#include "game/screens/saved_game.h"
#include "game/core/events/screen_events.h"

void CurrencyPanel::Awake() {
    Keep(PolicyAccepted::Subscribe<&CurrencyPanel::OnPolicyAccepted>(this));
    Keep(LevelStarted::Subscribe<&CurrencyPanel::OnLevelStarted>(this));
    Keep(LevelFinished::Subscribe<&CurrencyPanel::OnLevelFinished>(this));
}

void CurrencyPanel::Start() {
    Panel::Start();
    TryShow();
}

// Without an accepted policy this does nothing, and the panel waits for OnPolicyAccepted, which
// shows it without reading the save again.
void CurrencyPanel::TryShow() {
    if (SavedPolicyAccepted()) {
        Show(false);
    }
}

void CurrencyPanel::OnPolicyAccepted() {
    Show(false);
}

void CurrencyPanel::OnLevelStarted() {
    Hide(true);
}

void CurrencyPanel::OnLevelFinished() {
    Show(true);
}

void CurrencyPanel::Reflect(engine::TypeBuilder<CurrencyPanel>& type) {
    type.Base<Panel>();
}
