#include "game/screens/settings_panel.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/ui/toggle.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/screens/click_feedback.h"
#include "game/core/events/screen_events.h"

void SettingsPanel::Awake() {
    Bind<MusicSettingSavable>(musicSettingToggle.Get(), "musicSettingToggle");
    Bind<AudioSettingSavable>(audioSettingToggle.Get(), "audioSettingToggle");
    Bind<VibrationsSettingSavable>(vibrationsSettingToggle.Get(), "vibrationsSettingToggle");
    SettingsPanelRequested::AddListener<&SettingsPanel::OnSettingsPanelRequested>(this);
    BackToHomeRequested::AddListener<&SettingsPanel::OnBackToHomeRequested>(this);
    engine::Application::SetTargetFrameRate(60);
}

void SettingsPanel::OnDestroy() {
    SettingsPanelRequested::RemoveListener<&SettingsPanel::OnSettingsPanelRequested>(this);
    BackToHomeRequested::RemoveListener<&SettingsPanel::OnBackToHomeRequested>(this);
}

template <class S>
void SettingsPanel::Bind(engine::ui::Toggle* toggle, const char* field) {
    if (toggle == nullptr) {
        engine::Log::Warning("SettingsPanel on '" + GetGameObject().Path() + "' has no " + field +
                             ": that setting cannot be changed here.");
        return;
    }
    // The state is set before the handler exists, so showing the saved value saves nothing.
    toggle->SetIsOn(GameSettings::Default().Get<S>()->Value());
    toggle->OnValueChanged().AddListener(*this, [](bool on) {
        GameSettings::Default().Get<S>()->SetValue(on);
        PlayClickFeedback();
    });
}

void SettingsPanel::OnSettingsPanelRequested() {
    Show(true);
}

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
