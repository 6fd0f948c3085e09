#pragma once
// The swipe detector that gameplay reads: a swipe of the first finger longer than 100 pixels sets
// one of four one-frame flags, and an upward one raises the hub's SwipeUp, after which no swipe
// is recognised for timeToSwipe seconds of game time. A press always sets the one-frame tap.

#include "engine/core/math.h"
#include "engine/scene/component.h"

class SwipeController : public engine::Component {
    ENGINE_COMPONENT(SwipeController)
public:
    // True only during the frame in which the gesture was recognised.
    static inline bool tap = false;
    static inline bool swipeLeft = false;
    static inline bool swipeRight = false;
    static inline bool swipeUp = false;
    static inline bool swipeDown = false;
    // Where the current press began, and how far the pointer is from there (pixels).
    static inline engine::Vector2 startTouch{0.0f};
    static inline engine::Vector2 swipeDelta{0.0f};

    // Swipes longer than this many pixels are recognised.
    static constexpr float SwipeDistance = 100.0f;

    bool canSwipe = true;
    // The cool-down after an upward swipe, in seconds of game time.
    float timeToSwipe = 3.0f;

    void Update() override;

    // Clears the class-wide flags and vectors (tests).
    static void ResetForTests();

private:
    void Reset();

    bool isDraging = false;
    float startTime = 0.0f;
};
