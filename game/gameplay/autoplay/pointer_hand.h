#pragma once
// The bot's one finger on the screen: it holds and drags to steer, taps UI buttons and swipes up,
// one gesture at a time, by feeding the engine's pointer before each frame's components run.

#include <deque>

#include "engine/core/math.h"

namespace autoplay {

class PointerHand {
public:
    // Feeds this frame's pointer; call once per frame, after the gestures of the frame are asked.
    void Feed();
    // Lets go and forgets every gesture (a new scene, the bot stopping).
    void Reset();

    // A tap or a swipe still plays out; steering waits for it.
    [[nodiscard]] bool Busy() const { return !steps.empty(); }
    [[nodiscard]] bool Down() const { return down; }
    [[nodiscard]] engine::Vector2 Position() const { return position; }

    // Keeps the finger down at the point (pressing there first when it is up).
    void Hold(engine::Vector2 at);
    void Lift();
    // Up, down on the point, up again.
    void Tap(engine::Vector2 at);
    // Up, then a press that moves the given distance up over a few frames and lets go.
    void SwipeUp(engine::Vector2 from, float distance);

private:
    struct Step {
        engine::Vector2 at;
        bool down;
    };
    void Apply(engine::Vector2 at, bool pressed);

    std::deque<Step> steps;
    engine::Vector2 position{0.0f};
    bool down = false;
    bool holding = false;
    engine::Vector2 holdAt{0.0f};
};

}  // namespace autoplay
