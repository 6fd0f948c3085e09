/*
 * Plays a timeline of presses, moves and releases into Input. The builder calls break taps and
 * drags into single actions kept by frame in a multimap; Advance feeds those that are due and then
 * erases them. Feed turns each one into mouse or touch events, and remembers the last position per
 * id because a release carries none of its own.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

#include "engine/input/input.h"

namespace engine {

ScriptedInput& ScriptedInput::Press(std::int64_t frame, Vector2 position, int id) {
    return Add(frame, {Kind::Press, position, id});
}

ScriptedInput& ScriptedInput::MoveTo(std::int64_t frame, Vector2 position, int id) {
    return Add(frame, {Kind::Move, position, id});
}

ScriptedInput& ScriptedInput::Release(std::int64_t frame, int id) {
    return Add(frame, {Kind::Release, Vector2(0.0f), id});
}

ScriptedInput& ScriptedInput::Tap(std::int64_t frame, Vector2 position, int id) {
    Press(frame, position, id);
    return Release(frame + 1, id);
}

ScriptedInput& ScriptedInput::Drag(std::int64_t frame, Vector2 from, Vector2 to, int frames, int id) {
    // At least one move is needed, which also keeps the division below from dividing by zero.
    frames = std::max(frames, 1);
    Press(frame, from, id);
    for (int step = 1; step <= frames; ++step) {
        float t = static_cast<float>(step) / static_cast<float>(frames);
        // A drag at frame 10 from x = 0 to 100 over 4 frames presses at 10, moves to 25, 50, 75
        // and 100 on frames 11 to 14, and releases at 15. The last step uses the end point itself,
        // free of rounding.
        MoveTo(frame + step, step == frames ? to : from + (to - from) * t, id);
    }
    return Release(frame + frames + 1, id);
}

void ScriptedInput::Advance(std::int64_t frame) {
    auto end = actions.upper_bound(frame);
    for (auto it = actions.begin(); it != end; ++it) {
        Feed(it->second);
    }
    // Erasing what was fed keeps a second call for the same frame from replaying it.
    actions.erase(actions.begin(), end);
}

void ScriptedInput::Clear() {
    actions.clear();
    lastPositions.clear();
    lastFrame = -1;
}

ScriptedInput& ScriptedInput::Add(std::int64_t frame, Action action) {
    actions.emplace(frame, action);
    // Actions may be added out of frame order, so this keeps the highest frame.
    lastFrame = std::max(lastFrame, frame);
    return *this;
}

void ScriptedInput::Feed(const Action& action) {
    if (action.kind != Kind::Release) {
        lastPositions[action.id] = action.position;
    }
    // A touch release ends where its finger last was, so it adds no movement.
    Vector2 position = lastPositions[action.id];
    if (pointer == Pointer::Mouse) {
        if (action.kind == Kind::Release) {
            Input::FeedPointerButton(action.id, false);
            return;
        }
        Input::FeedPointerPosition(position);
        if (action.kind == Kind::Press) {
            Input::FeedPointerButton(action.id, true);
        }
        return;
    }
    switch (action.kind) {
        case Kind::Press:
            Input::FeedTouch(action.id, TouchPhase::Began, position);
            break;
        case Kind::Move:
            Input::FeedTouch(action.id, TouchPhase::Moved, position);
            break;
        case Kind::Release:
            Input::FeedTouch(action.id, TouchPhase::Ended, position);
            break;
    }
}

}  // namespace engine
