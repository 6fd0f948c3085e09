#pragma once
// The UI event system. Once per frame (before Update) it lays the canvases out, ray-casts the
// primary pointer into them and sends pointer events (pointer_events.h):
// - the ray cast tries every enabled root canvas, topmost first, and inside one the graphics
//   from the last drawn back; the first graphic hit wins. A graphic is hit when it catches the
//   pointer (raycastTarget), no content group above it lets the pointer through
//   (blocksRaycasts), the point is inside every mask above it and inside its own rectangle.
//   Non-interactable groups still catch the pointer; their widgets just do not respond.
// - down goes to the hit object or the first parent that handles it, then drags go to the
//   first one up the chain that handles drags, until release;
// - up goes to the object that took the down; a click follows when the pointer goes up over
//   the same click handler that was under it when it went down.

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastResult {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
    [[nodiscard]] GameObject* Object() const;
};

class EventSystem {
public:
    // Every graphic under the point, topmost first.
    [[nodiscard]] static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The topmost graphic under the point, or null.
    [[nodiscard]] static Graphic* Raycast(Vector2 screenPoint);
    // Whether the point is over an element that catches the pointer; gestures use it to ignore
    // touches meant for the UI.
    [[nodiscard]] static bool IsPointerOverUI(Vector2 screenPoint);
    // At the primary pointer's current position.
    [[nodiscard]] static bool IsPointerOverUI();

    // The object that took the current press (null when the pointer is up).
    [[nodiscard]] static GameObject* CurrentPressed();

    // Switched off, the system sends nothing (and forgets a press in progress).
    [[nodiscard]] static bool Enabled();
    static void SetEnabled(bool enabled);

    // One frame: called by the frame system registered by RegisterUiTypes.
    static void Process();
    // Forgets the pointer's state.
    static void Reset();
};

}  // namespace engine::ui
