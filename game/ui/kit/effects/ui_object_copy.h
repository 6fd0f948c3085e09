#pragma once
// Copies a live object under a new parent the way instantiating a template would: transform, UI
// rectangle, tag, layer, active flag, every registered component with its registered fields, and
// the children. The copy is named "<name>(Clone)". Reference fields are left out (a copy's
// references stay empty), as are components of unregistered classes.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Throws engine::ContentError when a field of the original cannot be read back.
engine::GameObject& CopyObject(const engine::GameObject& original, engine::Transform& parent);
