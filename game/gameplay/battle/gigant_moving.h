#pragma once
// An enemy giant walking toward the crowd while the run is on, running from the level's start.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

class GigantMoving : public engine::Component {
    ENGINE_COMPONENT(GigantMoving)
public:
    engine::Ref<engine::CharacterController> controller;
    engine::Ref<engine::Animator> animator;
    float speed = 5.0f;

    void Awake() override;
    void FixedUpdate() override;

    void OnLevelStarted();
};
