/*
 * Ties the developer tools together through events and one saved flag. A click on the button, or a
 * completed series of quick clicks on the toggle, raises DeveloperPanelRequested, which the panel
 * answers by showing itself. The flag is kept in GameSettings, and objects that depend on it read
 * it again after each saved change.
 */
#include "game/screens/developer_panel.h"

#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/time/time.h"
#include "game/core/events/save_events.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/core/events/screen_events.h"

void DeveloperPanel::Awake() {
    Keep(DeveloperPanelRequested::Subscribe<&DeveloperPanel::OnDeveloperPanelRequested>(this));
    Keep(BackToHomeRequested::Subscribe<&DeveloperPanel::OnBackToHomeRequested>(this));
}

void DeveloperPanel::OnDeveloperPanelRequested() {
    Show(true);
}

void DeveloperPanel::OnBackToHomeRequested() {
    Hide(true);
}

void DeveloperButton::OnPointerClick(engine::ui::PointerEventData&) {
    Click();
}

void DeveloperButton::Click() {
    DeveloperPanelRequested::Raise();
}

void DeveloperModeToggle::OnPointerClick(engine::ui::PointerEventData&) {
    Click();
}

void DeveloperModeToggle::Click() {
    const float now = engine::Time::RealTime();
    // Only the gap to the previous click counts, not the length of the series. With 7 clicks and a
    // timeout of 0.5, clicks 0.4 s apart starting at 10.0 flip the mode at 12.4 and, because the
    // counter goes back to 1 and not to 0, again at 14.8.
    if (now - lastClicked < timeout) {
        counter += 1;
        if (counter >= requiredClicksCount) {
            counter = 1;
            ToggleDeveloperMode();
        }
    } else {
        counter = 1;
    }
    // Stored for late clicks too, since a click that starts a new series is the one the next gap
    // is measured from.
    lastClicked = now;
}

void DeveloperModeToggle::ToggleDeveloperMode() {
    const std::shared_ptr<DeveloperModeSavable> mode = GameSettings::Default().Get<DeveloperModeSavable>();
    mode->SetValue(!mode->Value());
    DeveloperPanelRequested::Raise();
}

void DeveloperModeVisibility::Awake() {
    Keep(SavableChanged::Subscribe<&DeveloperModeVisibility::Refresh>(this));
}

// Awake only subscribes, so this first call brings the object in line with the flag before
// anything has been saved.
void DeveloperModeVisibility::Start() {
    Refresh();
}

// The handler takes no event to filter by, so it runs for a change of any savable and simply
// applies the flag again.
void DeveloperModeVisibility::Refresh() {
    GetGameObject().SetActive(GameSettings::Default().Get<DeveloperModeSavable>()->Value());
}

void DeveloperPanel::Reflect(engine::TypeBuilder<DeveloperPanel>& type) {
    type.Base<Panel>();
}

void DeveloperButton::Reflect(engine::TypeBuilder<DeveloperButton>& type) {
    (void)type;
}

void DeveloperModeToggle::Reflect(engine::TypeBuilder<DeveloperModeToggle>& type) {
    type.Field("requiredClicksCount", &DeveloperModeToggle::requiredClicksCount)
        .Field("timeout", &DeveloperModeToggle::timeout)
        .Field("counter", &DeveloperModeToggle::counter)
        .Field("lastClicked", &DeveloperModeToggle::lastClicked);
}

void DeveloperModeVisibility::Reflect(engine::TypeBuilder<DeveloperModeVisibility>& type) {
    (void)type;
}
