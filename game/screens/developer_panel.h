#pragma once
// The developer tools: their panel, the button that opens it while the developer mode is on, the
// hidden series of quick clicks that switches the mode, and the objects shown only in that mode.

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "game/ui/kit/panel.h"

class DeveloperPanel : public Panel {
    ENGINE_COMPONENT(DeveloperPanel)
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnDeveloperPanelRequested();
    void OnBackToHomeRequested();
};

// Opens the developer panel, without click feedback.
class DeveloperButton : public engine::Component, public engine::ui::IPointerClickHandler {
    ENGINE_COMPONENT(DeveloperButton)
public:
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void Click();
};

// Counts quick clicks in unscaled time: a click less than `timeout` after the previous one
// continues the series, any other click starts a new one at 1. When a series reaches
// `requiredClicksCount`, the developer mode flips, the developer panel is requested (also when the
// mode turns off) and the series restarts at 1, so every further requiredClicksCount - 1 quick
// clicks flip it again.
class DeveloperModeToggle : public engine::Component, public engine::ui::IPointerClickHandler {
    ENGINE_COMPONENT(DeveloperModeToggle)
public:
    int requiredClicksCount = 7;
    float timeout = 0.5f;
    int counter = 0;
    // Unscaled seconds since the application started.
    float lastClicked = 0.0f;

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void Click();

private:
    static void ToggleDeveloperMode();
};

// Its object is active exactly while the developer mode is on. It keeps listening while inactive,
// so the object comes back when the mode turns on again.
class DeveloperModeVisibility : public engine::Component {
    ENGINE_COMPONENT(DeveloperModeVisibility)
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();
};
