#pragma once
// The home screen: play, the collection button and the level number. It shows once the privacy
// policy is accepted, and again after each transition, on the way back from the screens it opens
// and after a revive; it hides when a level starts or another screen is requested. On the first
// level it may skip itself and start the level at once (hideMenuAtLvl1).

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
    // Carries the home screen's level number; hidden for good once a revive is used.
    engine::Ref<engine::GameObject> levelIndexDisplay;

    // Binds the collection button and subscribes.
    void Awake() override;
    void OnDestroy() override;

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
};
