/*
 * Runs the home menu by events: it appears once the policy is accepted, after a level transition,
 * on the way back from other panels and after a revive, and goes when a level starts or another
 * panel is requested. Its buttons only raise requests; the panel hides when it hears the resulting
 * event, so it reacts the same way whoever raised it. After a revive it comes back reduced, until
 * the next transition restores it.
 */
#include "game/screens/home_panel.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "game/core/events/level_events.h"
#include "game/screens/click_feedback.h"
#include "game/screens/saved_game.h"
#include "game/core/events/screen_events.h"

void HomePanel::Awake() {
    if (engine::ui::Button* button = collectionButton.Get()) {
        Keep(button->OnClick().Subscribe([this] { OnCollectionButtonClicked(); }));
    } else {
        engine::Log::Warning("HomePanel on '" + GetGameObject().Path() +
                             "' has no collectionButton: the collection cannot be opened from home.");
    }
    Keep(PolicyAccepted::Subscribe<&HomePanel::OnPolicyAccepted>(this));
    Keep(LevelStarted::Subscribe<&HomePanel::OnLevelStarted>(this));
    Keep(LevelTransitionFinished::Subscribe<&HomePanel::OnLevelTransitionFinished>(this));
    Keep(BackToHomeRequested::Subscribe<&HomePanel::OnBackToHomeRequested>(this));
    Keep(CollectionPanelRequested::Subscribe<&HomePanel::OnCollectionPanelRequested>(this));
    Keep(SettingsPanelRequested::Subscribe<&HomePanel::OnSettingsPanelRequested>(this));
    Keep(DeveloperPanelRequested::Subscribe<&HomePanel::OnDeveloperPanelRequested>(this));
    Keep(ReviveUsed::Subscribe<&HomePanel::OnReviveUsed>(this));
}

void HomePanel::Start() {
    Panel::Start();
    // With no accepted policy the panel stays as it is, and OnPolicyAccepted makes the same call
    // later.
    if (SavedPolicyAccepted()) {
        TryShow();
    }
}

void HomePanel::TryShow() {
    // Index 0 is the first level. With hideMenuAtLvl1 set, a new player goes straight into it
    // without seeing the menu; from index 1 on the menu is shown.
    if (SavedLevelIndex() == 0 && hideMenuAtLvl1) {
        OnPlayButtonClicked();
        return;
    }
    Show(false);
}

void HomePanel::OnPlayButtonClicked() {
    // Only asks for the level. The panel stays up until LevelStarted arrives.
    LevelStartRequested::Raise(SavedLevelIndex());
}

void HomePanel::OnCollectionButtonClicked() {
    PlayClickFeedback();
    // The panel hears this request itself and hides in OnCollectionPanelRequested, so nothing is
    // hidden here.
    CollectionPanelRequested::Raise();
}

void HomePanel::OnPolicyAccepted() {
    TryShow();
}

void HomePanel::OnLevelStarted() {
    Hide(true);
}

void HomePanel::OnLevelTransitionFinished() {
    // Undoes what a revive switched off, before the panel is shown again. Show is called directly,
    // not TryShow, so a transition that ends at index 0 does not start the level by itself.
    SetMenuActive(true);
    Show(true);
}

void HomePanel::OnBackToHomeRequested() {
    // Leaves the menu parts as they are: those switched off by a revive stay off after a visit to
    // another panel.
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
    // The parts are switched off first, so that the panel comes up without them.
    SetMenuActive(false);
    Show(true);
}

// Switches the level display and the listed objects together; references that are not set or whose
// object is gone are skipped.
void HomePanel::SetMenuActive(bool active) {
    if (engine::GameObject* display = levelIndexDisplay.Get()) {
        display->SetActive(active);
    }
    for (const engine::Ref<engine::GameObject>& object : hiddenAfterRevive) {
        if (engine::GameObject* target = object.Get()) {
            target->SetActive(active);
        }
    }
}

void HomePanel::Reflect(engine::TypeBuilder<HomePanel>& type) {
    type.Base<Panel>()
        .Field("playButton", &HomePanel::playButton)
        .Field("collectionButton", &HomePanel::collectionButton)
        .Field("hideMenuAtLvl1", &HomePanel::hideMenuAtLvl1)
        .Field("levelIndexDisplay", &HomePanel::levelIndexDisplay)
        .Field("hiddenAfterRevive", &HomePanel::hiddenAfterRevive);
}
