#pragma once
// The general gesture detector: reports taps, holds and swipes of the primary pointer on the bus.
// One press yields, in its own frame, TapDetected, HoldStartDetected and SwipeStartDetected in
// this order; later one HoldEndDetected and at most one SwipeEndDetected, the latter while the
// finger is still down, as soon as it has moved far enough.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/core/events/swipe_direction.h"

class TouchInputManager : public engine::Component {
    ENGINE_COMPONENT(TouchInputManager)
public:
    // A swipe is a move longer than this fraction of the screen width.
    static constexpr float SwipeDistancePercentage = 0.1f;

    void Update() override;

    // Whether a user-interface ray cast at the point hits at least one element.
    [[nodiscard]] static bool IsOverUI(engine::Vector2 screenPosition);
    // Horizontal when |dx| > |dy|, vertical otherwise (ties included).
    [[nodiscard]] static SwipeDirection DirectionOf(engine::Vector2 start, engine::Vector2 end);

private:
    void CheckTap(bool pressed, engine::Vector2 position);
    void CheckHold(bool pressed, bool released, engine::Vector2 position);
    void CheckSwipe(bool pressed, bool released, engine::Vector2 position);

    bool isHolding = false;
    float holdDuration = 0.0f;
    bool isSwiping = false;
    engine::Vector2 swipeStartPosition{0.0f};
};
