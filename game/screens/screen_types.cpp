/*
 * Tells the engine which fields of the screen classes are reflected, then registers screen classes
 * and five click methods. A Reflect function works on a type builder and reads no object's values:
 * it names the base class where one is declared and pairs a text with a member pointer for each
 * field. RegisterScreenTypes is the entry point, and the registries of types and click methods are
 * the state it fills.
 */
#include "game/screens/screen_types.h"

// GCC 12 reports a false out-of-bounds copy in the field codecs' type names when it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "engine/scene/reflect.h"
#pragma GCC diagnostic pop
#include "engine/render/components/text_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/kit/counter.h"
#include "game/screens/back_to_home_button.h"
#include "game/screens/button_click_binding.h"
#include "game/screens/combo_multiplier_counter.h"
#include "game/screens/currency_counter.h"
#include "game/screens/currency_panel.h"
#include "game/screens/fail_reason.h"
#include "game/screens/home_panel.h"
#include "game/screens/hypercasual_template_example.h"
#include "game/screens/level_index_display.h"
#include "game/screens/level_panel.h"
#include "game/screens/level_progress_bar.h"
#include "game/screens/level_transition_panel.h"
#include "game/screens/policy_panel.h"
#include "game/screens/score_counter.h"
#include "game/screens/track_progress.h"

// The texts are written apart from the member pointers, so renaming a member leaves its reflected
// name as it was. Changing a text changes the name for whatever looks the field up.
void HomePanel::Reflect(engine::TypeBuilder<HomePanel>& type) {
    type.Base<Panel>()
        .Field("playButton", &HomePanel::playButton)
        .Field("collectionButton", &HomePanel::collectionButton)
        .Field("hideMenuAtLvl1", &HomePanel::hideMenuAtLvl1)
        .Field("levelIndexDisplay", &HomePanel::levelIndexDisplay)
        .Field("hiddenAfterRevive", &HomePanel::hiddenAfterRevive);
}

void LevelPanel::Reflect(engine::TypeBuilder<LevelPanel>& type) {
    type.Base<Panel>()
        .Field("smallButton", &LevelPanel::smallButton)
        .Field("bigButton", &LevelPanel::bigButton);
}

void CurrencyPanel::Reflect(engine::TypeBuilder<CurrencyPanel>& type) {
    // No field is added, but the base is still named, which ties the class to what Panel itself
    // reflects.
    type.Base<Panel>();
}

void LevelTransitionPanel::Reflect(engine::TypeBuilder<LevelTransitionPanel>& type) {
    type.Base<Panel>();
}

void PolicyPanel::Reflect(engine::TypeBuilder<PolicyPanel>& type) {
    type.Base<Panel>().Field("acceptButton", &PolicyPanel::acceptButton);
}

void CurrencyCounter::Reflect(engine::TypeBuilder<CurrencyCounter>& type) {
    type.Base<Counter>();
}

void ScoreCounter::Reflect(engine::TypeBuilder<ScoreCounter>& type) {
    type.Base<Counter>();
}

// Neither a base nor a field is declared; the cast to void keeps the unused parameter from raising
// a warning.
void ComboMultiplierCounter::Reflect(engine::TypeBuilder<ComboMultiplierCounter>& type) {
    (void)type;
}

void LevelProgressBar::Reflect(engine::TypeBuilder<LevelProgressBar>& type) {
    type.Base<ProgressBar>().Field("requiredProgress", &LevelProgressBar::requiredProgress);
}

void LevelIndexDisplay::Reflect(engine::TypeBuilder<LevelIndexDisplay>& type) {
    // The numbers -1000 and 1000 are handed over with the member pointer as the bounds of the
    // offset.
    type.Field("offset", &LevelIndexDisplay::offset, -1000, 1000);
}

// A class with an offset member of its own. The bounds are repeated, not shared, so changing one
// pair leaves the other as it was.
void LevelIndexDisplaySceneObject::Reflect(engine::TypeBuilder<LevelIndexDisplaySceneObject>& type) {
    type.Field("offset", &LevelIndexDisplaySceneObject::offset, -1000, 1000);
}

void BackToHomeButton::Reflect(engine::TypeBuilder<BackToHomeButton>& type) {
    type.Field("isLevel", &BackToHomeButton::isLevel);
}

void BackHomeButtonHider::Reflect(engine::TypeBuilder<BackHomeButtonHider>& type) {
    (void)type;
}

void ButtonClickBinding::Reflect(engine::TypeBuilder<ButtonClickBinding>& type) {
    // The button, the target and the method are three separate fields, so a binding can be
    // described as data.
    type.Field("button", &ButtonClickBinding::button)
        .Field("target", &ButtonClickBinding::target)
        .Field("method", &ButtonClickBinding::method);
}

void TrackProgress::Reflect(engine::TypeBuilder<TrackProgress>& type) {
    (void)type;
}

void RegisterScreenTypes() {
    // The class is a template argument, so there is no list to loop over: a new class needs a line
    // of its own here.
    engine::RegisterType<FailReasonLabel>();
    engine::RegisterType<FailReasonBanner>();
    engine::RegisterType<HomePanel>();
    engine::RegisterType<HypercasualTemplateExample>();
    engine::RegisterType<LevelPanel>();
    engine::RegisterType<CurrencyPanel>();
    engine::RegisterType<LevelTransitionPanel>();
    engine::RegisterType<PolicyPanel>();
    engine::RegisterType<CurrencyCounter>();
    engine::RegisterType<ScoreCounter>();
    engine::RegisterType<ComboMultiplierCounter>();
    engine::RegisterType<LevelProgressBar>();
    engine::RegisterType<LevelIndexDisplay>();
    engine::RegisterType<LevelIndexDisplaySceneObject>();
    engine::RegisterType<BackToHomeButton>();
    engine::RegisterType<BackHomeButtonHider>();
    engine::RegisterType<ButtonClickBinding>();
    engine::RegisterType<TrackProgress>();
    // The member pointer is checked when compiling but the text beside it is not. After a method
    // is renamed the build fails here, while the text must be kept in step by hand with whatever
    // refers to it.
    ClickMethods::Add<&HomePanel::OnPlayButtonClicked>("HomePanel.OnPlayButtonClicked");
    ClickMethods::Add<&LevelPanel::OnBigButtonClicked>("LevelPanel.OnBigButtonClicked");
    ClickMethods::Add<&LevelPanel::OnSmallButtonClicked>("LevelPanel.OnSmallButtonClicked");
    ClickMethods::Add<&PolicyPanel::OnAcceptButtonClicked>("PolicyPanel.OnAcceptButtonClicked");
    ClickMethods::Add<&BackToHomeButton::Click>("BackToHomeButton.Click");
}
