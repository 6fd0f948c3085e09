#pragma once
// The obstacles made of loose pieces: a brick wall a big giant breaks, and a wooden bridge that
// carries a small or average giant but gives way under a big one. Every direct child of the
// component's object is a piece with a kinematic rigid body until it is released.

#include <vector>

#include "engine/core/object.h"
#include "game/gameplay/obstacles/obstacle_trigger.h"

namespace engine {
class ParticleSystem;
}

class Wall : public ObstacleTrigger {
    ENGINE_COMPONENT(Wall)
public:
    // The bricks; the rigid bodies of the direct children are appended at start.
    std::vector<engine::Ref<engine::Rigidbody>> cubes;
    bool isDestroy = false;
    // Dust and chips shown when the wall breaks; may be empty.
    engine::Ref<engine::ParticleSystem> breakEffect;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Break();
};

class Bridge : public ObstacleTrigger {
    ENGINE_COMPONENT(Bridge)
public:
    // The planks; the rigid bodies of the direct children are appended at start.
    std::vector<engine::Ref<engine::Rigidbody>> cubes;
    // The fall zones beside the bridge, switched off when it collapses.
    engine::Ref<engine::GameObject> ragdollTrigger1;
    engine::Ref<engine::GameObject> ragdollTrigger2;
    bool isDestroy = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Release();
};
