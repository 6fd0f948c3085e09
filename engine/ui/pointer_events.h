#pragma once
// Pointer events that the event system sends to UI components. A component receives an event by
// implementing the handler interface; the event goes to the first object, from the one hit up
// through its parents, that has an active component implementing it.
//   Down:  the pointer went down on the element.
//   Up:    the pointer that went down on the element went up (anywhere).
//   Click: down and up on the same element.
//   Drag:  the pointer that went down on the element moved (also in the frame it went up); it
//          stays with that element until release, wherever the pointer goes.

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
    Vector2 position{0.0f};                 // screen pixels, y up
    Vector2 delta{0.0f};                    // since the previous frame
    Vector2 pressPosition{0.0f};            // where the pointer went down
    Ref<GameObject> pointerPress;           // the object that received the down (or the click handler)
    Ref<GameObject> pointerCurrentRaycast;  // the object under the pointer now
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
