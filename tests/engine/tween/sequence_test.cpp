/*
 * Checks how a sequence lays tweens, intervals and callbacks on one timeline and plays them back.
 * A test builds the sequence with chained calls, moves time by hand through Step, then compares
 * the written floats and the recorded events, whose order matters as much as their number. Nothing
 * plays while the chain is built, and a handle that reads false means its sequence has ended.
 * Kill, Complete, loops, nesting and dead targets are tried on the same kind of short timeline.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "tests/engine/tween/tween_fixture.h"

namespace tween_test {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::SequenceHandle;
using engine::TweenHandle;
using engine::TweenManager;
using engine::Tweens;

using Events = std::vector<std::string>;

// Steps a sequence in small frames and notes the time of every event, to read a timeline back.
class SequenceTimelineTest : public TweenTest {
protected:
    // The time is read when the callback fires, not when it is built. The callback captures this,
    // so the fixture must outlive the sequence that holds it.
    std::function<void()> At(std::string what) {
        return [this, what = std::move(what)] { timeline.emplace_back(what, now); };
    }
    void Run(float seconds, float frame = 0.05f) {
        // Adding 0.5 rounds to the nearest count: 3.0 / 0.05 may come out just under 60, and a
        // plain cast would then drop the last frame.
        const int frames = static_cast<int>(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the step, so an event is stamped with the end time of the
            // frame it fires in.
            now += frame;
            Step(frame);
        }
    }
    std::vector<std::pair<std::string, float>> timeline;
    float now = 0.0f;
};

TEST_F(SequenceTimelineTest, PlacesItemsByAppendJoinInsertAndIntervals) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    SequenceHandle sequence = Tweens::Sequence();
    // Before the prepend, a runs 0 to 1, b joins it at 0 and ends at 0.5, and the interval moves
    // the end to 1.5, where the callback lands. Insert takes an absolute time, so c runs 0.25 to
    // 0.5. PrependInterval then shifts the inserted items too: c starts at 1.25 and the total is
    // 2.5.
    sequence.Append(Linear(a, 1.0f, 1.0f).OnStart(At("a start")).OnComplete(At("a end")))
        .Join(Linear(b, 1.0f, 0.5f).OnStart(At("b start")).OnComplete(At("b end")))
        .AppendInterval(0.5f)
        .AppendCallback(At("callback"))
        .Insert(0.25f, Linear(c, 1.0f, 0.25f).OnStart(At("c start")).OnComplete(At("c end")))
        .InsertCallback(0.75f, At("inserted"))
        .PrependInterval(1.0f)
        .OnComplete(At("done"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    Run(3.0f);
    // Items that end together report in the order of their start times.
    const std::vector<std::pair<std::string, float>> expected = {
        {"a start", 1.0f},   {"b start", 1.0f}, {"c start", 1.25f}, {"b end", 1.5f}, {"c end", 1.5f},
        {"inserted", 1.75f}, {"a end", 2.0f},   {"callback", 2.5f}, {"done", 2.5f},
    };
    // A fatal check, because the loop below indexes timeline by the expected size and would read
    // past its end if events were missing.
    ASSERT_EQ(timeline.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(timeline[i].first, expected[i].first) << i;
        EXPECT_NEAR(timeline[i].second, expected[i].second, 1e-4f) << expected[i].first;
    }
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FALSE(sequence);
}

TEST_F(TweenTest, ALongFrameHandsTheUnusedTimeOnInTimelineOrder) {
    float a = 0.0f;
    float b = 0.0f;
    float seenByCallback = -1.0f;
    Tweens::Sequence()
        .Append(Linear(a, 1.0f, 1.0f).OnComplete(Note("a end")))
        .Append(Linear(b, 1.0f, 1.0f).OnStart(Note("b start")))
        .InsertCallback(0.5f, [&] {
            // Tweens are brought to the callback's own time before it runs: a reads 0.5 here,
            // although the frame goes on to 1.5.
            seenByCallback = a;
            events.push_back("callback");
        });
    Step(1.5f);
    EXPECT_FLOAT_EQ(seenByCallback, 0.5f);
    EXPECT_EQ(events, (Events{"callback", "a end", "b start"}));
    EXPECT_FLOAT_EQ(a, 1.0f);
    // The first tween uses 1.0 s of the 1.5 s frame, and the 0.5 s left over goes to b.
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenTest, TweensInASequenceReadTheirStartWhenThePlayheadReachesThem) {
    // A pop: grow, hold, shrink back; the shrink starts from the grown size.
    float scale = 1.0f;
    // Both tweens write the same float. Had the second read its start when built, it would run
    // from 1.0 to 1.0 and the scale would jump instead of shrinking.
    Tweens::Sequence().Insert(0.0f, Linear(scale, 1.1f, 0.15f)).Insert(0.5f, Linear(scale, 1.0f, 0.15f));
    Step(0.3f);
    EXPECT_FLOAT_EQ(scale, 1.1f);
    Step(0.25f);  // 0.05 s into the shrink
    // At 0.55 s a third of the 0.15 s shrink has passed, so a third of the 0.1 difference is gone.
    EXPECT_NEAR(scale, 1.1f - 0.1f / 3.0f, 1e-5f);
}

TEST_F(TweenTest, KillWithoutCompletingRunsNothingMore) {
    float value = 0.0f;
    SequenceHandle sequence = Tweens::Sequence()
                                  .Append(Linear(value, 1.0f, 1.0f))
                                  .InsertCallback(0.5f, Note("half"))
                                  .AppendCallback(Note("end"))
                                  .OnComplete(Note("complete"));
    Step(0.25f);
    // Killed at 0.25, the sequence never reaches the callback at 0.5, and value keeps what it had.
    sequence.Kill();
    Step(2.0f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sequence);
}

TEST_F(TweenTest, CompleteRunsTheRemainingSpanInTimelineOrderThenOnComplete) {
    float a = 0.0f;
    float b = 0.0f;
    SequenceHandle sequence = Tweens::Sequence()
                                  .InsertCallback(0.1f, Note("passed"))
                                  .Append(Linear(a, 1.0f, 1.0f).OnComplete(Note("a end")))
                                  .InsertCallback(0.5f, Note("half"))
                                  .Append(Linear(b, 2.0f, 1.0f).OnComplete(Note("b end")))
                                  .AppendCallback(Note("last"))
                                  .OnComplete(Note("complete"))
                                  .OnKill(Note("kill"));
    Step(0.25f);
    // The callback at 0.1 has already run, so Complete plays just what lies beyond 0.25 and must
    // not repeat it. OnComplete follows the last timeline item, and OnKill comes after that.
    sequence.Complete();
    EXPECT_EQ(events, (Events{"passed", "half", "a end", "b end", "last", "complete", "kill"}));
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_FALSE(sequence);
    Step(1.0f);
    EXPECT_EQ(events.size(), 7u);
}

TEST_F(TweenTest, CompleteWithoutCallbacksSetsEndValuesAndSkipsTheTimelineCallbacks) {
    float value = 0.0f;
    SequenceHandle sequence = Tweens::Sequence()
                                  .Append(Linear(value, 1.0f, 1.0f).OnComplete(Note("tween end")))
                                  .AppendCallback(Note("callback"))
                                  .OnComplete(Note("complete"));
    // Passing false silences the appended callback and the child tween's own OnComplete, while the
    // sequence's OnComplete still runs.
    sequence.Complete(false);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(events, Events{"complete"});
}

TEST_F(TweenTest, ZeroLengthSequenceCompletesOnTheNextUpdateWithItsCallbacksLast) {
    // A panel shown without animation: values jump at once, then the hook runs.
    float alpha = 0.0f;
    float seenAlpha = -1.0f;
    // Both items sit at time 0. The tween is applied before the callback, so the callback reads
    // alpha as 1 and not 0.
    SequenceHandle sequence = Tweens::Sequence()
                                  .Insert(0.0f, Linear(alpha, 1.0f, 0.0f))
                                  .AppendCallback([&] {
                                      seenAlpha = alpha;
                                      events.push_back("shown");
                                  })
                                  .OnComplete(Note("complete"));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(sequence);
    Step(1.0f / 60.0f);
    EXPECT_EQ(events, (Events{"shown", "complete"}));
    EXPECT_FLOAT_EQ(seenAlpha, 1.0f);
    EXPECT_FALSE(sequence);

    // Without items the length is zero too, and an update of 0 s is enough to complete it.
    SequenceHandle empty = Tweens::Sequence().OnComplete(Note("empty"));
    Step(0.0f);
    EXPECT_EQ(events.back(), "empty");
    EXPECT_FALSE(empty);
}

TEST_F(TweenTest, CompletingTheRunningSequenceFinishesItBeforeTheNextOneBegins) {
    // Show during a hide: the hide completes (its hook runs), then the show plays from its start.
    float scale = 1.0f;
    SequenceHandle current;
    // On the first call the handle is still empty and the branch is skipped. Later the old
    // sequence must complete before current is replaced, so that its hook and end value land
    // first.
    const auto build = [&](float to, std::string hook) {
        if (current) {
            current.Complete();
        }
        current =
            Tweens::Sequence().Insert(0.0f, Linear(scale, to, 0.25f)).AppendCallback(Note(std::move(hook)));
    };
    build(0.0f, "hidden");
    Step(0.1f);
    build(1.0f, "shown");
    EXPECT_EQ(events, Events{"hidden"});
    // The first sequence was forced to its end of 0 and the second has not updated yet. It will
    // read that 0 as its start, so half of its 0.25 s gives 0.5.
    EXPECT_FLOAT_EQ(scale, 0.0f);
    Step(0.125f);
    EXPECT_FLOAT_EQ(scale, 0.5f);
    Step(0.125f);
    EXPECT_EQ(events, (Events{"hidden", "shown"}));
}

TEST_F(TweenTest, CallbacksCanCompleteOrKillTheirOwnSequence) {
    float value = 0.0f;
    SequenceHandle completing;
    // The handle is declared first and captured by reference, so the callback finds the assigned
    // sequence when it fires. Complete then runs inside that sequence's own update, and the rest
    // of the step must not play the items again.
    completing = Tweens::Sequence()
                     .InsertCallback(0.1f, [&] { completing.Complete(); })
                     .Append(Linear(value, 1.0f, 1.0f))
                     .InsertCallback(0.5f, Note("after"))
                     .OnComplete(Note("complete"));
    Step(0.2f);
    EXPECT_EQ(events, (Events{"after", "complete"}));
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(completing);

    events.clear();
    SequenceHandle killing;
    // Kill takes hold at once: even the second callback at the same time, 0.1, is dropped, and so
    // is OnComplete.
    killing = Tweens::Sequence()
                  .InsertCallback(0.1f, [&] { killing.Kill(); })
                  .InsertCallback(0.1f, Note("same time"))
                  .AppendInterval(1.0f)
                  .OnComplete(Note("complete"));
    Step(2.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(killing);
}

TEST_F(TweenTest, NestedSequencePlaysOnItsParentsTimeline) {
    float outer = 0.0f;
    float inner = 0.0f;
    SequenceHandle child = Tweens::Sequence()
                               .Append(Linear(inner, 1.0f, 1.0f))
                               .InsertCallback(0.5f, Note("child half"))
                               .OnComplete(Note("child done"));
    SequenceHandle parent = Tweens::Sequence()
                                .Append(Linear(outer, 1.0f, 1.0f))
                                .Append(child)
                                .AppendCallback(Note("parent end"))
                                .OnComplete(Note("parent done"));
    EXPECT_FLOAT_EQ(parent.Duration(), 2.0f);
    // Appending hands the child over, so the manager counts the parent alone.
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
    child.Kill();  // belongs to the parent now
    // The child starts at 1.0, after the outer tween, so 1.25 s is 0.25 s into it. Its callback at
    // 0.5 falls at 1.5 on the parent's timeline.
    Step(1.25f);
    EXPECT_FLOAT_EQ(inner, 0.25f);
    EXPECT_TRUE(events.empty());
    Step(0.5f);
    EXPECT_EQ(events, Events{"child half"});
    Step(0.5f);
    EXPECT_EQ(events, (Events{"child half", "child done", "parent end", "parent done"}));
    EXPECT_FALSE(child);
}

TEST_F(TweenTest, RestartLoopsReplayTheTimelineFromItsStart) {
    float value = 0.0f;
    int halves = 0;
    Tweens::Sequence()
        .Append(Linear(value, 1.0f, 1.0f))
        .InsertCallback(0.5f, [&] { ++halves; })
        .SetLoops(3, LoopType::Restart)
        .OnComplete(Note("complete"));
    Step(1.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(halves, 1);
    Step(1.5f);  // crosses a pass boundary and two halves in one frame
    EXPECT_FLOAT_EQ(value, 0.75f);
    // The total is now 2.75 s, and the callback fell at 0.5, 1.5 and 2.5.
    EXPECT_EQ(halves, 3);
    Step(1.0f);
    // The last pass ends at 3.0 and holds its end value instead of wrapping to 0.
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(events, Events{"complete"});
}

TEST_F(TweenTest, YoyoLoopsPlayTheTimelineBackwards) {
    float a = 0.0f;
    float b = 0.0f;
    Tweens::Sequence()
        .Append(Linear(a, 1.0f, 1.0f))
        .Append(Linear(b, 1.0f, 1.0f))
        .SetLoops(2, LoopType::Yoyo);
    // The second pass runs from 2 back to 0, so 2.5 s is position 1.5, with b half undone. At 3.5
    // s the position is 0.5: b is back at 0 and a is half undone.
    Step(2.5f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, RealTimeSequenceRunsWhileTheGameIsPaused) {
    float value = 0.0f;
    Tweens::Sequence().Append(Linear(value, 1.0f, 1.0f)).SetUpdate(true);
    // Scaled time stands still while real time moves 0.5 s, and the child tween follows its
    // sequence's choice of clock.
    TweenManager::Update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, ChildWhoseTargetDiedIsDroppedWhileTheSequenceGoesOn) {
    auto target = std::make_unique<engine::Object>();
    float doomed = 0.0f;
    float other = 0.0f;
    Tweens::Sequence()
        .Append(Linear(doomed, 1.0f, 1.0f).SetTarget(*target).OnComplete(Note("doomed end")))
        .Join(Linear(other, 1.0f, 1.0f))
        .OnComplete(Note("complete"));
    Step(0.5f);
    // From here the doomed tween is neither written nor completed, so its float stays at 0.5, yet
    // its sibling still reaches 1 and the sequence completes.
    target.reset();
    Step(1.0f);
    EXPECT_FLOAT_EQ(doomed, 0.5f);
    EXPECT_FLOAT_EQ(other, 1.0f);
    EXPECT_EQ(events, Events{"complete"});
}

TEST_F(TweenTest, SequenceWhoseTargetDiedStopsEverything) {
    auto target = std::make_unique<engine::Object>();
    float value = 0.0f;
    // The target belongs to the whole sequence here, not to one child, so its death also stops the
    // pending callback.
    Tweens::Sequence().Append(Linear(value, 1.0f, 1.0f)).AppendCallback(Note("end")).SetTarget(*target);
    Step(0.5f);
    target.reset();
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, EditsThatCannotApplyAreRefusedWithAWarning) {
    engine::LogCapture log;
    engine::Log::SetEchoToStderr(false);
    float value = 0.0f;
    TweenHandle started = Linear(value, 1.0f, 1.0f);
    SequenceHandle running = Tweens::Sequence().AppendInterval(1.0f);
    Step(0.1f);
    SequenceHandle fresh = Tweens::Sequence();
    fresh.Append(started);  // already running on its own
    running.AppendCallback(Note("late"));
    TweenHandle once = Linear(value, 5.0f, 1.0f);
    // The first Append gives fresh its 1.0 s and the second is refused. With the self-append below
    // and the two refusals above, that makes four warnings.
    fresh.Append(once).Append(once);
    fresh.Append(fresh);
    engine::Log::SetEchoToStderr(true);

    EXPECT_FLOAT_EQ(fresh.Duration(), 1.0f);
    EXPECT_EQ(log.Count("ignored"), 4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "already started"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "already in a sequence"));
    // The running sequence passes its end at 1.1 s without noting "late", so the refused callback
    // was not kept.
    Step(1.0f);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace tween_test
