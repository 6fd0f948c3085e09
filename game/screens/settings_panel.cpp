/*
 * Connects three toggles to their saved settings and opens or closes the panel on request events.
 * The home screen's button and the panel share no reference: a click raises
 * SettingsPanelRequested, which the panel subscribes to in Awake.
 */
#include "game/screens/settings_panel.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/toggle.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/screens/click_feedback.h"
#include "game/core/events/screen_events.h"

void SettingsPanel::Awake() {
    Bind<MusicSettingSavable>(musicSettingToggle.Get(), "musicSettingToggle");
    Bind<AudioSettingSavable>(audioSettingToggle.Get(), "audioSettingToggle");
    Bind<VibrationsSettingSavable>(vibrationsSettingToggle.Get(), "vibrationsSettingToggle");
    Keep(SettingsPanelRequested::Subscribe<&SettingsPanel::OnSettingsPanelRequested>(this));
    Keep(BackToHomeRequested::Subscribe<&SettingsPanel::OnBackToHomeRequested>(this));
    // This applies to the whole application, not just to this panel, and happens when the panel
    // awakes, not when it is shown.
    engine::Application::SetTargetFrameRate(60);
}

// The template body stands in this file, so it can only be instantiated from here. A null toggle
// logs a warning naming the field and returns, leaving the other toggles bound.
template <class S>
void SettingsPanel::Bind(engine::ui::Toggle* toggle, const char* field) {
    if (toggle == nullptr) {
        engine::Log::Warning("SettingsPanel on '" + GetGameObject().Path() + "' has no " + field +
                             ": that setting cannot be changed here.");
        return;
    }
    // The state is set before the handler exists, so showing the saved value saves nothing.
    toggle->SetIsOn(GameSettings::Default().Get<S>()->Value());
    Keep(toggle->OnValueChanged().Subscribe([](bool on) {
        // The savable is asked for at each flip, so no pointer to it is kept. Saving comes before
        // the feedback, so feedback that reads the settings meets the new value.
        GameSettings::Default().Get<S>()->SetValue(on);
        PlayClickFeedback();
    }));
}

void SettingsPanel::OnSettingsPanelRequested() {
    Show(true);
}

// Reacts to each back-to-home request without checking whether the panel is open.
void SettingsPanel::OnBackToHomeRequested() {
    PlayClickFeedback();
    Hide(true);
}

void SettingsButton::OnPointerClick(engine::ui::PointerEventData&) {
    Click();
}

void SettingsButton::Click() {
    PlayClickFeedback();
    SettingsPanelRequested::Raise();
}

void SettingsPanel::Reflect(engine::TypeBuilder<SettingsPanel>& type) {
    type.Base<Panel>()
        .Field("musicSettingToggle", &SettingsPanel::musicSettingToggle)
        .Field("audioSettingToggle", &SettingsPanel::audioSettingToggle)
        .Field("vibrationsSettingToggle", &SettingsPanel::vibrationsSettingToggle);
}

void SettingsButton::Reflect(engine::TypeBuilder<SettingsButton>& type) {
    (void)type;
}
