#pragma once
// The settings screen, opened from the home screen: three switches bound to the music, sound and
// vibration settings. Each switch shows the saved value when the screen is created and saves
// every flip at once with the click feedback; the audio and haptics components react to the
// saved values themselves.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "game/ui/kit/panel.h"

namespace engine::ui {
class Toggle;
}

class SettingsPanel : public Panel {
    ENGINE_COMPONENT(SettingsPanel)
public:
    engine::Ref<engine::ui::Toggle> musicSettingToggle;
    engine::Ref<engine::ui::Toggle> audioSettingToggle;
    engine::Ref<engine::ui::Toggle> vibrationsSettingToggle;

    // Binds the toggles, subscribes and sets the target frame rate to 60.
    void Awake() override;
    void OnDestroy() override;

private:
    template <class S>
    void Bind(engine::ui::Toggle* toggle, const char* field);
    void OnSettingsPanelRequested();
    void OnBackToHomeRequested();
};

// The home screen's gear button.
class SettingsButton : public engine::Component, public engine::ui::IPointerClickHandler {
    ENGINE_COMPONENT(SettingsButton)
public:
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void Click();
};
