#pragma once
// The whole game headless for the benchmarks, as `sizeshift --headless --fast` runs it: the real
// main scene, the preference store in memory, fixed frames of 1/60 s and the autoplay bot.

#include <functional>

#include "engine/animation/animation_module.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_module.h"
#include "engine/camera_rig/camera_rig_module.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/state_reset.h"
#include "engine/input/input.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"
#include "engine/platform/application.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/screen.h"
#include "engine/render/render_module.h"
#include "engine/render/null/null_renderer.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_module.h"
#include "engine/time/delayed_calls.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_module.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/game_module.h"
#include "game/gameplay/autoplay/autoplay.h"

namespace bench_game {

inline constexpr float FrameDelta = 1.0f / 60.0f;

// The renderer of a headless sizeshift run: it draws nothing and records nothing.
inline engine::NullRenderer& HeadlessRenderer() {
    static engine::NullRenderer renderer;
    return renderer;
}

// Loads the main scene with the saved level index set and the bot playing; false on bad content.
// With a window (headless false) the caller has opened it and made its renderer the active one,
// which sets the screen to the window's size.
inline bool Boot(int level, bool headless = true) {
    autoplay::Stop();
    engine::SceneManager::Reset("Bench");
    engine::Routines::Clear();
    engine::DelayedCalls::Clear();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::StateReset::RunAll();
    engine::Log::SetEchoToStderr(false);
    engine::PreferenceStore::OpenInMemory();
    engine::Random::Seed(7);
    engine::Application::SetHeadless(headless);
    if (headless) {
        engine::Screen::SetSize(1080, 1920);
        HeadlessRenderer().SetRecording(false);
        engine::Renderer::SetActive(&HeadlessRenderer());
    }
    engine::AudioSystem::Open({engine::AudioBackend::Null});
    engine::RegisterSceneTypes();
    engine::RegisterTweenSystem();
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAnimationTypes();
    engine::RegisterCameraRigTypes();
    engine::RegisterUiTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    game::RegisterGameTypes();
    game::ResetLevelCounting();
    GameState::ResetForTests();
    GameSettings::ResetForTests();
    GameState::Default().Get<LevelIndexSavable>()->SetValue(level);
    try {
        engine::SceneManager::LoadNow("scenes/main.scene.json");
    } catch (const engine::ContentError& error) {
        engine::Log::SetEchoToStderr(true);
        engine::Log::Error(error.what());
        return false;
    }
    autoplay::Start({});
    return true;
}

inline void Frame() {
    engine::Input::BeginFrame();
    engine::Frame::Run(FrameDelta);
}

// Runs frames until done() holds or the game seconds pass; false when they passed first.
inline bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine::Time::GameTimeAsDouble() + seconds;
    while (!done()) {
        if (engine::Time::GameTimeAsDouble() >= end) {
            return false;
        }
        Frame();
    }
    return true;
}

inline void Shutdown() {
    autoplay::Stop();
    engine::SceneManager::Reset("Bench");
    engine::AudioSystem::Close();
}

}  // namespace bench_game
