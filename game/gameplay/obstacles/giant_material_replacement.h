#pragma once
// Scenery that fades once the giant has passed it, so it never hides the giant from the camera
// behind, and disappears further back.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace engine {
class Material;
class RendererComponent;
}  // namespace engine

class GiantMaterialReplacement : public engine::Component {
    ENGINE_COMPONENT(GiantMaterialReplacement)
public:
    // The renderer that takes the transparent material.
    engine::Ref<engine::RendererComponent> mesh;
    engine::Material* transparentMaterial = nullptr;
    // How far behind the giant the fade starts; the object goes 15 units further back.
    float offset = 3.0f;
    // The giant's transform, found at start.
    engine::Ref<engine::Transform> player;
    bool isTransparent = false;

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine CleanUp();
};
