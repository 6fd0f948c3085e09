#pragma once

namespace engine {

// Runs TweenManager::Update in every frame after the routines, with the frame's scaled and real
// deltas. Every tween is killed when a scene is unloaded and when the engine state is reset.
// Call once at start-up; calling it again is harmless.
void RegisterTweenSystem();

}  // namespace engine
