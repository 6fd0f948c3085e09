#pragma once
// Runs the game (or another scene) headless or in a window until a stop condition.

#include <functional>
#include <optional>
#include <string>

#include "app/content_reload.h"
#include "app/options.h"

namespace sizeshift {

// What the game layer adds to a run; every hook may be empty.
struct GameHooks {
    std::function<void()> registerTypes;
    std::string defaultScene = "scenes/main.scene.json";
    // Before the scene loads (the saved level index for --level, the event printer, the bot).
    std::function<void(const Options&)> beforeSceneLoad;
    std::function<void(const Options&)> afterSceneLoad;
    // Whether the given number of levels has been played to its end, for --levels.
    std::function<bool(int levels)> reachedLevels;
    // Why the run cannot go on (the bot gave up), asked after every frame; a reason ends the run
    // with exit status 8.
    std::function<std::optional<std::string>()> failure;
    // With --watch: what the game does when content files reload or fail to.
    ContentReloadHooks contentReload;
    // The input scripts' screens command: prints what is on screen now.
    std::function<void()> printScreens;
    // Once at the end, before the preference store is saved.
    std::function<void()> shutdown;
};

// Exit statuses of a run besides 0 (a normal end, also after SIGINT or SIGTERM), 2 (bad option),
// 3 (bad content), 4 (no display or GL context), 5 (screenshot not written) and 8 (the bot
// could not play on).
constexpr int UnreadableStoreStatus = 6;  // the store exists but cannot be read: not started
constexpr int UnsavedProgressStatus = 7;  // the run ended with progress the store could not save
constexpr int UnregisteredClassStatus = 9;  // a class of the program was never registered: not started

int Run(const Options& options, const GameHooks& hooks);

}  // namespace sizeshift
