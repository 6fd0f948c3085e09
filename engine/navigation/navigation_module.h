#pragma once

namespace engine {

// Registers NavMeshAgent and NavMeshSurface, adds the crowd step to the frame's fixed steps
// (before physics) and gives every loaded scene an empty navigation mesh.
void RegisterNavigationTypes();

}  // namespace engine
