/*
 * Keeps game, real and fixed-step time in one process-wide state. Each frame starts with
 * BeginFrame, which advances the clocks and returns how many fixed steps are due; the caller then
 * wraps each step in BeginFixedStep and EndFixedStep. Between those two calls, DeltaTime and the
 * game time getters give the fixed-step values, so the same code works in both phases.
 */
#include "engine/time/time.h"

#include <algorithm>

namespace engine {
namespace {

struct Clocks {
    double gameTime = 0.0;
    double realTime = 0.0;
    double fixedTime = 0.0;  // game time reached by the fixed steps
    float deltaTime = 0.0f;
    float unscaledDelta = 0.0f;
    float timeScale = 1.0f;
    float maximumDelta = 1.0f / 3.0f;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;
    double frameGameTime = 0.0;
};

Clocks& C() {
    static Clocks clocks;
    return clocks;
}

}  // namespace

float Time::DeltaTime() { return C().inFixedStep ? FixedStep : C().deltaTime; }
float Time::GameTime() { return static_cast<float>(GameTimeAsDouble()); }
double Time::GameTimeAsDouble() { return C().inFixedStep ? C().fixedTime : C().gameTime; }
float Time::UnscaledDeltaTime() { return C().unscaledDelta; }
float Time::RealTime() { return static_cast<float>(C().realTime); }
double Time::RealTimeAsDouble() { return C().realTime; }
float Time::TimeScale() { return C().timeScale; }
// At 0 game time stands still and no further fixed steps come due, while real time and the frame
// count go on.
void Time::SetTimeScale(float scale) { C().timeScale = std::max(0.0f, scale); }
float Time::MaximumDeltaTime() { return C().maximumDelta; }
// The cap is at least one fixed step, so at normal speed a capped frame can still make a step due.
void Time::SetMaximumDeltaTime(float seconds) { C().maximumDelta = std::max(FixedStep, seconds); }
int64_t Time::FrameCount() { return C().frameCount; }
int64_t Time::FixedStepCount() { return C().fixedStepCount; }
bool Time::InFixedStep() { return C().inFixedStep; }

int Time::BeginFrame(float realDelta) {
    Clocks& c = C();
    realDelta = std::max(0.0f, realDelta);
    c.unscaledDelta = realDelta;
    c.realTime += realDelta;
    // The cap applies before the scale, and only to game time. A 0.5-second frame with the default
    // cap adds 0.5 to real time but about 0.333 to game time, or 0.667 at scale 2.
    c.deltaTime = std::min(realDelta, c.maximumDelta) * c.timeScale;
    c.gameTime += c.deltaTime;
    ++c.frameCount;
    // Fixed steps catch up with game time; a tiny tolerance keeps 0.02-second frames at one step each.
    int due = 0;
    // Only counts; fixedTime moves in BeginFixedStep, so steps that are not run come due again
    // next frame. From zero, with a step of 0.02, a game time of 0.333 gives 16 steps, and the
    // rest carries over.
    while (c.fixedTime + (due + 1) * static_cast<double>(FixedStep) <= c.gameTime + 1e-9) {
        ++due;
    }
    return due;
}

void Time::BeginFixedStep() {
    Clocks& c = C();
    c.fixedTime += FixedStep;
    c.inFixedStep = true;
    // Raised at the start, so code inside the step already sees its number; routines compare
    // against it.
    ++c.fixedStepCount;
}

void Time::EndFixedStep() { C().inFixedStep = false; }

void Time::Reset() { C() = Clocks{}; }

}  // namespace engine
