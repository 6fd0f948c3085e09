#pragma once

namespace engine {

// Registers the collider, rigid-body and character-controller components, adds the physics step
// to the frame's fixed steps and gives every loaded scene a fresh physics world.
void RegisterPhysicsTypes();

}  // namespace engine
