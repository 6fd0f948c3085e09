/*
 * Starts the program: it parses the command line, resolves an optional level file and hands the
 * options to the runner together with a set of hooks. The hooks are how the runner reaches the
 * game: it gets functions for registering types, acting around the scene load, reporting progress
 * and shutting down. Unusable arguments end the program with code 2 before the runner starts.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/level_file.h"
#include "app/live_reload_hooks.h"
#include "app/options.h"
#include "app/runner.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/flow/levels_manager.h"
#include "game/audio/sound_lines.h"
#include "game/game_module.h"
#include "game/ui/kit/screen_lines.h"
#include "game/gameplay/autoplay/autoplay.h"

namespace {

// The lambdas capture nothing and receive the options as an argument, so the hooks can outlive
// this function.
sizeshift::GameHooks MakeGameHooks() {
    sizeshift::GameHooks hooks;
    hooks.registerTypes = &game::RegisterGameTypes;
    // Printing is switched on before the scene loads, so that what happens during the load is
    // printed too.
    hooks.beforeSceneLoad = [](const sizeshift::Options& options) {
        if (options.printEvents) {
            game::PrintEvents(&std::cout);
        }
        if (options.printSounds) {
            game::PrintSounds(&std::cout);
        }
        if (options.printScreens) {
            game::PrintScreens(&std::cout);
        }
        // Tests whether the option was given, not its value, so --level 0 also overrides the saved
        // index. It is set before the load because the scene spawns the level of that index.
        if (options.level) {
            GameState::Default().Get<LevelIndexSavable>()->SetValue(*options.level);
        }
    };
    hooks.afterSceneLoad = [](const sizeshift::Options& options) {
        if (options.autoplay != sizeshift::AutoplayMode::Off) {
            autoplay::Settings settings;
            // Off was ruled out above, so whatever is not Wrong plays to win.
            settings.mode = options.autoplay == sizeshift::AutoplayMode::Wrong ? autoplay::Mode::Wrong : autoplay::Mode::Win;
            autoplay::Start(settings);
        }
    };
    hooks.contentReload = sizeshift::GameContentReloadHooks();
    hooks.printScreens = [] { game::PrintScreensNow(std::cout); };
    // Reaching the count is not enough: the last level also has to be settled, so a run limited by
    // --levels does not stop in the middle of its ending.
    hooks.reachedLevels = [](int levels) { return game::FinishedLevels() >= levels && game::LastLevelSettled(); };
    // Undoes what the load hooks started; the null streams detach the printers from std::cout. It
    // does so whether or not they were switched on.
    hooks.shutdown = [] {
        autoplay::Stop();
        game::PrintEvents(nullptr);
        game::PrintSounds(nullptr);
        game::PrintScreens(nullptr);
    };
    return hooks;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const sizeshift::ParseResult parsed = sizeshift::ParseOptions(arguments);
    // Checked before help, so a command line with both --help and a bad option reports the error
    // and returns 2.
    if (!parsed.options) {
        std::cerr << "sizeshift: " << parsed.error << "\n" << sizeshift::ShortUsage() << "\n";
        return 2;
    }
    if (parsed.options->help) {
        std::cout << sizeshift::Usage() << "\n";
        return 0;
    }
    // Resolved before Run, so a wrong file is reported without starting the game, and the level
    // path is in place before a scene can ask for it.
    if (!parsed.options->levelFile.empty()) {
        std::string error;
        const std::optional<std::string> level = sizeshift::LevelFileContentPath(parsed.options->levelFile, error);
        if (!level) {
            std::cerr << "sizeshift: " << error << "\n";
            return 2;
        }
        LevelsManager::levelFile = *level;
    }
    return sizeshift::Run(*parsed.options, MakeGameHooks());
}
