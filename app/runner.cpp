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
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/engine_module.h"
#include "engine/core/callback_guard.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/render_module.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/renderer.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/sound_output.h"
#include "engine/platform/screen.h"
#include "engine/scene/assets.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace sizeshift {
namespace {

// The reason goes to the log file too, so a start refused from a launcher leaves a trace; the
// terminal gets that one line alone.
void RefuseStart(const engine::ContentError& error) {
    engine::Log::ReleaseStderr(false);
    // With the echo off, the error goes to the log without also appearing on the terminal, where
    // the shorter line below is printed instead.
    engine::Log::SetEchoToStderr(false);
    engine::Log::Error(std::string("Refused to start on bad content: ") + error.what());
    engine::Log::SetEchoToStderr(true);
    std::cerr << "sizeshift: bad content: " << error.what() << "\n";
}

// A signal handler may portably write only a lock-free atomic or an object of this type. The
// handler just sets the flag, and the frame loop tests it once per frame, so an interrupted run
// still goes through the normal teardown.
volatile std::sig_atomic_t stopRequested = 0;

// The first SIGINT or SIGTERM ends the run at the next frame, which saves; a second one ends the
// process at once, whatever it waits for.
void OnStopSignal(int signal) {
    if (stopRequested != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopRequested = 1;
}

// Without SA_RESTART, a system call that waits is interrupted by the signal instead of resumed.
void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// A save that failed is tried again this often (in frames), while anything is left unsaved.
constexpr int SaveRetryFrames = 60;

void RetryFailedSave(int frame) {
    if (frame % SaveRetryFrames == 0 && engine::PreferenceStore::LastSaveFailed() &&
        engine::PreferenceStore::HasUnsavedChanges()) {
        engine::PreferenceStore::Save();
    }
}

// An intact store this process may not read must not be set aside and saved over: the start is
// refused, with where and why on standard error and in the log.
void RefuseUnreadableStore() {
    engine::Log::ReleaseStderr(false);
    std::cerr << "sizeshift: " << engine::PreferenceStore::UnreadableProblem()
              << "; not starting, so that the saves in it are not overwritten (fix its permissions, or "
                 "choose another folder with --data-dir)\n";
}

void DumpPrefs() {
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    for (const auto& entry : engine::PreferenceStore::Entries()) {
        const std::string& key = entry.first;  // clang 14 cannot capture a structured binding
        // The visit hands over the stored type itself, so a number is printed as a JSON number and
        // a string as a string. The ordered object keeps the keys in the order in which the store
        // lists them.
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
        // Components hear of the pause before the save below, so preferences they change in
        // response are included.
        engine::SceneManager::Active().SendApplicationPause(*events.pauseChanged);
        if (*events.pauseChanged) {
            engine::PreferenceStore::Save();  // a phone may end a paused app without warning
        }
    }
}

// With --scene menu this gives "scenes/menu.scene.json"; without the option the hooks' default is
// used.
std::string ScenePath(const Options& options, const GameHooks& hooks) {
    return options.scene.empty() ? hooks.defaultScene : "scenes/" + options.scene + ".scene.json";
}

// The data folder, log, preferences, random seed and screen of the run; an exit status when the
// options cannot be honoured.
std::optional<int> PrepareProcess(const Options& options) {
    if (!options.dataDir.empty()) {
        engine::Application::SetDataFolder(options.dataDir);
    }
    const std::string dataFolder = engine::Application::DataFolder();
    engine::Log::SetFile((std::filesystem::path(dataFolder) / "sizeshift.log").string());
    engine::Log::HoldStderr();
    if (!engine::PreferenceStore::Open((std::filesystem::path(dataFolder) / "preferences.store").string())) {
        RefuseUnreadableStore();
        return UnreadableStoreStatus;
    }
    engine::Log::ReleaseStderr(true);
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
    return std::nullopt;
}

// Scripts are short texts typed by hand; a folder, a device or a runaway file is refused unread.
constexpr std::uintmax_t MaxScriptBytes = 1u << 20;

std::optional<std::string> ReadScriptFile(const std::string& path, std::string& text) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return "no such file";
    }
    if (error) {
        return error.message();
    }
    if (status.type() != std::filesystem::file_type::regular) {
        return status.type() == std::filesystem::file_type::directory ? "it is a folder" : "not a regular file";
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return error.message();
    }
    if (size > MaxScriptBytes) {
        return "the file holds " + std::to_string(size) + " bytes; a script is at most 1 MiB";
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return "the file cannot be opened";
    }
    std::stringstream read;
    read << file.rdbuf();
    text = read.str();
    return std::nullopt;
}

// The commands of --script, or an exit status when it cannot be read.
std::optional<int> ReadScript(const Options& options, std::vector<ScriptCommand>& script) {
    if (options.script.empty()) {
        return std::nullopt;
    }
    std::string text;
    if (const auto problem = ReadScriptFile(options.script, text)) {
        std::cerr << "sizeshift: cannot read the script " << Shown(options.script) << ": " << *problem << "\n";
        return 2;
    }
    std::string error;
    auto parsed = ParseInputScript(text, options.script, error);
    if (!parsed) {
        std::cerr << "sizeshift: bad script: " << error << "\n";
        return 2;
    }
    script = std::move(*parsed);
    return std::nullopt;
}

struct Display {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
};

// The window and its renderer, or a renderer that draws nothing when headless; an exit status
// when they cannot be made.
std::optional<int> OpenDisplay(const Options& options, Display& display) {
    if (options.headless) {
        // Nothing is drawn and nobody reads a headless run's frames: cameras skip collecting them.
        auto drawsNothing = std::make_unique<engine::NullRenderer>();
        drawsNothing->SetRecording(false);
        display.renderer = std::move(drawsNothing);
        engine::Renderer::SetActive(display.renderer.get());
        return std::nullopt;
    }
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
    display.window = engine::Window::Create(windowOptions, reason);
    if (display.window) {
        display.renderer = engine::CreateGlesRenderer(reason);
    }
    if (!display.window || !display.renderer) {
        std::cerr << "sizeshift: cannot open an OpenGL ES 3 window: " << reason << "\n";
        return 4;
    }
    engine::Renderer::SetActive(display.renderer.get());
    engine::Application::SetHeadless(false);
    return std::nullopt;
}

// Registers every class, opens the sound and loads the first scene; an exit status when the
// scene is bad content.
std::optional<int> StartGame(const Options& options, const GameHooks& hooks, std::vector<ScriptCommand> script) {
    // Start-up lines wait until the game has started, so that a refused start shows only its reason.
    engine::Log::HoldStderr();
    engine::RegisterEngineTypes();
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
    return std::nullopt;
}

struct LoopEnd {
    int exitStatus = 0;
    std::optional<engine::ContentError> refusedStart;
};

// Whether the run has reached what the options asked for (or was told to stop).
bool RunOver(const Options& options, const GameHooks& hooks) {
    if (stopRequested != 0) {
        return true;
    }
    if (options.seconds && engine::Time::GameTime() >= *options.seconds) {
        return true;
    }
    if (options.levels && hooks.reachedLevels && hooks.reachedLevels(*options.levels)) {
        return true;
    }
    return InputScriptQuit();
}

// A run's state between frames; on the heap, since in the browser the frames follow Run's return.
struct Loop {
    Options options;
    GameHooks hooks;
    Display display;
    std::optional<ContentReload> contentReload;  // with --watch
    // Headless and screenshot runs use a fixed frame time, so they are reproducible; a window
    // measures real time.
    bool fixedDelta = false;
    bool screenshotTaken = false;
    bool starting = true;
    std::chrono::steady_clock::time_point previous;
    int frame = 0;
    LoopEnd end;
    int exitStatus = 0;  // once the run has finished
};

// One frame; false once the run should end.
bool RunFrame(Loop& loop) {
    const Options& options = loop.options;
    const GameHooks& hooks = loop.hooks;
    Display& display = loop.display;
    if (RunOver(options, hooks)) {
        return false;
    }
    engine::Input::BeginFrame();
    if (display.window) {
        const engine::WindowEvents& events = display.window->PumpEvents();
        if (display.window->QuitRequested()) {
            return false;
        }
        ForwardWindowEvents(events);
        display.renderer->SetScreenSize(display.window->DrawableWidth(), display.window->DrawableHeight());
    }
    const float frameDelta = 1.0f / 60.0f;
    const auto now = std::chrono::steady_clock::now();
    const float realDelta = loop.fixedDelta ? frameDelta : std::chrono::duration<float>(now - loop.previous).count();
    loop.previous = now;
    engine::Frame::Run(realDelta);
    RetryFailedSave(++loop.frame);
    if (loop.contentReload) {
        loop.contentReload->Poll();
    }
    if (loop.starting) {
        // The first frame spawns the level and the giant: bad content found by then refuses the
        // start, as bad content in the scene itself does.
        loop.starting = false;
        loop.end.refusedStart = engine::CallbackGuard::TakeContentError();
        if (loop.end.refusedStart) {
            loop.end.exitStatus = 3;
            return false;
        }
        engine::Log::ReleaseStderr(true);
    }
    if (hooks.failure) {
        if (const std::optional<std::string> reason = hooks.failure()) {
            std::cerr << "sizeshift: " << *reason << "\n";
            loop.end.exitStatus = 8;
            return false;
        }
    }
    if (display.window) {
        if (!options.screenshot.empty() && !loop.screenshotTaken && engine::Time::GameTime() >= options.screenshotAt) {
            std::string error;
            loop.screenshotTaken = true;
            if (!engine::SaveScreenshot(options.screenshot, error)) {
                std::cerr << "sizeshift: screenshot failed: " << error << "\n";
                loop.end.exitStatus = 5;
            }
            if (!options.seconds && !options.levels) {
                return false;
            }
        }
        display.window->SwapBuffers();
    }
    return true;
}

int Shutdown(const Options& options, const GameHooks& hooks, Display& display, const LoopEnd& end) {
    if (hooks.shutdown) {
        hooks.shutdown();
    }
    engine::SceneManager::Reset("Shutdown");
    engine::AudioSystem::Close();
    engine::Renderer::SetActive(nullptr);
    display.renderer.reset();
    display.window.reset();
    if (engine::PreferenceStore::HasUnsavedChanges()) {
        engine::PreferenceStore::Save();
    }
    if (options.dumpPrefs) {
        DumpPrefs();
    }
    engine::Log::WriteRepeatCounts();
    if (end.refusedStart) {
        RefuseStart(*end.refusedStart);
    } else {
        engine::Log::ReleaseStderr(true);
    }
    int exitStatus = end.exitStatus;
    if (exitStatus == 0 && engine::PreferenceStore::HasUnsavedChanges()) {
        std::cerr << "sizeshift: progress could not be saved to " << engine::PreferenceStore::Path() << " ("
                  << engine::PreferenceStore::LastSaveProblem() << ")\n";
        exitStatus = UnsavedProgressStatus;
    }
    return exitStatus;
}

}  // namespace

int Run(const Options& options, const GameHooks& hooks) {
    InstallStopSignals();
    if (std::optional<int> status = PrepareProcess(options)) {
        return *status;
    }
    std::vector<ScriptCommand> script;
    if (std::optional<int> status = ReadScript(options, script)) {
        return *status;
    }
    auto loop = std::make_shared<Loop>();
    loop->options = options;
    loop->hooks = hooks;
    if (std::optional<int> status = OpenDisplay(options, loop->display)) {
        return *status;
    }
    if (std::optional<int> status = StartGame(options, hooks, std::move(script))) {
        return *status;
    }
    if (options.watch) {
        loop->contentReload.emplace(engine::AssetDatabase::ContentRoot(), hooks.contentReload);
    }
    loop->fixedDelta = options.headless || !options.screenshot.empty();
    loop->previous = std::chrono::steady_clock::now();
    engine::MainLoop::Run([loop] { return RunFrame(*loop); },
                          [loop] {
                              loop->exitStatus = Shutdown(loop->options, loop->hooks, loop->display, loop->end);
                              if (engine::MainLoop::ReturnsEarly()) {
                                  // Nobody waits for the exit status in a page: say how the run ended.
                                  std::cout << "sizeshift: run ended with status " << loop->exitStatus << std::endl;
                              }
                          },
                          !options.fast);
    return loop->exitStatus;
}

}  // namespace sizeshift
