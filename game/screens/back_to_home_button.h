#pragma once
// The back button. During a level (from its start request to the end of the transition after it)
// a click leaves the level; on a menu screen it asks to go back home.

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

class BackToHomeButton : public engine::Component, public engine::ui::IPointerClickHandler {
    ENGINE_COMPONENT(BackToHomeButton)
public:
    bool isLevel = false;

    void Awake() override;
    void OnDestroy() override;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    // What a click does.
    void Click();

private:
    void OnLevelStartRequested();
    void OnLevelTransitionFinished();
};

// Shrinks the back button to nothing when the level ends (already at the win or fail signal) and
// shows it again at the next level start.
class BackHomeButtonHider : public engine::Component {
    ENGINE_COMPONENT(BackHomeButtonHider)
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowButton();
    void HideButton();
};
