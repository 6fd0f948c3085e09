#include "game/screens/currency_panel.h"

#include "game/core/events/level_events.h"
#include "game/screens/saved_game.h"
#include "game/core/events/screen_events.h"

void CurrencyPanel::Awake() {
    PolicyAccepted::AddListener<&CurrencyPanel::OnPolicyAccepted>(this);
    LevelStarted::AddListener<&CurrencyPanel::OnLevelStarted>(this);
    LevelFinished::AddListener<&CurrencyPanel::OnLevelFinished>(this);
}

void CurrencyPanel::OnDestroy() {
    PolicyAccepted::RemoveListener<&CurrencyPanel::OnPolicyAccepted>(this);
    LevelStarted::RemoveListener<&CurrencyPanel::OnLevelStarted>(this);
    LevelFinished::RemoveListener<&CurrencyPanel::OnLevelFinished>(this);
}

void CurrencyPanel::Start() {
    Panel::Start();
    TryShow();
}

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
