/*
 * Carries finished readings of taps, holds and swipes from the code that raises them to the
 * listeners. The values are fixed at construction and held in const members, so listeners that
 * share one event all read the same data. These classes neither compare positions nor measure
 * time: what the raiser passes in is what arrives, and ListFields names the same values for
 * display.
 */
#pragma once
// The gestures that TouchInputManager reports on the bus. Positions are screen pixels, y up;
// IsOverUI tells whether the gesture touched an element of the user interface.

#include <string_view>

#include "engine/core/math.h"
#include "game/core/event.h"
#include "game/core/events/swipe_direction.h"

class TapDetected final : public Cindrel::Event<TapDetected> {
public:
    static constexpr std::string_view TypeName = "TapDetected";
    TapDetected(engine::Vector2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}

    const engine::Vector2 Position;
    const bool IsOverUI;

    static void ListFields(const TapDetected& e, Cindrel::EventFields& fields) {
        fields.Add("Position", e.Position).Add("IsOverUI", e.IsOverUI);
    }
};

// Carries no duration, because the hold is still going on; the length comes with HoldEndDetected.
class HoldStartDetected final : public Cindrel::Event<HoldStartDetected> {
public:
    static constexpr std::string_view TypeName = "HoldStartDetected";
    HoldStartDetected(engine::Vector2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}

    const engine::Vector2 Position;
    const bool IsOverUI;

    static void ListFields(const HoldStartDetected& e, Cindrel::EventFields& fields) {
        fields.Add("Position", e.Position).Add("IsOverUI", e.IsOverUI);
    }
};

class HoldEndDetected final : public Cindrel::Event<HoldEndDetected> {
public:
    static constexpr std::string_view TypeName = "HoldEndDetected";
    // Keep the argument order: float and bool convert to each other silently, so passing
    // (position, true, 0.5f) would compile and give a Duration of 1 with IsOverUI true.
    HoldEndDetected(engine::Vector2 position, float duration, bool isOverUI)
        : Position(position), Duration(duration), IsOverUI(isOverUI) {}

    const engine::Vector2 Position;
    const float Duration;  // seconds of real time
    const bool IsOverUI;

    static void ListFields(const HoldEndDetected& e, Cindrel::EventFields& fields) {
        fields.Add("Position", e.Position).Add("Duration", e.Duration).Add("IsOverUI", e.IsOverUI);
    }
};

// Has no direction or end point; listeners that need either must wait for SwipeEndDetected.
class SwipeStartDetected final : public Cindrel::Event<SwipeStartDetected> {
public:
    static constexpr std::string_view TypeName = "SwipeStartDetected";
    SwipeStartDetected(engine::Vector2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}

    const engine::Vector2 Position;
    const bool IsOverUI;

    static void ListFields(const SwipeStartDetected& e, Cindrel::EventFields& fields) {
        fields.Add("Position", e.Position).Add("IsOverUI", e.IsOverUI);
    }
};

class SwipeEndDetected final : public Cindrel::Event<SwipeEndDetected> {
public:
    static constexpr std::string_view TypeName = "SwipeEndDetected";
    // Both positions have the same type, so swapping them compiles and reverses the swipe's path.
    // Direction is stored as given and not checked against the positions, so the caller has to
    // keep the three consistent.
    SwipeEndDetected(SwipeDirection direction, engine::Vector2 startPosition, engine::Vector2 endPosition,
                     bool isOverUI)
        : Direction(direction), StartPosition(startPosition), EndPosition(endPosition), IsOverUI(isOverUI) {}

    const SwipeDirection Direction;
    const engine::Vector2 StartPosition;
    const engine::Vector2 EndPosition;
    // Over the UI where the swipe started, or else where it was recognised.
    const bool IsOverUI;

    static void ListFields(const SwipeEndDetected& e, Cindrel::EventFields& fields) {
        // Fields are added in the order of the members; a new member has to be added here too, or
        // it will be missing from the listing.
        fields.Add("Direction", e.Direction)
            .Add("StartPosition", e.StartPosition)
            .Add("EndPosition", e.EndPosition)
            .Add("IsOverUI", e.IsOverUI);
    }
};
