#pragma once
// Plays the giant's reactions on the animator of the model on screen: run at the start, death on
// a deadly hit, fall from a bridge or an updraft, dance on a win, climb, and revive after a death
// or a fall only.

#include <cstdint>

#include "engine/core/enum_info.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

// The last reaction played; the giant never enters idle.
enum class AnimState : int32_t { run = 0, idle = 1, death = 2, fall = 3 };
ENGINE_REFLECT_ENUM(AnimState, run, idle, death, fall);

class AnimationController : public engine::Component {
    ENGINE_COMPONENT(AnimationController)
public:
    // The shown model's animator; GiantScaler hands over the new one on every swap.
    engine::Ref<engine::Animator> animator;
    // Played on a deadly hit.
    engine::Ref<engine::ParticleSystem> explosion;
    AnimState state = AnimState::run;

    void Awake() override;

    void OnLevelStarted();
    void OnRevive();
    void OnLevelWin();
    void OnBridgeDestroyed();
    void OnAirFunTop();
    void OnDeath();
    void OnClimbing();

private:
    void Trigger(const char* name);
};
