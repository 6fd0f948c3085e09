/*
 * Gives testers a wipe of the preferences, a jump to a chosen level and a slot that loads further
 * tools from a template. The slider is fed from the saved level index when it is enabled; its
 * change event leads back to the save and on to LevelTransitionStarted. The slider counts levels
 * from 1 and the save from 0, so each crossing adds or takes one.
 */
#include "game/screens/developer_tools.h"

#include <algorithm>
#include <string>

#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/events/level_events.h"
#include "game/core/prefs.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/core/saved_counts.h"
#include "game/flow/levels_manager.h"

void ClearPrefsButton::OnPointerClick(engine::ui::PointerEventData&) {
    Click();
}

void ClearPrefsButton::Click() {
    Prefs::DeleteAll();
    // The wipe is what the tester asked for: keep it even if the game is killed before it quits.
    Prefs::Save();
    // The reload comes last, so that the scene starts again from the wiped preferences and not
    // from the old ones.
    engine::SceneManager::Reload();
}

void LevelSelectSlider::Awake() {
    if (engine::ui::Slider* control = slider.Get()) {
        // Subscribed before OnEnable first sets the value, so that the move to the saved level
        // reaches the handler and fills the label.
        Keep(control->OnValueChanged().Subscribe([this](float value) { OnSliderValueChanged(value); }));
    } else {
        engine::Log::Error("LevelSelectSlider on '" + GetGameObject().Path() +
                           "' has no slider: no level can be chosen with it.");
    }
}

void LevelSelectSlider::OnEnable() {
    engine::ui::Slider* control = slider.Get();
    if (control == nullptr) {
        return;
    }
    const int number = BoundedLevelIndex() + 1;
    if (rangeFromLevelsManager) {
        // The range comes first, so that the number set below already lies within it.
        FitRangeToLevels(number);
    }
    control->SetValue(static_cast<float>(number));
}

void LevelSelectSlider::FitRangeToLevels(int savedNumber) {
    const engine::Scene* scene = GetGameObject().GetScene();
    const LevelsManager* levels = scene != nullptr ? scene->FindObjectOfType<LevelsManager>(true) : nullptr;
    // Without a level manager, or with an empty level list, the slider keeps the range it was
    // authored with.
    if (levels == nullptr || levels->customLevels.empty()) {
        return;
    }
    // Past the last authored level the game keeps playing random ones: keep the saved one in reach.
    const int count = std::max(static_cast<int>(levels->customLevels.size()), savedNumber);
    // With 20 authored levels, a saved number of 5 gives the range 1 to 20, and a saved number of
    // 23 gives 1 to 23.
    slider->SetMinValue(1.0f);
    slider->SetMaxValue(static_cast<float>(count));
}

void LevelSelectSlider::OnSliderValueChanged(float value) {
    // The cast drops the fraction, so a slider value of 3.9 still means level 3.
    const int number = static_cast<int>(value);
    if (engine::ui::Text* label = levelIndexLabel.Get()) {
        label->SetText(std::to_string(number));
    }
    // The first notification ends here, after the label is set. Taken as a choice, it would save
    // an index and start a level merely because the slider was enabled.
    if (!isInitialized) {
        isInitialized = true;
        return;
    }
    // Saved before the event is raised, so that a listener reading the index finds the new one;
    // level number 3 is stored as index 2.
    GameState::Default().Get<LevelIndexSavable>()->SetValue(number - 1);
    LevelTransitionStarted::Raise();
}

void DeveloperToolsSlot::Awake() {
    // Only ContentError is turned into a warning, which lets the rest of the panel carry on; any
    // other exception passes through.
    try {
        engine::Template* tools = engine::AssetDatabase::Load<engine::Template>(toolsTemplate);
        engine::Instantiate(*tools, &GetTransform());
    } catch (const engine::ContentError& error) {
        engine::Log::Warning("DeveloperToolsSlot on '" + GetGameObject().Path() +
                             "': the developer panel goes without these tools: " + error.what());
    }
}

void ClearPrefsButton::Reflect(engine::TypeBuilder<ClearPrefsButton>& type) {
    (void)type;
}

void LevelSelectSlider::Reflect(engine::TypeBuilder<LevelSelectSlider>& type) {
    type.Field("slider", &LevelSelectSlider::slider)
        .Field("levelIndexLabel", &LevelSelectSlider::levelIndexLabel)
        .Field("isInitialized", &LevelSelectSlider::isInitialized)
        .Field("rangeFromLevelsManager", &LevelSelectSlider::rangeFromLevelsManager);
}

void DeveloperToolsSlot::Reflect(engine::TypeBuilder<DeveloperToolsSlot>& type) {
    type.Field("toolsTemplate", &DeveloperToolsSlot::toolsTemplate);
}
