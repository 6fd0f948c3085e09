/*
 * Checks coroutines run by components: when they start, what resumes them and what ends them. A
 * walker component offers routines that append to a log around their waits; tests start one,
 * advance frames or fixed steps, and compare the log. A routine runs at once up to its first wait,
 * so entries made before that wait are expected before a frame has passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"
#include "tests/support/headless_scene.h"

namespace {

using engine::Routine;

class Walker : public engine::Component {
public:
    std::string_view ClassName() const override { return "Walker"; }
    std::vector<std::string> log;
    int fixedTicks = 0;

    // The waits follow one another, so the second ends 0.5 + 1.0 = 1.5 game seconds after the
    // start.
    Routine Timed() {
        log.push_back("start");
        co_await engine::WaitForSeconds(0.5f);
        log.push_back("after 0.5");
        co_await engine::WaitForSeconds(1.0f);
        log.push_back("after 1.5");
    }
    // Counts before it waits, so the first tick happens on starting and a last wait remains after
    // the final tick. Steps(21) reaches 21 ticks after 20 fixed steps and logs "steps done" on the
    // 21st.
    Routine Steps(int count) {
        for (int i = 0; i < count; ++i) {
            ++fixedTicks;
            co_await engine::NextFixedStep();
        }
        log.push_back("steps done");
    }
    Routine Inner() {
        log.push_back("inner start");
        co_await engine::NextFrame();
        log.push_back("inner end");
    }
    Routine Outer() {
        log.push_back("outer start");
        co_await Inner();
        log.push_back("outer end");
    }
    Routine Realtime() {
        co_await engine::WaitForSecondsRealtime(1.0f);
        log.push_back("real");
    }
    bool ready = false;
    Routine Until() {
        // The lambda captures this and reads ready afresh at each check, so a change made from
        // outside is noticed.
        co_await engine::WaitUntil([this] { return ready; });
        log.push_back("ready");
    }
    // Never finishes by itself; it has to be stopped. It waits before logging, so starting it
    // leaves no entry and the number of ticks equals the frames it lived through.
    Routine Forever() {
        while (true) {
            co_await engine::NextFrame();
            log.push_back("tick");
        }
    }
};

class RoutineTest : public testing_support::HeadlessScene {
protected:
    Walker& MakeWalker() { return *Create("Walker").AddComponent<Walker>(); }
};

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenResumesByGameTime) {
    Walker& w = MakeWalker();
    w.StartCoroutine(w.Timed());
    EXPECT_EQ(w.log, (std::vector<std::string>{"start"}));
    Frames(29);  // 0.483 s
    EXPECT_EQ(w.log.size(), 1u);
    Frames(1);  // 0.5 s
    EXPECT_EQ(w.log.back(), "after 0.5");
    // 89 frames in all, about 1.483 seconds, so the second wait is still one frame short.
    Frames(59);
    EXPECT_EQ(w.log.size(), 2u);
    Frames(1);
    EXPECT_EQ(w.log.back(), "after 1.5");
    EXPECT_EQ(engine::Routines::Count(), 0);
}

TEST_F(RoutineTest, GameSecondsStretchUnderALowerTimeScaleButRealSecondsDoNot) {
    Walker& w = MakeWalker();
    engine::Time::SetTimeScale(0.5f);
    w.StartCoroutine(w.Timed());
    w.StartCoroutine(w.Realtime());
    Frames(60);  // one real second, half a game second
    // Both waits end on frame 60, and the entries follow the order in which the routines were
    // started.
    EXPECT_EQ(w.log, (std::vector<std::string>{"start", "after 0.5", "real"}));
    Frames(150);  // 2.5 real seconds more: 1.75 game seconds in all
    EXPECT_EQ(w.log.back(), "after 1.5");
}

TEST_F(RoutineTest, NextFixedStepWaitsOneFixedStepEach) {
    Walker& w = MakeWalker();
    w.StartCoroutine(w.Steps(21));
    EXPECT_EQ(w.fixedTicks, 1) << "the first step runs at once";
    FixedSteps(20);
    EXPECT_EQ(w.fixedTicks, 21);
    EXPECT_TRUE(w.log.empty());
    FixedSteps(1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"steps done"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    Walker& w = MakeWalker();
    w.StartCoroutine(w.Outer());
    EXPECT_EQ(w.log, (std::vector<std::string>{"outer start", "inner start"}));
    Frames(1);
    // Inner's end resumes Outer within the same frame; awaiting a routine costs no extra frame.
    EXPECT_EQ(w.log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, ConditionIsCheckedEveryFrame) {
    Walker& w = MakeWalker();
    w.StartCoroutine(w.Until());
    Frames(3);
    EXPECT_TRUE(w.log.empty());
    w.ready = true;
    Frames(1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"ready"}));
}

TEST_F(RoutineTest, StoppingAndDestroyingEndRoutines) {
    Walker& w = MakeWalker();
    auto handle = w.StartCoroutine(w.Forever());
    Frames(2);
    EXPECT_EQ(w.log.size(), 2u);
    w.StopCoroutine(handle);
    Frames(2);
    EXPECT_EQ(w.log.size(), 2u);

    Walker& other = MakeWalker();
    other.StartCoroutine(other.Forever());
    engine::Destroy(other.GetGameObject());
    Frames(3);
    // Counts live routines globally instead of reading other, whose object has been destroyed.
    EXPECT_EQ(engine::Routines::Count(), 0);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesAndInactiveObjectsStartNone) {
    Walker& w = MakeWalker();
    w.StartCoroutine(w.Forever());
    w.GetGameObject().SetActive(false);
    // Reactivating does not revive the routine: deactivation ended it for good rather than pausing
    // it.
    w.GetGameObject().SetActive(true);
    Frames(2);
    EXPECT_TRUE(w.log.empty());
    w.GetGameObject().SetActive(false);
    // Starting on an inactive object gives back a handle that tests false.
    EXPECT_FALSE(w.StartCoroutine(w.Forever()));
}

TEST_F(RoutineTest, StopAllStopsEveryRoutineOfTheComponentOnly) {
    Walker& a = MakeWalker();
    Walker& b = MakeWalker();
    a.StartCoroutine(a.Forever());
    a.StartCoroutine(a.Timed());
    b.StartCoroutine(b.Forever());
    a.StopAllCoroutines();
    Frames(1);
    // Timed had already logged "start" when it was launched. The missing "tick" and b's single one
    // show that the stop reached both routines of a and left b alone.
    EXPECT_EQ(a.log, (std::vector<std::string>{"start"}));
    EXPECT_EQ(b.log, (std::vector<std::string>{"tick"}));
}

}  // namespace
