#pragma once

namespace engine {

// Registers the scene layer's own classes (Transform, Template) with the type registry.
void RegisterSceneTypes();

}  // namespace engine
