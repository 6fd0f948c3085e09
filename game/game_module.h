#pragma once
// What the executable and the scenario tests need from the game as a whole.

#include <iosfwd>

namespace game {

// Registers every class of every game library with the engine's registry.
void RegisterGameTypes();

// Registers every class of the engine, then of the game: all a scene of the game may name.
void RegisterEveryType();

// Writes every delivered bus event (EventProcessed aside, which only repeats it) as one JSON line.
void PrintEvents(std::ostream* out);

// Levels finished so far (LevelFinished deliveries), and whether the road after the last one has
// settled: its transition finished, or a few seconds of game time passed without one.
[[nodiscard]] int FinishedLevels();
[[nodiscard]] bool LastLevelSettled();
void ResetLevelCounting();

}  // namespace game
