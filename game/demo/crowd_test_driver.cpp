/*
 * Start bakes the navigation mesh and schedules StartRun, which raises LevelStarted after
 * startDelay seconds; Reflect exposes that delay as a field.
 */
#include "game/demo/crowd_test_driver.h"

#include "engine/navigation/navigation.h"
#include "engine/scene/reflection.h"
#include "game/core/events/level_events.h"

void CrowdTestDriver::Start() {
    engine::Navigation::Bake();
    Invoke<&CrowdTestDriver::StartRun>(startDelay);
}

void CrowdTestDriver::StartRun() {
    LevelStarted::Raise(0, 0, 1.0f);
}

void CrowdTestDriver::Reflect(engine::TypeBuilder<CrowdTestDriver>& type) {
    type.Field("startDelay", &CrowdTestDriver::startDelay);
}
