/*
 * Shows a panel at start unless the saved state already holds an acceptance, and on the accept
 * click stores it, hides the panel and announces the event.
 */
#include "game/screens/policy_panel.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "game/screens/click_feedback.h"
#include "game/screens/saved_game.h"
#include "game/core/events/screen_events.h"

void PolicyPanel::Awake() {
    if (engine::ui::Button* button = acceptButton.Get()) {
        Keep(button->OnClick().Subscribe([this] { OnAcceptButtonClicked(); }));
    } else {
        engine::Log::Error("PolicyPanel on '" + GetGameObject().Path() +
                           "' has no acceptButton: the policy cannot be accepted and the game cannot start.");
    }
}

void PolicyPanel::Start() {
    // Hidden first and without animation, so a player who has already accepted sees no fade at
    // start.
    Hide(false);
    TryShow();
}

void PolicyPanel::TryShow() {
    if (!SavedPolicyAccepted()) {
        PlayClickFeedback();
        Show(false);
    }
}

void PolicyPanel::OnAcceptButtonClicked() {
    // Stored before the event is raised, so listeners find the value already true.
    GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
    Hide(true);
    PlayClickFeedback();
    PolicyAccepted::Raise();
}

void PolicyPanel::Reflect(engine::TypeBuilder<PolicyPanel>& type) {
    type.Base<Panel>().Field("acceptButton", &PolicyPanel::acceptButton);
}
