/*
 * Checks single tweens: when they read their start, how they interpolate, loop, pause and end, and
 * which callbacks run on the way. Tests build a tween over a local value, move time by hand
 * through Step and compare the value, the recorded events and the manager's active count. Building
 * a tween writes nothing; its first update reads the start, or Complete does if it comes sooner.
 * Several tests pin down how a tween ends, since completion, a kill, a dead target, KillAll and a
 * throwing setter differ in the callbacks they run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "tests/engine/tween/tween_fixture.h"

namespace tween_test {
namespace {

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Quaternion;
using engine::TweenHandle;
using engine::TweenManager;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Works like the fixture's Linear for any value type, but sets no ease, so the default applies.
// The lambdas keep a pointer to value, which must stay alive while the tween is updated.
template <class T>
TweenHandle Into(T& value, const T& end, float duration) {
    T* v = &value;
    return Tweens::To([v] { return *v; }, [v](const T& x) { *v = x; }, end, duration);
}

TEST_F(TweenTest, ReadsTheStartValueOnItsFirstUpdateNotWhenBuilt) {
    float value = 0.0f;
    int writes = 0;
    Tweens::To([&] { return value; },
               [&](float x) {
                   value = x;
                   ++writes;
               },
               10.0f, 1.0f)
        .SetEase(Ease::Linear);
    EXPECT_EQ(writes, 0);
    value = 4.0f;  // changed after building: this is where the tween starts
    Step(0.5f);
    // Halfway from 4 to 10 is 7. A start read at build time would give 5.
    EXPECT_FLOAT_EQ(value, 7.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, UsesOutQuadUnlessToldOtherwise) {
    float value = 0.0f;
    Into(value, 1.0f, 1.0f);
    Step(0.5f);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75, where a linear tween would give 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, InterpolatesEveryValueType) {
    int count = 0;
    Vector2 v2(0.0f);
    Vector3 v3(0.0f);
    Vector4 v4(0.0f);
    Color color(0.0f, 0.0f, 0.0f, 0.0f);
    Quaternion rotation = engine::math::Identity();
    Into(count, 10, 1.0f).SetEase(Ease::Linear);
    Into(v2, Vector2(2.0f, -4.0f), 1.0f).SetEase(Ease::Linear);
    Into(v3, Vector3(2.0f, 4.0f, -6.0f), 1.0f).SetEase(Ease::Linear);
    Into(v4, Vector4(1.0f, 2.0f, 3.0f, 4.0f), 1.0f).SetEase(Ease::Linear);
    Into(color, Color(1.0f, 0.5f, 0.0f, 1.0f), 1.0f).SetEase(Ease::Linear);
    // A quarter of this 90 degree turn is the 22.5 degrees expected below. Rotations are compared
    // by the absolute dot product, since a quaternion and its negative are the same rotation.
    Into(rotation, engine::math::Euler(0.0f, 90.0f, 0.0f), 1.0f).SetEase(Ease::Linear);

    Step(0.25f);
    EXPECT_EQ(count, 2);  // 2.5 rounds to even
    EXPECT_FLOAT_EQ(v2.y, -1.0f);
    EXPECT_FLOAT_EQ(v3.z, -1.5f);
    EXPECT_FLOAT_EQ(v4.w, 1.0f);
    EXPECT_FLOAT_EQ(color.g, 0.125f);
    EXPECT_NEAR(std::abs(glm::dot(rotation, engine::math::Euler(0.0f, 22.5f, 0.0f))), 1.0f, 1e-5f);

    Step(0.5f);
    EXPECT_EQ(count, 8);  // 7.5 rounds to even
    Step(0.25f);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(color, Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_NEAR(std::abs(glm::dot(rotation, engine::math::Euler(0.0f, 90.0f, 0.0f))), 1.0f, 1e-6f);
}

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
    Quaternion rotation = engine::math::Euler(0.0f, 170.0f, 0.0f);
    // The angles lie 20 degrees apart one way and 340 the other, so half of the short way is 180.
    Into(rotation, engine::math::Euler(0.0f, -170.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    // Through 180, not back through 0.
    EXPECT_NEAR(std::abs(glm::dot(rotation, engine::math::Euler(0.0f, 180.0f, 0.0f))), 1.0f, 1e-5f);
}

TEST_F(TweenTest, FromToStartsFromTheGivenValueOnTheNextUpdate) {
    int shown = -1;
    // There is no getter here: the start is given as 100, and a tenth of the way to 200 shows 110.
    // Until the update the setter is not called, so shown stays at -1.
    Tweens::FromTo([&](int v) { shown = v; }, 100, 200, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(shown, -1);
    Step(0.1f);
    EXPECT_EQ(shown, 110);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    float value = 2.0f;
    // The end becomes 2 + 3 = 5, where an absolute end would be 3.
    Into(value, 3.0f, 1.0f).SetRelative();
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueUntilItEnds) {
    float value = 0.0f;
    Linear(value, 10.0f, 1.0f).SetDelay(0.5f).OnStart(Note("start"));
    Step(0.25f);
    EXPECT_TRUE(events.empty());
    value = 2.0f;  // still waiting: the tween starts from here
    Step(0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    // The tween runs from 2 to 10, so a quarter of its length adds 2. The frame that ends the
    // delay spends its remaining time on the tween.
    EXPECT_FLOAT_EQ(value, 4.0f);  // 0.25 s past the delay
}

TEST_F(TweenTest, CallbacksRunInLifecycleOrder) {
    float value = 0.0f;
    TweenHandle tween = Linear(value, 1.0f, 0.5f)
                            .OnStart(Note("start"))
                            .OnUpdate(Note("update"))
                            .OnComplete(Note("complete"))
                            .OnKill(Note("kill"));
    Step(0.25f);
    Step(0.25f);
    // The tween ended on the second step, so this third one must add no event.
    Step(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "update", "complete", "kill"}));
    EXPECT_FALSE(tween);
}

TEST_F(TweenTest, LoopsPlayEachPassByType) {
    struct Case {
        LoopType type;
        int loops;
        float at;
        float expected;
    };
    // A finished Restart loop holds 1 and does not wrap to 0. Yoyo ends at 1 after an odd number
    // of passes and at 0 after an even one, while Incremental goes on from where the last pass
    // ended. A count of -1 never ends: at 7.25 the eighth Yoyo pass is going back, which gives
    // 0.75.
    const Case cases[] = {
        {LoopType::Restart, 3, 1.25f, 0.25f},   {LoopType::Restart, 3, 3.0f, 1.0f},
        {LoopType::Yoyo, 3, 1.25f, 0.75f},      {LoopType::Yoyo, 3, 3.0f, 1.0f},
        {LoopType::Yoyo, 2, 2.0f, 0.0f},        {LoopType::Incremental, 3, 1.25f, 1.25f},
        {LoopType::Incremental, 3, 3.0f, 3.0f}, {LoopType::Restart, -1, 7.5f, 0.5f},
        {LoopType::Yoyo, -1, 7.25f, 0.75f},
    };
    for (const Case& c : cases) {
        // A case that stops early leaves its tween alive with a pointer to the last round's value,
        // which is gone by now. Killing it keeps it from writing there and from being counted
        // below.
        TweenManager::KillAll();
        float value = 0.0f;
        int completions = 0;
        Linear(value, 1.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        // The times are multiples of 0.25, which floats hold exactly, so the cast loses no step.
        const int steps = static_cast<int>(c.at / 0.25f);
        Steps(steps, 0.25f);
        EXPECT_NEAR(value, c.expected, 1e-5f)
            << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at;
        // The test for a positive count keeps the endless cases from being taken as ended.
        const bool ended = c.loops > 0 && c.at >= static_cast<float>(c.loops);
        EXPECT_EQ(completions, ended ? 1 : 0);
        EXPECT_EQ(TweenManager::ActiveCount(), ended ? 0 : 1);
    }
}

TEST_F(TweenTest, OneLongFrameCrossesSeveralLoopPasses) {
    float value = 0.0f;
    Linear(value, 1.0f, 1.0f).SetLoops(4, LoopType::Yoyo);
    // Two passes end at 2.0, so this lands halfway through the third, which runs forward. The next
    // step goes far past the end, and the fourth pass, going back, leaves 0.
    Step(2.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Step(10.0f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentPass) {
    float value = 0.0f;
    TweenHandle tween = Linear(value, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete(Note("complete"));
    Step(1.5f);  // second pass, going back
    // An endless tween has no last pass to jump to, so Complete uses the end of the current one,
    // which is 0 because that pass runs backwards.
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_FALSE(tween);
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    float killed = 0.0f;
    float completed = 0.0f;
    TweenHandle a = Linear(killed, 1.0f, 1.0f).OnComplete(Note("a complete")).OnKill(Note("a kill"));
    TweenHandle b = Linear(completed, 1.0f, 1.0f).OnComplete(Note("b complete")).OnKill(Note("b kill"));
    Step(0.25f);
    a.Kill();
    // Kill(true) completes first, so b gets its end value and OnComplete before OnKill, while the
    // plain Kill runs OnKill alone and leaves the value at 0.25.
    b.Kill(true);
    EXPECT_EQ(events, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
    Step(1.0f);
    EXPECT_FLOAT_EQ(killed, 0.25f);
    EXPECT_FLOAT_EQ(completed, 1.0f);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(TweenTest, CompletingBeforeTheFirstUpdateStillReadsTheStart) {
    float value = 3.0f;
    TweenHandle tween =
        Linear(value, 1.0f, 1.0f).SetRelative().OnStart(Note("start")).OnComplete(Note("complete"));
    // No update has run yet, so Complete must read the start itself. Without that, the relative
    // end could not become 3 + 1 = 4. OnStart runs as well, before OnComplete.
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, ZeroLengthTweenCompletesOnTheNextUpdateNeverInTheCall) {
    float value = 0.0f;
    TweenHandle tween = Into(value, 5.0f, 0.0f).OnComplete(Note("complete"));
    // Although it has no length, the tween waits for an update, so a caller can still use the
    // handle and add callbacks after building it.
    EXPECT_TRUE(tween);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(events.empty());
    Step(0.0f);  // even an update that moves no time
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_FALSE(tween);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    float scaled = 0.0f;
    float real = 0.0f;
    Linear(scaled, 1.0f, 1.0f);
    Linear(real, 1.0f, 1.0f).SetUpdate(true);
    // The first argument is scaled time and the second real time, and SetUpdate(true) makes a
    // tween follow the second.
    TweenManager::Update(0.1f, 0.4f);  // time scale 0.25
    EXPECT_FLOAT_EQ(scaled, 0.1f);
    EXPECT_FLOAT_EQ(real, 0.4f);
    TweenManager::Update(0.0f, 0.4f);  // game paused
    EXPECT_FLOAT_EQ(scaled, 0.1f);
    EXPECT_FLOAT_EQ(real, 0.8f);
}

TEST_F(TweenTest, PauseHoldsTheTweenUntilPlay) {
    float value = 0.0f;
    TweenHandle tween = Linear(value, 1.0f, 1.0f);
    Step(0.25f);
    tween.Pause();
    // A paused tween is still active, so its handle stays usable; it is just not playing.
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween.Play();
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    // The 0.5 s spent paused does not count: 0.25 + 0.5 = 0.75.
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.75f);
}

TEST_F(TweenTest, ReportsElapsedAndDuration) {
    float value = 0.0f;
    TweenHandle tween = Linear(value, 1.0f, 0.5f).SetDelay(1.0f).SetLoops(3, LoopType::Restart);
    // Three passes of 0.5 s make 1.5, and the delay of 1.0 is left out. Elapsed also counts from
    // the end of the delay, so 1.2 s gives 0.2.
    EXPECT_FLOAT_EQ(tween.Duration(), 1.5f);
    Step(1.2f);
    EXPECT_NEAR(tween.Elapsed(), 0.2f, 1e-6f);
    EXPECT_TRUE(std::isinf(Linear(value, 1.0f, 0.5f).SetLoops(-1).Duration()));
}

// Derives from engine::Object so that it can be given to SetTarget. The counter shows how often
// the setter ran.
struct Target : engine::Object {
    float value = 0.0f;
    int writes = 0;
};

TEST_F(TweenTest, TargetDestroyedMidTweenKillsItSilentlyBeforeItTouchesTheTarget) {
    auto target = std::make_unique<Target>();
    Target* raw = target.get();
    TweenHandle tween = Tweens::To([raw] { return raw->value; },
                                   [raw](float v) {
                                       raw->value = v;
                                       ++raw->writes;
                                   },
                                   1.0f, 1.0f)
                            .SetTarget(*target)
                            .OnComplete(Note("complete"))
                            .OnKill(Note("kill"));
    Step(0.25f);
    EXPECT_EQ(raw->writes, 1);
    // From here raw dangles, so the tween must find its target dead before it calls the getter or
    // setter again. Neither OnComplete nor OnKill runs for such an end.
    target.reset();
    EXPECT_TRUE(tween);  // noticed on its next update, not before
    Step(0.25f);
    EXPECT_FALSE(tween);
    EXPECT_TRUE(events.empty());
    tween.Complete();
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, DestroyingTheTargetInsideOnStartStopsTheFirstWrite) {
    auto target = std::make_unique<Target>();
    Target* raw = target.get();
    // The target dies inside the tween's first update, so checking it at the start of the update
    // is not enough: it must be checked again between OnStart and the write.
    Tweens::To([raw] { return raw->value; }, [raw](float v) { raw->value = v; }, 1.0f, 1.0f)
        .SetTarget(*target)
        .OnStart([&] { target.reset(); });
    Step(0.5f);  // would write through a dangling pointer if the tween went on
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, HandlesOfEndedOrMissingTweensDoNothing) {
    TweenHandle none;
    EXPECT_FALSE(none);
    none.Kill();
    none.Complete();
    // Calls on an empty handle still return a handle, so a chain can go on without a tween behind
    // it.
    none.SetDelay(1.0f).SetEase(Ease::InBack).OnComplete(Note("none"));
    EXPECT_FLOAT_EQ(none.Duration(), 0.0f);

    float value = 0.0f;
    TweenHandle ended = Linear(value, 1.0f, 0.1f).OnComplete(Note("complete"));
    Step(0.2f);
    ended.Complete();
    ended.Kill(true);
    // The tween has ended, so the new callback is not attached, and neither Complete nor
    // Kill(true) above repeats the first one.
    ended.SetLoops(3).OnComplete(Note("again"));
    Step(1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

TEST_F(TweenTest, TweensMadeDuringAnUpdateStartOnTheNextOne) {
    float first = 0.0f;
    float second = 0.0f;
    // The second tween is made while the manager is in the middle of its update. It is counted as
    // active straight away but gets no time until the next step.
    Linear(first, 1.0f, 0.5f).OnComplete([&] { Linear(second, 1.0f, 1.0f); });
    Step(0.5f);
    EXPECT_FLOAT_EQ(first, 1.0f);
    EXPECT_FLOAT_EQ(second, 0.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
    Step(0.25f);
    EXPECT_FLOAT_EQ(second, 0.25f);
}

TEST_F(TweenTest, UpdatesInCreationOrder) {
    float value = 0.0f;
    Into(value, 1.0f, 1.0f);
    Into(value, -1.0f, 1.0f);
    // With no length it writes 7 and ends in its first update. The two tweens made earlier write
    // the same float before it, so 7 remains.
    Into(value, 7.0f, 0.0f);  // written last every frame it runs
    Step(0.1f);
    EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(TweenTest, KillAllEndsEverythingWithoutCallbacks) {
    float a = 0.0f;
    float b = 0.0f;
    TweenHandle one = Linear(a, 1.0f, 1.0f).OnKill(Note("kill")).OnComplete(Note("complete"));
    Linear(b, 1.0f, 1.0f);
    Step(0.1f);
    EXPECT_EQ(TweenManager::ActiveCount(), 2);
    // Unlike Kill on a handle, this skips OnKill as well, and the value stays where the last step
    // left it.
    TweenManager::KillAll();
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    EXPECT_FALSE(one);
    Step(1.0f);
    EXPECT_FLOAT_EQ(a, 0.1f);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, FailingSetterIsReportedAndEndsOnlyThatTween) {
    // The fixture turns strict mode on, which would let the exception out of Step. With it off,
    // the failure is logged as an error instead.
    engine::CallbackGuard::SetStrict(false);
    engine::LogCapture log;
    engine::Log::SetEchoToStderr(false);
    float other = 0.0f;
    int calls = 0;
    TweenHandle failing = Tweens::To([] { return 0.0f; },
                                     [&](float) {
                                         ++calls;
                                         throw std::runtime_error("label is gone");
                                     },
                                     1.0f, 1.0f);
    Linear(other, 1.0f, 1.0f);
    Step(0.25f);
    Step(0.25f);
    engine::Log::SetEchoToStderr(true);
    // The setter threw on the first step and was not called on the second, while the other tween
    // got both steps and reached 0.5.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(failing);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "label is gone"));
    EXPECT_FLOAT_EQ(other, 0.5f);
}

TEST_F(TweenTest, FailingCallbackReachesTheCallerInStrictMode) {
    float value = 0.0f;
    Linear(value, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    // In strict mode the exception passes through the manager's update to the caller. The steps
    // that follow show that leaving an update this way does not block later ones.
    EXPECT_THROW(Step(0.2f), std::runtime_error);
    // The manager is still usable afterwards.
    Linear(value, 2.0f, 0.1f);
    Step(0.2f);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

}  // namespace
}  // namespace tween_test
