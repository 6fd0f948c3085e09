#pragma once
// One frame of the engine, in this order:
//   1. BeforeFrame systems (input pump, scripted input)
//   2. clocks advance; then for every due fixed step: pending Starts, FixedUpdate, routines waiting
//      for the fixed step, FixedStep systems (the physics step and its trigger callbacks)
//   3. pending Starts, BeforeUpdate systems (UI events), Update, due delayed calls, routines
//      waiting for time or the next frame, AfterRoutines systems (the tween update)
//   4. LateUpdate, AfterLateUpdate systems (camera rig, audio)
//   5. Render systems
//   6. destruction of what was destroyed during the frame, a pending scene load, EndOfFrame systems
// Modules register their systems once at start-up; the scene's components need none of them.

#include <functional>
#include <string>

namespace engine {

enum class FramePhase { BeforeFrame, FixedStep, BeforeUpdate, AfterRoutines, AfterLateUpdate, Render, EndOfFrame };

class Frame {
public:
    // Systems of one phase run in ascending order, then in registration order.
    static void AddSystem(FramePhase phase, std::string name, std::function<void()> run, int order = 0);
    static void RemoveSystem(const std::string& name);
    [[nodiscard]] static bool HasSystem(const std::string& name);

    // Runs one frame that lasted realDelta seconds of real time.
    static void Run(float realDelta);

    // Forgets every system (tests).
    static void ClearSystems();
};

}  // namespace engine
