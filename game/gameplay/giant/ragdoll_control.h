#pragma once
// Hands a character with physical bones from its animator to physics and back.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

class RagdollControl : public engine::Component {
    ENGINE_COMPONENT(RagdollControl)
public:
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::Rigidbody>> allRigidbodys;
    // Removed when the ragdoll takes over.
    std::vector<engine::Ref<engine::Rigidbody>> deletedRigidbodys;

    void Awake() override;

    void MakePhysical();
    void MakeAnimated();
};
