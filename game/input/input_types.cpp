/*
 * Makes the gesture detectors known to the type registry; only SwipeController exposes fields to
 * it, its swipe permission and its cool-down.
 */
#include "game/input/input_types.h"

#include "engine/core/state_reset.h"
#include "engine/scene/reflect.h"
#include "game/input/swipe_controller.h"
#include "game/input/touch_input_manager.h"

void TouchInputManager::Reflect(engine::TypeBuilder<TouchInputManager>& type) {
    (void)type;
}

void SwipeController::Reflect(engine::TypeBuilder<SwipeController>& type) {
    type.Field("canSwipe", &SwipeController::canSwipe).Field("timeToSwipe", &SwipeController::timeToSwipe);
}

void RegisterInputTypes() {
    engine::RegisterType<TouchInputManager>();
    engine::RegisterType<SwipeController>();
    // The swipe flags are static and outlive any component, so a test reset has to clear them
    // explicitly.
    engine::StateReset::Add("game input", [] { SwipeController::ResetForTests(); });
}
