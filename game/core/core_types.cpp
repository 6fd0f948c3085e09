/*
 * Describes the core asset classes to the engine's type registry. Each Reflect function ties a
 * field name to a member pointer, and RegisterCoreTypes registers those classes together with a
 * reset hook for the state the core keeps between tests.
 */
#include "game/core/core_types.h"

#include "engine/core/state_reset.h"
// GCC 12 reports a false out-of-bounds copy in the asset field codec's type name when it inlines it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "engine/scene/reflect.h"
#pragma GCC diagnostic pop
#include "game/core/design_setup.h"
#include "game/core/event_queue.h"
#include "game/core/savable_set.h"
#include "game/core/variables.h"

void FloatVariable::Reflect(engine::TypeBuilder<FloatVariable>& type) {
    type.Field("Value", &FloatVariable::Value);
}

void IntVariable::Reflect(engine::TypeBuilder<IntVariable>& type) {
    type.Field("Value", &IntVariable::Value);
}

void StringVariable::Reflect(engine::TypeBuilder<StringVariable>& type) {
    type.Field("Value", &StringVariable::Value);
}

void CurveVariable::Reflect(engine::TypeBuilder<CurveVariable>& type) {
    type.Field("Value", &CurveVariable::Value);
}

// Each field is a pointer to another variable asset, not a value. The strings are the registered
// field names, so unusual spellings such as "supprotEmail" count as part of the name: data stored
// under one would not match a corrected string. Being a member, Reflect can reach the private
// fields.
void DesignSetup::Reflect(engine::TypeBuilder<DesignSetup>& type) {
    type.Field("facebookUrl", &DesignSetup::facebookUrl)
        .Field("facebookAppUrl", &DesignSetup::facebookAppUrl)
        .Field("instagramUrl", &DesignSetup::instagramUrl)
        .Field("instagramAppUrl", &DesignSetup::instagramAppUrl)
        .Field("twitterUrl", &DesignSetup::twitterUrl)
        .Field("twitterAppUrl", &DesignSetup::twitterAppUrl)
        .Field("policyUrl", &DesignSetup::policyUrl)
        .Field("termsUrl", &DesignSetup::termsUrl)
        .Field("supprotEmail", &DesignSetup::supprotEmail)
        .Field("getCurrencyValue", &DesignSetup::getCurrencyValue)
        .Field("unlockCost", &DesignSetup::unlockCost)
        .Field("scoreToCurrencyMultipier", &DesignSetup::scoreToCurrencyMultipier)
        .Field("scoreToRewardMultiplierCurve", &DesignSetup::scoreToRewardMultiplierCurve);
}

void RegisterCoreTypes() {
    engine::RegisterType<FloatVariable>();
    engine::RegisterType<IntVariable>();
    engine::RegisterType<StringVariable>();
    engine::RegisterType<CurveVariable>();
    engine::RegisterType<DesignSetup>();
    // The hook captures nothing, so it can run at any time after registration. The bus is reset
    // ahead of the two savable sets.
    engine::StateReset::Add("game core", [] {
        Cindrel::ResetEventBusForTests();
        GameState::ResetForTests();
        GameSettings::ResetForTests();
    });
}
