#pragma once
// A headless input source: a timeline of pointer actions by frame index that feeds Input as the
// frames come. The main loop calls Advance right after Input::BeginFrame, before components run,
// so the actions of frame N are what the components read during frame N.

#include <cstdint>
#include <map>
#include <unordered_map>

#include "engine/core/math.h"

namespace engine {

class ScriptedInput {
public:
    // Mouse actions name a mouse button, touch actions a finger.
    enum class Pointer { Mouse, Touch };

    explicit ScriptedInput(Pointer source = Pointer::Mouse) : pointer(source) {}

    // Actions due in the same frame run in the order in which they were added.
    ScriptedInput& Press(std::int64_t frame, Vector2 position, int id = 0);
    ScriptedInput& MoveTo(std::int64_t frame, Vector2 position, int id = 0);
    ScriptedInput& Release(std::int64_t frame, int id = 0);
    // Press on the frame and release on the next one, at the same point.
    ScriptedInput& Tap(std::int64_t frame, Vector2 position, int id = 0);
    // Press at from on the frame, move in even steps over the next `frames` frames (the last one
    // reaches to) and release on the frame after that.
    ScriptedInput& Drag(std::int64_t frame, Vector2 from, Vector2 to, int frames, int id = 0);

    // Feeds every action due up to and including the frame (late calls catch up in order).
    void Advance(std::int64_t frame);
    [[nodiscard]] bool Finished() const { return actions.empty(); }
    // The frame of the last action ever added, or -1.
    [[nodiscard]] std::int64_t LastFrame() const { return lastFrame; }
    void Clear();

private:
    enum class Kind { Press, Move, Release };
    struct Action {
        Kind kind;
        Vector2 position;
        int id;
    };

    ScriptedInput& Add(std::int64_t frame, Action action);
    void Feed(const Action& action);

    Pointer pointer;
    std::multimap<std::int64_t, Action> actions;
    std::unordered_map<int, Vector2> lastPositions;
    std::int64_t lastFrame = -1;
};

}  // namespace engine
