/*
 * Turns the bot's gestures into pointer input. Gestures are queued as steps, and Feed plays one
 * per call, turning to the held point or a release only when the queue is empty. Apply compares
 * each step with the last position and button state, so the engine hears only changes.
 */
#include "game/gameplay/autoplay/pointer_hand.h"

#include "engine/input/input.h"

namespace autoplay {

// The position goes first, so a press lands at the new point, not the old one.
void PointerHand::Apply(engine::Vector2 at, bool pressed) {
    if (at != position) {
        engine::Input::FeedPointerPosition(at);
        position = at;
    }
    if (pressed != down) {
        engine::Input::FeedPointerButton(0, pressed);
        down = pressed;
    }
}

void PointerHand::Feed() {
    if (!steps.empty()) {
        const Step step = steps.front();
        steps.pop_front();
        Apply(step.at, step.down);
        return;
    }
    if (holding) {
        Apply(holdAt, true);
    } else if (down) {
        Apply(position, false);
    }
}

// The release skips the queue, which may never be fed again.
void PointerHand::Reset() {
    steps.clear();
    holding = false;
    if (down) {
        engine::Input::FeedPointerButton(0, false);
        down = false;
    }
}

void PointerHand::Hold(engine::Vector2 at) {
    holding = true;
    holdAt = at;
}

void PointerHand::Lift() {
    holding = false;
}

void PointerHand::Tap(engine::Vector2 at) {
    holding = false;
    if (down) {
        steps.push_back({position, false});
    }
    steps.push_back({at, true});
    steps.push_back({at, false});
}

void PointerHand::SwipeUp(engine::Vector2 from, float distance) {
    holding = false;
    if (down) {
        steps.push_back({position, false});
    }
    // With distance 100 the finger passes 25, 50, 75 and 100 before the release.
    constexpr int Moves = 4;
    steps.push_back({from, true});
    for (int i = 1; i <= Moves; ++i) {
        steps.push_back({from + engine::Vector2(0.0f, distance * static_cast<float>(i) / Moves), true});
    }
    steps.push_back({from + engine::Vector2(0.0f, distance), false});
}

}  // namespace autoplay
