#pragma once
// A constant downward pull through the character mover, whatever the run state, so the giant
// stays on the ground it runs on and drops where there is none.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class CharacterController;
}

class PlayerMover : public engine::Component {
    ENGINE_COMPONENT(PlayerMover)
public:
    // The character mover on the same object, found at start.
    engine::Ref<engine::CharacterController> character;

    void Start() override;
    void FixedUpdate() override;
};
