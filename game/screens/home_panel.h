#pragma once
// The home screen: play, the collection button and the level number. It shows once the privacy
// policy is accepted, and again after each transition, on the way back from the screens it opens
// and after a revive; it hides when a level starts or another screen is requested. On the first
// level it may skip itself and start the level at once (hideMenuAtLvl1).
//
// After a revive it shows over the HUD with the play button as the one way on: the level number
// and the objects of hiddenAfterRevive (title, shop, settings) go away until the home screen next
// shows for a new level, after a transition.

#include <vector>

#include "engine/core/object.h"
#include "game/ui/kit/panel.h"

namespace engine::ui {
class Button;
}

class HomePanel : public Panel {
    ENGINE_COMPONENT(HomePanel)
public:
    // Its click is wired to OnPlayButtonClicked by the scene, not by the panel.
    engine::Ref<engine::ui::Button> playButton;
    engine::Ref<engine::ui::Button> collectionButton;
    bool hideMenuAtLvl1 = false;
    // Carries the home screen's level number; hidden after a revive until the next transition.
    engine::Ref<engine::GameObject> levelIndexDisplay;
    // What a revived level does not need (the title, the buttons that leave the level): hidden
    // with the level number after a revive.
    std::vector<engine::Ref<engine::GameObject>> hiddenAfterRevive;

    // Binds the collection button and subscribes.
    void Awake() override;

    virtual void TryShow();
    // Starts the level of the saved level index.
    void OnPlayButtonClicked();

protected:
    void Start() override;

private:
    void OnCollectionButtonClicked();
    void OnPolicyAccepted();
    void OnLevelStarted();
    void OnLevelTransitionFinished();
    void OnBackToHomeRequested();
    void OnCollectionPanelRequested();
    void OnSettingsPanelRequested();
    void OnDeveloperPanelRequested();
    void OnReviveUsed();
    void SetMenuActive(bool active);
};
