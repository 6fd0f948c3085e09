#include "game/screens/home_panel.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/core/events/level_events.h"
#include "game/screens/click_feedback.h"
#include "game/screens/saved_game.h"
#include "game/core/events/screen_events.h"

void HomePanel::Awake() {
    if (engine::ui::Button* button = collectionButton.Get()) {
        button->OnClick().AddListener(*this, [this] { OnCollectionButtonClicked(); });
    } else {
        engine::Log::Warning("HomePanel on '" + GetGameObject().Path() +
                             "' has no collectionButton: the collection cannot be opened from home.");
    }
    PolicyAccepted::AddListener<&HomePanel::OnPolicyAccepted>(this);
    LevelStarted::AddListener<&HomePanel::OnLevelStarted>(this);
    LevelTransitionFinished::AddListener<&HomePanel::OnLevelTransitionFinished>(this);
    BackToHomeRequested::AddListener<&HomePanel::OnBackToHomeRequested>(this);
    CollectionPanelRequested::AddListener<&HomePanel::OnCollectionPanelRequested>(this);
    SettingsPanelRequested::AddListener<&HomePanel::OnSettingsPanelRequested>(this);
    DeveloperPanelRequested::AddListener<&HomePanel::OnDeveloperPanelRequested>(this);
    ReviveUsed::AddListener<&HomePanel::OnReviveUsed>(this);
}

void HomePanel::OnDestroy() {
    PolicyAccepted::RemoveListener<&HomePanel::OnPolicyAccepted>(this);
    LevelStarted::RemoveListener<&HomePanel::OnLevelStarted>(this);
    LevelTransitionFinished::RemoveListener<&HomePanel::OnLevelTransitionFinished>(this);
    BackToHomeRequested::RemoveListener<&HomePanel::OnBackToHomeRequested>(this);
    CollectionPanelRequested::RemoveListener<&HomePanel::OnCollectionPanelRequested>(this);
    SettingsPanelRequested::RemoveListener<&HomePanel::OnSettingsPanelRequested>(this);
    DeveloperPanelRequested::RemoveListener<&HomePanel::OnDeveloperPanelRequested>(this);
    ReviveUsed::RemoveListener<&HomePanel::OnReviveUsed>(this);
}

void HomePanel::Start() {
    Panel::Start();
    if (SavedPolicyAccepted()) {
        TryShow();
    }
}

void HomePanel::TryShow() {
    if (SavedLevelIndex() == 0 && hideMenuAtLvl1) {
        OnPlayButtonClicked();
        return;
    }
    Show(false);
}

void HomePanel::OnPlayButtonClicked() {
    LevelStartRequested::Raise(SavedLevelIndex());
}

void HomePanel::OnCollectionButtonClicked() {
    PlayClickFeedback();
    CollectionPanelRequested::Raise();
}

void HomePanel::OnPolicyAccepted() {
    TryShow();
}

void HomePanel::OnLevelStarted() {
    Hide(true);
}

void HomePanel::OnLevelTransitionFinished() {
    Show(true);
}

void HomePanel::OnBackToHomeRequested() {
    Show(true);
}

void HomePanel::OnCollectionPanelRequested() {
    Hide(true);
}

void HomePanel::OnSettingsPanelRequested() {
    Hide(true);
}

void HomePanel::OnDeveloperPanelRequested() {
    Hide(true);
}

void HomePanel::OnReviveUsed() {
    if (engine::GameObject* display = levelIndexDisplay.Get()) {
        display->SetActive(false);
    }
    Show(true);
}
