/*
 * Runs the game inside the test process and reads its events back as text. Start wipes the
 * process-wide engine state, aims the store and log at the data folder and loads the main scene;
 * Frames then advances it step by step. The game prints delivered events into a stream, which
 * Parse turns into JSON when a query asks for them. Engine and game state is static, so sessions
 * share it and can only follow one another.
 */
#include "tests/scenario/levels_session.h"

#include <unistd.h>

#include "engine/audio/audio_system.h"
#include "engine/core/callback_guard.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/state_reset.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/screen.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/delayed_calls.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/game_module.h"

namespace scenario {
namespace {

constexpr float FrameDelta = 1.0f / 60.0f;

// Everything a previous session left in the process: scene, clocks, routines, registries.
void ResetProcess() {
    autoplay::Stop();
    game::PrintEvents(nullptr);
    engine::SceneManager::Reset("Scenario");
    engine::Routines::Clear();
    engine::DelayedCalls::Clear();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::StateReset::RunAll();
    game::ResetLevelCounting();
}

}  // namespace

std::filesystem::path FreshDataDir(const std::string& name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("sizeshift-" + name + "-" + std::to_string(static_cast<long>(::getpid())));
    // The process id keeps test processes running side by side apart; clearing the folder drops
    // what an earlier run with the same name and id left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

Session::Session(std::filesystem::path folder) : dataDir(std::move(folder)) {}

Session::~Session() {
    Stop();
}

bool Session::Start(const Launch& launch, std::string* error) {
    // A run still going must save its store before the reset below, so that a restart on the same
    // folder finds its progress.
    Stop();
    ResetProcess();
    engine::CallbackGuard::SetStrict(true);
    engine::Application::SetDataFolder(dataDir.string());
    engine::Log::SetFile((dataDir / "sizeshift.log").string());
    engine::PreferenceStore::Open((dataDir / "preferences.store").string());
    // The fixed seed restarts the random sequence at the same point on each Start.
    engine::Random::Seed(7);
    engine::Application::SetHeadless(true);
    engine::Screen::Reset();
    engine::Screen::SetSize(1080, 1920);
    engine::AudioSystem::Open({engine::AudioBackend::Null});
    game::RegisterEveryType();
    // The sets read the store that was just opened.
    GameState::ResetForTests();
    GameSettings::ResetForTests();

    // The three are reset together: parsedUpTo is an offset into the printed text and would be
    // wrong for an emptied stream. Recording begins before the load, so events raised by loading
    // are kept too.
    printed.str("");
    events.clear();
    parsedUpTo = 0;
    game::PrintEvents(&printed);
    if (launch.level) {
        GameState::Default().Get<LevelIndexSavable>()->SetValue(*launch.level);
    }
    try {
        engine::SceneManager::LoadNow("scenes/main.scene.json");
    } catch (const engine::ContentError& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        return false;
    }
    if (launch.bot) {
        autoplay::Start(*launch.bot);
    }
    running = true;
    return true;
}

void Session::Stop() {
    if (!running) {
        return;
    }
    running = false;
    // Bot and recording end before the scene goes, so its teardown adds no events. The store is
    // saved after the teardown, which lets values written there reach the disk. Events already
    // recorded can still be queried.
    autoplay::Stop();
    game::PrintEvents(nullptr);
    engine::SceneManager::Reset("Shutdown");
    engine::AudioSystem::Close();
    engine::PreferenceStore::Save();
    engine::Log::SetFile("");
}

void Session::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Input::BeginFrame();
        engine::Frame::Run(FrameDelta);
    }
}

bool Session::RunUntil(const std::function<bool()>& done, double seconds) {
    // The limit counts game time, so a slowed time scale takes more frames. The condition is
    // tested before the clock: if it already holds, no frame runs.
    const double end = engine::Time::GameTimeAsDouble() + seconds;
    while (!done()) {
        if (engine::Time::GameTimeAsDouble() >= end) {
            return false;
        }
        Frames(1);
    }
    return true;
}

void Session::Parse() const {
    const std::string text = printed.str();
    size_t at = parsedUpTo;
    // Only lines closed by a newline are taken; an unfinished tail waits for the next call.
    for (size_t end = text.find('\n', at); end != std::string::npos; end = text.find('\n', at)) {
        events.push_back(nlohmann::json::parse(text.substr(at, end - at)));
        at = end + 1;
    }
    parsedUpTo = at;
}

// The reference is to the member itself: a later query may append to it, and Start empties it.
const std::vector<nlohmann::json>& Session::All() const {
    Parse();
    return events;
}

std::vector<nlohmann::json> Session::Delivered(std::string_view name) const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& event : All()) {
        if (event.value("event", "") == name) {
            found.push_back(event);
        }
    }
    return found;
}

int Session::PositionOf(std::string_view name, int occurrence) const {
    const std::vector<nlohmann::json>& all = All();
    for (size_t i = 0; i < all.size(); ++i) {
        // The counter drops only on a name match, so occurrence 1 skips the first match and
        // returns the index of the second.
        if (all[i].value("event", "") == name && occurrence-- == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace scenario
