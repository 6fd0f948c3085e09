#pragma once
// What the executable, the scenario tests and the benchmarks need from the engine as a whole.

namespace engine {

// Registers the classes and systems of every engine library with the registry, in the order the
// game relies on (scene first, then tweens, audio, render, animation, camera rig, UI, physics,
// navigation).
void RegisterEngineTypes();

}  // namespace engine
