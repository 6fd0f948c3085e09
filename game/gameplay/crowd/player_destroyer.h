#pragma once
// A man crushed under a giant's legs: he leaves the crowd at once and a blood mark and a splash
// stay behind under the Game object, so they outlive him.

#include "engine/scene/component.h"

namespace engine {
class Collider;
class Template;
}  // namespace engine

class PlayerDestroyer : public engine::Component {
    ENGINE_COMPONENT(PlayerDestroyer)
public:
    // The blood decal and the blood particle effect.
    engine::Template* bloodTemplate = nullptr;
    engine::Template* bloodParticles = nullptr;
    bool isDestroy = false;

    static constexpr float DestroyDelay = 2.0f;

    void OnTriggerEnter(engine::Collider& other) override;
    // Destroys the man 2 s from now (one who fell into a hole).
    void Destroy();

private:
    void DestroyNow();
    // A copy of the template at the man's x and z, with the template's own height and rotation.
    void Leave(engine::Template* mark) const;
};
