#pragma once
// Runs the game (or another scene) headless or in a window until a stop condition.

#include <functional>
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
    // With --watch: what the game does when content files reload or fail to.
    ContentReloadHooks contentReload;
    // The input scripts' screens command: prints what is on screen now.
    std::function<void()> printScreens;
    // Once at the end, before the preference store is saved.
    std::function<void()> shutdown;
};

// Exit status: 0 normal end, 3 bad content, 4 no display or GL context.
int Run(const Options& options, const GameHooks& hooks);

}  // namespace sizeshift
