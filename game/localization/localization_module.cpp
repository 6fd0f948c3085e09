/*
 * Makes LocalizeText known to the type registry and hands the engine a callback that resets the
 * localization service on demand.
 */
#include "game/localization/localization_module.h"

#include "engine/core/state_reset.h"
#include "engine/scene/reflection.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localize_text.h"

void RegisterLocalizationTypes() {
    engine::RegisterType<LocalizeText>();
    engine::StateReset::Add("localization", [] { LocalizationManager::ResetForTesting(); });
}
