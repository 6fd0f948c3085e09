/*
 * Connects localization to the engine at start-up; LocalizeText exposes no fields to the type
 * registry.
 */
#include "game/localization/localization_types.h"

#include "engine/core/state_reset.h"
#include "engine/scene/reflect.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localize_text.h"

void LocalizeText::Reflect(engine::TypeBuilder<LocalizeText>& type) {
    (void)type;
}

void RegisterLocalizationTypes() {
    engine::RegisterType<LocalizeText>();
    // The loaded languages and the chosen index are static, so they would otherwise carry over
    // from one test to the next.
    engine::StateReset::Add("localization", [] { LocalizationManager::ResetForTesting(); });
}
