/*
 * Bends the global time scale for a moment after a failure. Awake brings the four tunable fields
 * into range before it subscribes, so the curve in ScaleAt can rely on them. A LevelFailed event
 * starts SlowDown, which adds up unscaled frame time and writes the curve's value each frame. The
 * handle in running tells whether the time scale is currently this component's to restore, and
 * both a new level and the component's destruction go through Stop.
 */
#include "game/gameplay/feel/fail_slow_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/reflection.h"
#include "engine/time/time.h"
#include "engine/tween/ease.h"
#include "game/flow/events.h"
#include "game/flow/require_hub.h"

void FailSlowMotion::Reflect(engine::TypeBuilder<FailSlowMotion>& type) {
    type.Field("slowScale", &FailSlowMotion::slowScale)
        .Field("easeIn", &FailSlowMotion::easeIn)
        .Field("hold", &FailSlowMotion::hold)
        .Field("easeOut", &FailSlowMotion::easeOut);
}

namespace {

// A slow motion that stopped time, or never ended, would hold the level's end back for ever.
float Checked(float value, float low, float high, const char* field, const engine::Component& owner) {
    if (std::isfinite(value) && value >= low && value <= high) {
        return value;
    }
    // Infinities and NaN take the upper limit, as clamping NaN would give NaN back. A slowScale of
    // 0.01 becomes 0.05, and a NaN one becomes 1, which means no slowing.
    const float kept = std::isfinite(value) ? std::clamp(value, low, high) : high;
    engine::Log::Warning("FailSlowMotion on '" + owner.GetGameObject().Path() + "': " + field + " " +
                         std::to_string(value) + " is outside " + std::to_string(low) + ".." +
                         std::to_string(high) + "; using " + std::to_string(kept) + ".");
    return kept;
}

}  // namespace

void FailSlowMotion::Awake() {
    slowScale = Checked(slowScale, 0.05f, 1.0f, "slowScale", *this);
    easeIn = Checked(easeIn, 0.0f, 2.0f, "easeIn", *this);
    hold = Checked(hold, 0.0f, 3.0f, "hold", *this);
    easeOut = Checked(easeOut, 0.0f, 2.0f, "easeOut", *this);
    Events& hub = RequireHub("FailSlowMotion");
    Keep(hub.LevelFailed.Subscribe<&FailSlowMotion::OnLevelFailed>(this));
    Keep(hub.LevelSpawned.Subscribe<&FailSlowMotion::OnLevelSpawned>(this));
}

bool FailSlowMotion::Running() const {
    return engine::Routines::IsRunning(running);
}

float FailSlowMotion::ScaleAt(float seconds, float from) const {
    // A phase of length 0 fails its own test, so the division by it is never reached. With the
    // default fields and from at 1, 0.075 s is halfway in: OutQuad gives 0.75 and the scale is
    // 0.4375. At 0.875 s, halfway out, InQuad gives 0.25 and the scale is 0.4375 again.
    if (seconds < easeIn) {
        const float t = engine::EvaluateEase(engine::Ease::OutQuad, seconds / easeIn);
        return from + (slowScale - from) * t;
    }
    seconds -= easeIn;
    if (seconds < hold) {
        return slowScale;
    }
    seconds -= hold;
    if (seconds < easeOut) {
        const float t = engine::EvaluateEase(engine::Ease::InQuad, seconds / easeOut);
        return slowScale + (1.0f - slowScale) * t;
    }
    return 1.0f;
}

// A crowd emptying raises the failure once per man; the first one slows the game.
void FailSlowMotion::OnLevelFailed() {
    if (Running()) {
        return;
    }
    running = StartCoroutine(SlowDown());
}

void FailSlowMotion::OnLevelSpawned(CustomLevel* level) {
    (void)level;
    Stop();
}

void FailSlowMotion::OnDestroy() {
    Stop();
}

void FailSlowMotion::Stop() {
    // The scale is reset only while the slow motion runs, so a time scale set by other code is
    // left alone.
    if (Running()) {
        StopCoroutine(running);
        engine::Time::SetTimeScale(1.0f);
    }
    running = {};
}

engine::Routine FailSlowMotion::SlowDown() {
    const float from = engine::Time::TimeScale();
    const float total = easeIn + hold + easeOut;
    float elapsed = 0.0f;
    engine::Time::SetTimeScale(ScaleAt(0.0f, from));
    while (elapsed < total) {
        co_await engine::NextFrame();
        // Scaled delta time would shrink with the very scale set here and stretch the effect.
        elapsed += engine::Time::UnscaledDeltaTime();
        engine::Time::SetTimeScale(ScaleAt(elapsed, from));
    }
    // Sets exactly 1, even if rounding in ScaleAt's subtractions left the last value just short of
    // it.
    engine::Time::SetTimeScale(1.0f);
}
