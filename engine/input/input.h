#pragma once
// Pointer and touch state for one frame. The platform (SDL window) or a headless source feeds
// raw events between BeginFrame calls; components read the state during the frame.
//
// The primary pointer is the left mouse button, or the first finger on a touch screen.
// A touch that begins and ends within one frame reports Began in that frame and its end in the
// next, so that readers see both.
// Positions are in pixels with the origin at the bottom-left corner (y grows upwards).

#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Reading, during a frame.
    [[nodiscard]] static bool GetMouseButtonDown(int button);  // went down this frame
    [[nodiscard]] static bool GetMouseButton(int button);      // held now
    [[nodiscard]] static bool GetMouseButtonUp(int button);    // went up this frame
    [[nodiscard]] static Vector2 MousePosition();
    [[nodiscard]] static int TouchCount();
    [[nodiscard]] static Touch GetTouch(int index);

    // Feeding. BeginFrame starts a new frame: the went-down and went-up flags and the finished
    // touches of the previous frame are cleared, touches that did not move become Stationary.
    static void BeginFrame();
    static void FeedPointerPosition(Vector2 position);
    static void FeedPointerButton(int button, bool down);
    static void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
    // Forget everything (scene fixtures, focus loss).
    static void Reset();
};

}  // namespace engine
