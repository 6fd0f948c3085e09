#pragma once
// The developer panel's tools: wipe every saved value and start the scene again, and jump to any
// level with a slider.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

// Deletes every stored preference (the savable sets follow with their defaults), then reloads the
// active scene.
class ClearPrefsButton : public engine::Component, public engine::ui::IPointerClickHandler {
    ENGINE_COMPONENT(ClearPrefsButton)
public:
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void Click();
};

// The slider's value is the 1-based number of the level to play. Whenever it is enabled it moves to
// the saved level; a change saves the level index and raises LevelTransitionStarted, so the level
// manager spawns that level at once, with no transition cover. The first change notification after
// creation (normally the move to the saved level) only updates the label.
class LevelSelectSlider : public engine::Component {
    ENGINE_COMPONENT(LevelSelectSlider)
public:
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> levelIndexLabel;
    bool isInitialized = false;
    // When set, each enable makes the slider's range 1 to the number of levels of the scene's level
    // manager (or to the saved level, when that is beyond them), so the range follows the level list
    // instead of being kept in step by hand.
    bool rangeFromLevelsManager = false;

    void Awake() override;
    void OnEnable() override;

    void OnSliderValueChanged(float value);

private:
    void FitRangeToLevels(int savedNumber);
};

// Builds the tools whose classes live in libraries above the UI (the fake-ads switch and the ad
// SDK's debugger button) into the developer panel when it is created: the UI's own programs load
// the panel without those classes, and then go without the tools, with a warning.
class DeveloperToolsSlot : public engine::Component {
    ENGINE_COMPONENT(DeveloperToolsSlot)
public:
    // Content path of the template instantiated as this object's child.
    std::string toolsTemplate;

    void Awake() override;
};
