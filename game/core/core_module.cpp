/*
 * Registers the variable assets and DesignSetup, and adds one callback to the engine's state
 * reset.
 */
#include "game/core/core_module.h"

#include "engine/core/state_reset.h"
#include "engine/scene/reflection.h"
#include "game/core/design_setup.h"
#include "game/core/savable_set.h"
#include "game/core/variables.h"

void RegisterCoreTypes() {
    engine::RegisterType<FloatVariable>();
    engine::RegisterType<IntVariable>();
    engine::RegisterType<StringVariable>();
    engine::RegisterType<CurveVariable>();
    engine::RegisterType<DesignSetup>();
    engine::StateReset::Add("game core", [] {
        // Throws std::logic_error while a delivery runs, and the two resets after it are then not
        // reached.
        Cindrel::ResetEventBusForTests();
        GameState::ResetForTests();
        GameSettings::ResetForTests();
    });
}
