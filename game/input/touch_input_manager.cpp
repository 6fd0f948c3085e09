/*
 * Samples the primary pointer once per frame and passes the same values to three independent
 * checks, which raise their events on the bus. Hold and swipe each keep their own state between
 * frames, so a finished swipe does not end the hold. The order of the calls in Update is the order
 * in which listeners get the events of a press.
 */
#include "game/input/touch_input_manager.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/reflection.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "game/core/events/gesture_events.h"

void TouchInputManager::Update() {
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    const bool released = engine::Input::GetMouseButtonUp(0);
    const engine::Vector2 position = engine::Input::MousePosition();
    CheckTap(pressed, position);
    CheckHold(pressed, released, position);
    CheckSwipe(pressed, released, position);
}

bool TouchInputManager::IsOverUI(engine::Vector2 screenPosition) {
    return engine::ui::EventSystem::IsPointerOverUI(screenPosition);
}

SwipeDirection TouchInputManager::DirectionOf(engine::Vector2 start, engine::Vector2 end) {
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    if (std::abs(dx) > std::abs(dy)) {
        return dx > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
    }
    // A move of (30, -30) is a tie and gives Down, and so does no move at all.
    return dy > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
}

void TouchInputManager::CheckTap(bool pressed, engine::Vector2 position) {
    if (pressed) {
        TapDetected::Raise(position, IsOverUI(position));
    }
}

void TouchInputManager::CheckHold(bool pressed, bool released, engine::Vector2 position) {
    if (!isHolding) {
        if (pressed) {
            HoldStartDetected::Raise(position, IsOverUI(position));
            isHolding = true;
            holdDuration = 0.0f;
        }
        // The frame of the press adds no time. Three later frames of 0.02 s, the last with the
        // release, give a hold of 0.06 s.
        return;
    }
    // Real time: a slowed-down game does not stretch a hold.
    holdDuration += engine::Time::UnscaledDeltaTime();
    if (released) {
        HoldEndDetected::Raise(position, holdDuration, IsOverUI(position));
        isHolding = false;
    }
}

void TouchInputManager::CheckSwipe(bool pressed, bool released, engine::Vector2 position) {
    if (!isSwiping) {
        if (pressed) {
            SwipeStartDetected::Raise(position, IsOverUI(position));
            isSwiping = true;
            swipeStartPosition = position;
        }
        return;
    }
    const float width = static_cast<float>(engine::Screen::Width());
    const float distance = glm::length(position - swipeStartPosition);
    // On a screen 1080 pixels wide the move must exceed 108 pixels, vertical moves included. The
    // width check prevents a division by zero.
    if (width > 0.0f && distance / width > SwipeDistancePercentage) {
        // A swipe that touches the interface at either end is marked as over it.
        const bool overUI = IsOverUI(swipeStartPosition) || IsOverUI(position);
        SwipeEndDetected::Raise(DirectionOf(swipeStartPosition, position), swipeStartPosition, position,
                                overUI);
        isSwiping = false;
    }
    // Checked after the distance, so a move that gets far enough in the frame of the release still
    // counts.
    if (released) {
        isSwiping = false;
    }
}

void TouchInputManager::Reflect(engine::TypeBuilder<TouchInputManager>& type) {
    (void)type;
}
