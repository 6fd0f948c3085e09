#pragma once
// Game and real clocks. The main loop advances them once per frame; inside a fixed step the
// delta reads as the fixed step, as components expect.

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled game time, and the time of the current frame or fixed step.
    [[nodiscard]] static float DeltaTime();
    [[nodiscard]] static float GameTime();
    [[nodiscard]] static double GameTimeAsDouble();
    [[nodiscard]] static float UnscaledDeltaTime();
    [[nodiscard]] static float RealTime();
    [[nodiscard]] static double RealTimeAsDouble();
    [[nodiscard]] static float FixedDeltaTime() { return FixedStep; }
    [[nodiscard]] static float TimeScale();
    static void SetTimeScale(float scale);
    [[nodiscard]] static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    [[nodiscard]] static int64_t FrameCount();
    [[nodiscard]] static int64_t FixedStepCount();
    [[nodiscard]] static bool InFixedStep();

    static constexpr float FixedStep = 0.02f;

    // Driven by the main loop.
    // Starts a frame of the given real duration; returns how many fixed steps are due.
    static int BeginFrame(float realDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
};

}  // namespace engine
