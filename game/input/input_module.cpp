/*
 * Registers both pointer components and adds a named reset, because SwipeController keeps its
 * flags in statics that outlive a scene.
 */
#include "game/input/input_module.h"

#include "engine/core/state_reset.h"
#include "engine/scene/reflection.h"
#include "game/input/swipe_controller.h"
#include "game/input/touch_input_manager.h"

void RegisterInputTypes() {
    engine::RegisterType<TouchInputManager>();
    engine::RegisterType<SwipeController>();
    engine::StateReset::Add("game input", [] { SwipeController::ResetForTests(); });
}
