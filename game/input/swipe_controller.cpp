/*
 * Follows one press of the mouse or first finger and turns its distance from the start into a
 * direction flag. Each Update first ends a finished cool-down, clears last frame's flags, reads
 * press and release, and then measures the drag. The results are static, so readers need no
 * reference to the component.
 */
#include "game/input/swipe_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/reflection.h"
#include "engine/time/time.h"
#include "game/flow/events.h"

void SwipeController::Update() {
    // startTime is the game time of the last upward swipe, so a paused game clock also holds the
    // cool-down.
    if (!canSwipe && engine::Time::GameTime() - startTime > timeToSwipe) {
        engine::Log::Info("CanSwipe");
        canSwipe = true;
    }

    tap = swipeLeft = swipeRight = swipeUp = swipeDown = false;

    if (engine::Input::GetMouseButtonDown(0)) {
        tap = true;
        isDraging = true;
        startTouch = engine::Input::MousePosition();
    } else if (engine::Input::GetMouseButtonUp(0)) {
        Reset();
    }

    const bool touching = engine::Input::TouchCount() > 0;
    // Touch is read after the mouse, so if both report a press in one frame, the touch position
    // becomes the start.
    if (touching) {
        const engine::Touch first = engine::Input::GetTouch(0);
        if (first.phase == engine::TouchPhase::Began) {
            tap = true;
            isDraging = true;
            startTouch = first.position;
        } else if (first.phase == engine::TouchPhase::Ended || first.phase == engine::TouchPhase::Canceled) {
            Reset();
        }
    }

    swipeDelta = engine::Vector2(0.0f);
    if (isDraging) {
        if (touching) {
            swipeDelta = engine::Input::GetTouch(0).position - startTouch;
        } else if (engine::Input::GetMouseButton(0)) {
            swipeDelta = engine::Input::MousePosition() - startTouch;
        }
    }

    if (glm::length(swipeDelta) > SwipeDistance && canSwipe) {
        const float x = swipeDelta.x;
        const float y = swipeDelta.y;
        // A delta of (-120, 40) is about 126 pixels long and goes left; (80, 80) is about 113 long
        // and, as a tie, counts as vertical and goes up.
        if (std::abs(x) > std::abs(y)) {
            (x < 0.0f ? swipeLeft : swipeRight) = true;
        } else if (y < 0.0f) {
            swipeDown = true;
        } else {
            swipeUp = true;
            if (Events* hub = Events::Instance()) {
                hub->SwipeUp();
            }
            canSwipe = false;
            startTime = engine::Time::GameTime();
        }
        // Ending the drag here gives one swipe per press. It also zeroes swipeDelta, so readers
        // see the flag but not the distance.
        Reset();
    }
}

void SwipeController::Reset() {
    swipeDelta = engine::Vector2(0.0f);
    startTouch = engine::Vector2(0.0f);
    isDraging = false;
}

void SwipeController::ResetForTests() {
    tap = swipeLeft = swipeRight = swipeUp = swipeDown = false;
    startTouch = swipeDelta = engine::Vector2(0.0f);
}

void SwipeController::Reflect(engine::TypeBuilder<SwipeController>& type) {
    type.Field("canSwipe", &SwipeController::canSwipe).Field("timeToSwipe", &SwipeController::timeToSwipe);
}
