#pragma once
// Which UI roles an object plays, recorded by the UI classes when they are made. The layout,
// drawing and ray casts ask this instead of dynamic_cast, which costs a string comparison for
// every class it rules out and would dominate a frame's UI work.

#include <cstdint>

#include "engine/scene/component.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Mask;
class RectTransform;

namespace detail {

enum UiKind : uint8_t { KindGraphic = 1, KindGroup = 2, KindMask = 4, KindShadow = 8 };

void AddKind(const Object* object, UiKind kind);
void RemoveKinds(const Object* object);
[[nodiscard]] uint8_t KindsOf(const Object* object);

}  // namespace detail

// The transform as a RectTransform, or null for a plain transform (or none).
[[nodiscard]] RectTransform* AsRect(Transform* transform);
[[nodiscard]] const RectTransform* AsRect(const Transform* transform);
[[nodiscard]] Graphic* AsGraphic(Component* component);
[[nodiscard]] CanvasGroup* AsGroup(Component* component);
[[nodiscard]] Mask* AsMask(Component* component);

}  // namespace engine::ui
