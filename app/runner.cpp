#include "app/runner.h"

#include <fstream>
#include <sstream>

#include "app/input_script.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/animation/animation_types.h"
#include "engine/camera_rig/camera_rig_types.h"
#include "engine/core/callback_guard.h"
#include "engine/input/input.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"
#include "engine/platform/window.h"
#include "engine/render/components/render_types.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_types.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/screen.h"
#include "engine/platform/sound_output.h"
#include "engine/scene/assets.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_types.h"
#include "engine/time/time.h"
#include "engine/tween/tween_system.h"

namespace sizeshift {
namespace {

// The reason goes to the log file too, so a start refused from a launcher leaves a trace; the
// terminal gets that one line alone.
void RefuseStart(const engine::ContentError& error) {
    engine::Log::ReleaseStderr(false);
    engine::Log::SetEchoToStderr(false);
    engine::Log::Error(std::string("Refused to start on bad content: ") + error.what());
    engine::Log::SetEchoToStderr(true);
    std::cerr << "sizeshift: bad content: " << error.what() << "\n";
}

volatile std::sig_atomic_t stopRequested = 0;

void OnStopSignal(int) { stopRequested = 1; }

void DumpPrefs() {
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    for (const auto& entry : engine::PreferenceStore::Entries()) {
        const std::string& key = entry.first;  // clang 14 cannot capture a structured binding
        std::visit([&](const auto& v) { dump[key] = v; }, entry.second);
    }
    std::cout << dump.dump(2) << std::endl;
}

// Turns the window's focus and pause changes into component calls.
void ForwardWindowEvents(const engine::WindowEvents& events) {
    if (!engine::SceneManager::HasActive()) {
        return;
    }
    if (events.focusChanged) {
        engine::SceneManager::Active().SendApplicationFocus(*events.focusChanged);
    }
    if (events.pauseChanged) {
        engine::SceneManager::Active().SendApplicationPause(*events.pauseChanged);
        if (*events.pauseChanged) {
            engine::PreferenceStore::Save();  // a phone may end a paused app without warning
        }
    }
}

std::string ScenePath(const Options& options, const GameHooks& hooks) {
    return options.scene.empty() ? hooks.defaultScene : "scenes/" + options.scene + ".scene.json";
}

// A run's state between frames; on the heap, since in the browser the frames follow Run's return.
struct Loop {
    Options options;
    GameHooks hooks;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    bool fixedDelta = false;
    bool screenshotTaken = false;
    int exitStatus = 0;
    bool starting = true;
    std::optional<engine::ContentError> refusedStart;
    std::chrono::steady_clock::time_point previous;
    std::optional<ContentReload> contentReload;  // with --watch
};

// One frame; false once the run should end.
bool RunFrame(Loop& loop) {
    const Options& options = loop.options;
    const GameHooks& hooks = loop.hooks;
    engine::Window* window = loop.window.get();
    if (stopRequested != 0) {
        return false;
    }
    if (options.seconds && engine::Time::GameTime() >= *options.seconds) {
        return false;
    }
    if (options.levels && hooks.reachedLevels && hooks.reachedLevels(*options.levels)) {
        return false;
    }
    if (InputScriptQuit()) {
        return false;
    }
    engine::Input::BeginFrame();
    if (window) {
        const engine::WindowEvents& events = window->PumpEvents();
        if (window->QuitRequested()) {
            return false;
        }
        ForwardWindowEvents(events);
        loop.renderer->SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
    }
    const float frameDelta = 1.0f / 60.0f;
    const auto now = std::chrono::steady_clock::now();
    const float realDelta =
        loop.fixedDelta ? frameDelta : std::chrono::duration<float>(now - loop.previous).count();
    loop.previous = now;
    engine::Frame::Run(realDelta);
    if (loop.contentReload) {
        loop.contentReload->Poll();
    }
    if (loop.starting) {
        // The first frame spawns the level and the giant: bad content found by then refuses the
        // start, as bad content in the scene itself does.
        loop.starting = false;
        loop.refusedStart = engine::CallbackGuard::TakeContentError();
        if (loop.refusedStart) {
            loop.exitStatus = 3;
            return false;
        }
        engine::Log::ReleaseStderr(true);
    }
    if (window) {
        if (!options.screenshot.empty() && !loop.screenshotTaken &&
            engine::Time::GameTime() >= options.screenshotAt) {
            std::string error;
            loop.screenshotTaken = true;
            if (!engine::SaveScreenshot(options.screenshot, error)) {
                std::cerr << "sizeshift: screenshot failed: " << error << "\n";
                loop.exitStatus = 5;
            }
            if (!options.seconds && !options.levels) {
                return false;
            }
        }
        window->SwapBuffers();
    }
    return true;
}

void FinishRun(Loop& loop) {
    if (loop.hooks.shutdown) {
        loop.hooks.shutdown();
    }
    engine::SceneManager::Reset("Shutdown");
    engine::AudioSystem::Close();
    engine::Renderer::SetActive(nullptr);
    loop.renderer.reset();
    loop.window.reset();
    engine::PreferenceStore::Save();
    if (loop.options.dumpPrefs) {
        DumpPrefs();
    }
    if (loop.refusedStart) {
        RefuseStart(*loop.refusedStart);
    } else {
        engine::Log::ReleaseStderr(true);
    }
    if (engine::MainLoop::ReturnsEarly()) {
        // Nobody waits for the exit status in a page: say how the run ended.
        std::cout << "sizeshift: run ended with status " << loop.exitStatus << std::endl;
    }
}

}  // namespace

int Run(const Options& options, const GameHooks& hooks) {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    if (!options.dataDir.empty()) {
        engine::Application::SetDataFolder(options.dataDir);
    }
    const std::string dataFolder = engine::Application::DataFolder();
    engine::Log::SetFile((std::filesystem::path(dataFolder) / "sizeshift.log").string());
    engine::PreferenceStore::Open((std::filesystem::path(dataFolder) / "preferences.store").string());
    engine::Random::Seed(options.seed.value_or(static_cast<uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count())));

    engine::Application::SetHeadless(options.headless);
    if (!options.device.empty() && !engine::Screen::SetDeviceProfile(options.device)) {
        std::cerr << "sizeshift: unknown device '" << options.device << "'\n";
        return 2;
    }
    if (options.screen) {
        engine::Screen::SetSize(options.screen->width, options.screen->height);
    } else if (options.headless && options.device.empty()) {
        engine::Screen::SetSize(1080, 1920);
    }
    if (options.headless && options.device.empty()) {
        // A headless run stands in for the phone the game ships on, with its services started.
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    }

    std::vector<ScriptCommand> script;
    if (!options.script.empty()) {
        std::ifstream file(options.script);
        if (!file) {
            std::cerr << "sizeshift: cannot read the script '" << options.script << "'\n";
            return 2;
        }
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        auto parsed = ParseInputScript(text.str(), options.script, error);
        if (!parsed) {
            std::cerr << "sizeshift: bad script: " << error << "\n";
            return 2;
        }
        script = std::move(*parsed);
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    if (!options.headless) {
        std::string reason;
        if (!engine::Window::DisplayAvailable(&reason)) {
            std::cerr << "sizeshift: no display (" << reason
                      << "); run with --headless, or offscreen with SDL_VIDEODRIVER=offscreen\n";
            return 4;
        }
        engine::WindowOptions windowOptions;
        if (options.window) {
            windowOptions.width = options.window->width;
            windowOptions.height = options.window->height;
        } else if (!options.device.empty()) {
            // A phone profile shows in a window of its shape; the screen keeps the profile's insets.
            windowOptions.width = engine::Screen::Width() * windowOptions.height / std::max(1, engine::Screen::Height());
        }
        window = engine::Window::Create(windowOptions, reason);
        if (window) {
            renderer = engine::CreateGlesRenderer(reason);
        }
        if (!window || !renderer) {
            std::cerr << "sizeshift: cannot open an OpenGL ES 3 window: " << reason << "\n";
            return 4;
        }
        engine::Renderer::SetActive(renderer.get());
        engine::Application::SetHeadless(false);
    } else {
        // Nothing is drawn and nobody reads a headless run's frames: cameras skip collecting them.
        auto drawsNothing = std::make_unique<engine::NullRenderer>();
        drawsNothing->SetRecording(false);
        renderer = std::move(drawsNothing);
        engine::Renderer::SetActive(renderer.get());
    }

    // Start-up lines wait until the game has started, so that a refused start shows only its reason.
    engine::Log::HoldStderr();
    engine::RegisterSceneTypes();
    engine::RegisterTweenSystem();
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAnimationTypes();
    engine::RegisterCameraRigTypes();
    engine::RegisterUiTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    // Without a sound card (no /dev/snd), or offscreen, the sound libraries only print noise.
    const char* videoDriver = std::getenv("SDL_VIDEODRIVER");
    const bool offscreen = videoDriver != nullptr && std::string_view(videoDriver) == "offscreen";
    const bool soundCard = engine::SoundOutputAvailable();
    engine::AudioSystem::Open({options.headless || offscreen || !soundCard ? engine::AudioBackend::Null
                                                                          : engine::AudioBackend::Automatic});
    if (hooks.registerTypes) {
        hooks.registerTypes();
    }
    if (hooks.beforeSceneLoad) {
        hooks.beforeSceneLoad(options);
    }
    try {
        engine::SceneManager::LoadNow(ScenePath(options, hooks));
    } catch (const engine::ContentError& error) {
        RefuseStart(error);
        return 3;
    }
    if (hooks.afterSceneLoad) {
        hooks.afterSceneLoad(options);
    }
    if (!options.script.empty()) {
        StartInputScript(std::move(script), hooks.printScreens);
    }

    // Headless and screenshot runs use a fixed frame time, so they are reproducible; a window
    // measures real time.
    auto loop = std::make_shared<Loop>();
    loop->options = options;
    loop->hooks = hooks;
    loop->window = std::move(window);
    loop->renderer = std::move(renderer);
    loop->fixedDelta = options.headless || !options.screenshot.empty();
    loop->previous = std::chrono::steady_clock::now();
    if (options.watch) {
        loop->contentReload.emplace(engine::AssetDatabase::ContentRoot(), hooks.contentReload);
    }
    engine::MainLoop::Run([loop] { return RunFrame(*loop); }, [loop] { FinishRun(*loop); }, !options.fast);
    return loop->exitStatus;
}

}  // namespace sizeshift
