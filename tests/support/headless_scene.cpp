/*
 * Puts the engine's shared state back to a fixed start around each test and moves time only when a
 * test asks. SetUp and TearDown both clear the scene, routines and delayed calls, so nothing
 * pending crosses into the next test.
 */
#include "headless_scene.h"

#include "engine/core/callback_guard.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/state_reset.h"
#include "engine/scene/scene_module.h"
#include "engine/time/delayed_calls.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"
#include "engine/tween/tween_system.h"

namespace testing_support {

void ResetEngine() {
    engine::SceneManager::Reset("Test");
    engine::Routines::Clear();
    engine::DelayedCalls::Clear();
    engine::Time::Reset();
    engine::Random::Seed(1);
    engine::StateReset::RunAll();
    engine::RegisterSceneTypes();
    engine::RegisterTweenSystem();
}

void HeadlessScene::SetUp() {
    engine::CallbackGuard::SetStrict(true);
    ResetEngine();
}

void HeadlessScene::TearDown() {
    engine::SceneManager::Reset("Test");
    engine::Routines::Clear();
    engine::DelayedCalls::Clear();
    engine::StateReset::RunAll();
}

void HeadlessScene::Frames(int count, float delta) {
    for (int i = 0; i < count; ++i) {
        engine::Frame::Run(delta);
    }
}

void HeadlessScene::Seconds(float seconds, float delta) {
    // The small allowance keeps rounding from costing an extra frame: 0.6 s at 1/60 s is 36
    // frames. Game time must be advancing, or the loop does not end.
    const double end = engine::Time::GameTimeAsDouble() + seconds - 1e-6;
    while (engine::Time::GameTimeAsDouble() < end) {
        engine::Frame::Run(delta);
    }
}

void HeadlessScene::FixedSteps(int count) {
    const float scale = engine::Time::TimeScale();
    // Dividing cancels the time scale: at 0.5 a frame lasts two fixed steps. A zero scale skips
    // the division.
    const float delta = scale > 0.0f ? engine::Time::FixedStep / scale : engine::Time::FixedStep;
    for (int i = 0; i < count; ++i) {
        engine::Frame::Run(delta);
    }
}

}  // namespace testing_support
