#pragma once

namespace engine {

// Registers the animator, its controller asset and the particle system with the type registry,
// and adds their per-frame updates: animators after Update, routines and tweens; particles
// after LateUpdate. Both run in scaled game time. Live particles join every camera's frame as
// billboards.
void RegisterAnimationTypes();

}  // namespace engine
