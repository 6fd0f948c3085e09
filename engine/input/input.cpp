/*
 * Keeps one process-wide snapshot of mouse buttons, pointer position and touches, which the feed
 * functions change and the getters read. BeginFrame has to run before a frame's events are fed:
 * run after them, it would wipe the new button edges and turn a fresh Began into Stationary.
 * Button 0 combines the mouse with the first touch in the list, while the position comes from that
 * touch whenever there is one.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr int ButtonCount = 8;

struct ButtonState {
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
};

struct TouchState {
    Touch touch;
    // A touch that begins and ends within one frame keeps Began for that frame and reports its
    // end in the next one, so a reader sees both.
    bool endPending = false;
    // Means something only while endPending is set; it keeps Ended and Canceled apart until
    // BeginFrame applies it.
    TouchPhase pendingPhase = TouchPhase::Ended;
};

struct InputState {
    std::array<ButtonState, ButtonCount> buttons{};
    Vector2 mousePosition{0.0f};
    std::vector<TouchState> touches;
};

InputState& State() {
    static InputState state;
    return state;
}

bool ValidButton(int button) {
    return button >= 0 && button < ButtonCount;
}

// Only after ValidButton.
ButtonState& Button(int button) {
    return State().buttons[static_cast<size_t>(button)];
}

bool IsFinished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// The result points into the touches vector, so adding or erasing a touch invalidates it.
TouchState* FindTouch(int fingerId) {
    auto& touches = State().touches;
    auto found = std::find_if(touches.begin(), touches.end(),
                              [fingerId](const TouchState& t) { return t.touch.fingerId == fingerId; });
    return found == touches.end() ? nullptr : &*found;
}

// The first finger stands in for the left mouse button on a touch screen.
const Touch* PrimaryTouch() {
    // Touches keep the order they were added in, so when the first is erased the next finger
    // becomes primary.
    const auto& touches = State().touches;
    return touches.empty() ? nullptr : &touches.front().touch;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    if (!ValidButton(button)) {
        return false;
    }
    if (Button(button).wentDown) {
        return true;
    }
    const Touch* primary = button == 0 ? PrimaryTouch() : nullptr;
    return primary != nullptr && primary->phase == TouchPhase::Began;
}

bool Input::GetMouseButton(int button) {
    if (!ValidButton(button)) {
        return false;
    }
    if (Button(button).held) {
        return true;
    }
    const Touch* primary = button == 0 ? PrimaryTouch() : nullptr;
    return primary != nullptr && !IsFinished(primary->phase);
}

bool Input::GetMouseButtonUp(int button) {
    if (!ValidButton(button)) {
        return false;
    }
    if (Button(button).wentUp) {
        return true;
    }
    const Touch* primary = button == 0 ? PrimaryTouch() : nullptr;
    // A finished touch stays listed until the next BeginFrame, which makes this true for one
    // frame.
    return primary != nullptr && IsFinished(primary->phase);
}

Vector2 Input::MousePosition() {
    const Touch* primary = PrimaryTouch();
    return primary != nullptr ? primary->position : State().mousePosition;
}

int Input::TouchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    // The fallback has finger 0 and phase Began, like a real touch, so callers should check
    // TouchCount first.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        return Touch{};
    }
    return touches[static_cast<size_t>(index)].touch;
}

void Input::BeginFrame() {
    InputState& state = State();
    for (ButtonState& button : state.buttons) {
        button.wentDown = false;
        button.wentUp = false;
    }
    auto& touches = state.touches;
    bool allFinished = std::all_of(touches.begin(), touches.end(),
                                   [](const TouchState& t) { return IsFinished(t.touch.phase); });
    // all_of is also true for an empty list, and front() needs an element. This must precede the
    // erase, which discards the position.
    if (!touches.empty() && allFinished) {
        // Lifting the last finger leaves the pointer where it was.
        state.mousePosition = touches.front().touch.position;
    }
    // Erasing comes before pending ends are applied; the other way round, a quick tap's end would
    // vanish before a reader saw it.
    std::erase_if(touches, [](const TouchState& t) { return IsFinished(t.touch.phase); });
    for (TouchState& t : touches) {
        t.touch.deltaPosition = Vector2(0.0f);
        if (t.endPending) {
            t.touch.phase = t.pendingPhase;
            t.endPending = false;
        } else {
            t.touch.phase = TouchPhase::Stationary;
        }
    }
}

void Input::FeedPointerPosition(Vector2 position) {
    State().mousePosition = position;
}

void Input::FeedPointerButton(int button, bool down) {
    if (!ValidButton(button)) {
        return;
    }
    ButtonState& state = Button(button);
    // Only a change of state sets a flag, so repeated downs are ignored. A press and release
    // within one frame leave both flags set and held false.
    if (down && !state.held) {
        state.held = true;
        state.wentDown = true;
    } else if (!down && state.held) {
        state.held = false;
        state.wentUp = true;
    }
}

void Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
    TouchState* existing = FindTouch(fingerId);
    if (phase == TouchPhase::Began || (existing == nullptr && !IsFinished(phase))) {
        // A move of an unknown finger means its begin was lost: start it here.
        if (existing != nullptr && IsFinished(existing->touch.phase)) {
            // The finger came down again before BeginFrame removed its finished touch; the new one
            // joins at the back, behind other fingers.
            std::erase_if(State().touches,
                          [fingerId](const TouchState& t) { return t.touch.fingerId == fingerId; });
            existing = nullptr;
        }
        if (existing == nullptr) {
            State().touches.push_back(TouchState{});
            existing = &State().touches.back();
        }
        *existing = TouchState{};
        existing->touch = Touch{fingerId, position, Vector2(0.0f), TouchPhase::Began};
        return;
    }
    // Ends of unknown fingers and events after an end are dropped, so the touch keeps the position
    // where it was lifted.
    if (existing == nullptr || IsFinished(existing->touch.phase) || existing->endPending) {
        return;
    }
    Touch& touch = existing->touch;
    // Adds up over the frame's events: x going 10, 13, 18 gives 3 + 5 = 8. The old position is
    // needed here, so it is updated afterwards.
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    if (IsFinished(phase)) {
        if (touch.phase == TouchPhase::Began) {
            existing->endPending = true;
            existing->pendingPhase = phase;
        } else {
            touch.phase = phase;
        }
    } else if (touch.phase != TouchPhase::Began) {
        // Judged by the frame's total, so moves that cancel out count as Stationary.
        bool moved = touch.deltaPosition != Vector2(0.0f);
        touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
}

void Input::Reset() {
    // Held buttons are forgotten without a wentUp, and their later release is ignored.
    State() = InputState{};
}

}  // namespace engine
