#include "app/runner.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/core/callback_guard.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/screen.h"
#include "engine/scene/assets.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_types.h"
#include "engine/time/time.h"
#include "engine/tween/tween_system.h"

namespace sizeshift {
namespace {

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

std::string ScenePath(const Options& options, const GameHooks& hooks) {
    return options.scene.empty() ? hooks.defaultScene : "scenes/" + options.scene + ".scene.json";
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

    engine::RegisterSceneTypes();
    engine::RegisterTweenSystem();
    engine::RegisterAudioTypes();
    engine::AudioSystem::Open({options.headless ? engine::AudioBackend::Null : engine::AudioBackend::Automatic});
    if (hooks.registerTypes) {
        hooks.registerTypes();
    }
    if (hooks.beforeSceneLoad) {
        hooks.beforeSceneLoad(options);
    }
    try {
        engine::SceneManager::LoadNow(ScenePath(options, hooks));
    } catch (const engine::ContentError& error) {
        std::cerr << "sizeshift: bad content: " << error.what() << "\n";
        return 3;
    }
    if (hooks.afterSceneLoad) {
        hooks.afterSceneLoad(options);
    }

    const float frameDelta = 1.0f / 60.0f;
    const bool paced = !options.fast;
    auto next = std::chrono::steady_clock::now();
    while (stopRequested == 0) {
        if (options.seconds && engine::Time::GameTime() >= *options.seconds) {
            break;
        }
        if (options.levels && hooks.reachedLevels && hooks.reachedLevels(*options.levels)) {
            break;
        }
        engine::Frame::Run(frameDelta);
        if (paced) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }

    if (hooks.shutdown) {
        hooks.shutdown();
    }
    engine::SceneManager::Reset("Shutdown");
    engine::AudioSystem::Close();
    engine::PreferenceStore::Save();
    if (options.dumpPrefs) {
        DumpPrefs();
    }
    return 0;
}

}  // namespace sizeshift
