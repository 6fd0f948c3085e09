/*
 * Runs the life of a tween: delay, start, looping passes, completion and death. MoveTo is the
 * entry for each change of time; it starts the tween once the delay is over, lets Advance split
 * the move into passes for Render, then fires OnUpdate and may call Finish. Position counts from
 * the beginning of the delay, while Render gets times within one pass. User callbacks can kill or
 * complete the tween in the middle of a move, so dead is tested after each step that may run them.
 * A nested tween is moved and rewound by its parent and survives its own end.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>

#include "engine/core/callback_guard.h"

namespace engine::detail {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// Marks a tween as running code, so that a callback cannot replace a callback that is running
// and a Complete asked for from inside is finished by the running move instead.
class BusyScope {
public:
    // A count and not a flag, because Fire opens a scope inside the one MoveTo already holds.
    explicit BusyScope(int& counter) : counter(counter) { ++counter; }
    ~BusyScope() { --counter; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& counter;
};

}  // namespace

float TweenCore::Elapsed() const {
    return static_cast<float>(std::max(position - delay, 0.0));
}

// Leaves the delay out, unlike FullLength. An endless tween whose pass has no length still reports
// 0.
float TweenCore::Duration() const {
    if (loops < 0 && LoopLength() > 0.0) {
        return std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(LoopLength() * std::max(loops, 1));
}

// For example, a delay of 0.5 and three passes of 2 seconds give 6.5.
double TweenCore::FullLength() const {
    const double loop = LoopLength();
    if (loops < 0 && loop > 0.0) {
        return Infinity;
    }
    return delay + loop * std::max(loops, 1);
}

void TweenCore::SetDelay(float seconds) {
    if (CanConfigure()) {
        delay = std::max(seconds, 0.0f);
    }
}

void TweenCore::SetLoops(int count, LoopType type) {
    if (CanConfigure()) {
        // Any negative count means endless and is stored as -1; zero becomes one pass.
        loops = count < 0 ? -1 : std::max(count, 1);
        loopType = type;
    }
}

void TweenCore::SetRealTime(bool value) {
    if (!dead) {
        realTime = value;
    }
}

void TweenCore::SetTarget(const Life& life) {
    if (!dead && busy == 0) {
        target = life;
        hasTarget = true;
    }
}

void TweenCore::SetOnStart(std::function<void()> callback) {
    if (!dead && busy == 0) {
        onStart = std::move(callback);
    }
}

void TweenCore::SetOnUpdate(std::function<void()> callback) {
    if (!dead && busy == 0) {
        onUpdate = std::move(callback);
    }
}

void TweenCore::SetOnComplete(std::function<void()> callback) {
    if (!dead && busy == 0) {
        onComplete = std::move(callback);
    }
}

void TweenCore::SetOnKill(std::function<void()> callback) {
    if (!dead && busy == 0) {
        onKill = std::move(callback);
    }
}

void TweenCore::SetPaused(bool value) {
    if (!dead && !nested) {
        paused = value;
    }
}

// The exact end belongs to the last pass: with three passes of 2 seconds, time 6 gives 3 and is
// lowered to 2. The upper bound leaves room for callers to add 1 without overflow.
int TweenCore::PassOf(double loopTime) const {
    const double loop = LoopLength();
    if (loop <= 0.0) {
        return 0;
    }
    double pass = std::floor(loopTime / loop);
    if (loops > 0) {
        pass = std::min(pass, static_cast<double>(loops - 1));
    }
    return static_cast<int>(std::clamp(pass, 0.0, static_cast<double>(std::numeric_limits<int>::max() - 1)));
}

double TweenCore::PrepareCompletion() {
    const double loop = LoopLength();
    if (loops > 0 || loop <= 0.0) {
        return FullLength();
    }
    // An endless tween completes at the end of its current pass. With delay 1, pass length 2 and
    // position 6, it is in pass 2 and the result is 7.
    passLimit = PassOf(std::max(position - delay, 0.0));
    return delay + (passLimit + 1) * loop;
}

void TweenCore::MoveTo(double to, bool callbacks) {
    if (dead) {
        return;
    }
    if (!TargetAlive()) {
        Die(false);
        return;
    }
    BusyScope scope(busy);
    // A top-level tween fires its own callbacks whatever the flag says; a nested one follows its
    // parent's flag.
    const bool own = !nested || callbacks;
    to = std::clamp(to, 0.0, FullLength());
    if (!started) {
        // Nothing but the position changes during the delay, so Startup runs only once the delay
        // is over.
        if (to < delay) {
            position = to;
            return;
        }
        started = true;
        Startup();
        if (dead) {
            return;
        }
        if (own) {
            Fire(onStart, "tween OnStart");
            if (dead) {
                return;
            }
        }
    }
    bool finish = false;
    for (;;) {
        Advance(to, callbacks);
        if (dead) {
            return;
        }
        if (!completeRequested) {
            break;
        }
        // A callback asked to complete this tween: carry on to the end in timeline order.
        completeRequested = false;
        callbacks = requestedCallbacks;
        to = PrepareCompletion();
        finish = true;
    }
    if (own) {
        Fire(onUpdate, "tween OnUpdate");
        if (dead) {
            return;
        }
    }
    // The finish flag is needed because FullLength stays infinite for an endless tween, even when
    // its completion has been capped.
    if ((finish || position >= FullLength()) && !reachedEnd) {
        Finish(callbacks);
    }
}

void TweenCore::Advance(double to, bool callbacks) {
    // A callback may have destroyed the target since the move began.
    if (!TargetAlive()) {
        Die(false);
        return;
    }
    const double loop = LoopLength();
    const double from = position;
    // With no length to divide by, the single pass is drawn at 0 and counts as fresh the first
    // time only.
    if (loop <= 0.0) {
        const bool fresh = lastPass < 0;
        lastPass = 0;
        position = to;
        Render(0, 0.0, 0.0, fresh, callbacks);
        return;
    }
    const double e0 = std::max(from - delay, 0.0);
    const double e1 = std::max(to - delay, 0.0);
    const int k0 = PassOf(e0);
    int k1 = PassOf(e1);
    // The end is drawn at exactly the end of the last pass, whatever the rounding of the delay.
    bool atEnd = to >= FullLength();
    if (passLimit >= 0 && k1 >= passLimit) {
        k1 = passLimit;
        atEnd = true;
    }
    const bool yoyo = loopType == LoopType::Yoyo;
    if (to >= from) {
        // With two one-second passes, a move from 0.5 to 1.25 draws 0.5 to 1 and then 0 to 0.25 if
        // every pass is rendered, else only the latter.
        for (int k = RendersEveryPass() ? k0 : k1; k <= k1; ++k) {
            const bool fresh = k > lastPass;
            double lo = k == k0 ? e0 - k * loop : 0.0;
            double hi = k == k1 && !atEnd ? e1 - k * loop : loop;
            // A yoyo pass begins where the last one ended, so it needs no rewind.
            if (fresh && k > 0 && !yoyo) {
                Rewind();
                if (dead) {
                    return;
                }
            }
            // Odd yoyo passes are mirrored: with a length of 2, going from 0 to 0.5 becomes 2 to
            // 1.5, which a sequence plays backward.
            if (yoyo && k % 2 == 1) {
                lo = loop - lo;
                hi = loop - hi;
            }
            lastPass = std::max(lastPass, k);
            // Set before Render, so that callbacks inside it read the time already reached.
            position = k == k1 ? to : delay + (k + 1) * loop;
            Render(k, lo, hi, fresh, callbacks);
            if (dead) {
                return;
            }
        }
    } else {
        for (int k = RendersEveryPass() ? k0 : k1; k >= k1; --k) {
            double lo = k == k0 ? e0 - k * loop : loop;
            double hi = k == k1 ? e1 - k * loop : 0.0;
            if (yoyo && k % 2 == 1) {
                lo = loop - lo;
                hi = loop - hi;
            }
            position = k == k1 ? to : delay + k * loop;
            Render(k, lo, hi, false, callbacks);
            if (dead) {
                return;
            }
        }
        // Back at the very start of a pass means that pass will be entered afresh.
        lastPass = e1 - k1 * loop > 0.0 ? k1 : k1 - 1;
    }
    position = to;
    // Leaving the end lets a nested tween finish again later.
    if (to < FullLength()) {
        reachedEnd = false;
    }
}

// A nested tween stays alive here so that its parent can rewind and replay it; a top-level one
// dies and runs OnKill.
void TweenCore::Finish(bool callbacks) {
    reachedEnd = true;
    if (nested) {
        if (callbacks) {
            Fire(onComplete, "tween OnComplete");
        }
        return;
    }
    // Makes a Complete call from inside OnComplete do nothing.
    completing = true;
    try {
        Fire(onComplete, "tween OnComplete");
    } catch (...) {
        // If the exception gets out, the tween still dies, but without OnKill.
        Die(false);
        throw;
    }
    if (!dead) {
        Die(true);
    }
}

// Leaves started set, so a replay runs neither Startup nor OnStart again, though the delay does
// pass again. With lastPass at -1, the first pass is fresh.
void TweenCore::RewindForParent() {
    if (dead || !started) {
        return;
    }
    if (!TargetAlive()) {
        Die(false);
        return;
    }
    BusyScope scope(busy);
    ShowStart();
    position = 0.0;
    lastPass = -1;
    reachedEnd = false;
}

void TweenCore::Complete(bool withCallbacks) {
    if (dead || nested || completing) {
        return;
    }
    if (busy > 0) {
        completeRequested = true;
        requestedCallbacks = withCallbacks;
        return;
    }
    MoveTo(PrepareCompletion(), withCallbacks);
    // MoveTo does not finish a capped endless tween by itself, as its position stays below the
    // infinite length.
    if (!dead && !reachedEnd) {
        Finish(withCallbacks);
    }
}

void TweenCore::Kill(bool complete) {
    if (dead || nested) {
        return;
    }
    if (complete) {
        Complete(true);
        if (busy > 0) {
            // Completed by the running move; nothing may outlive the kill.
            return;
        }
    }
    // Does nothing if Complete has already ended the tween.
    Die(true);
}

void TweenCore::Die(bool runOnKill) {
    if (dead) {
        return;
    }
    // Set before any callback runs, so a Kill from inside OnKill returns at once.
    dead = true;
    OnDie();
    if (runOnKill) {
        Fire(onKill, "tween OnKill");
    }
}

// Emptying the functions destroys whatever they captured, even while the tween itself is still
// held.
void TweenCore::Release() {
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    target = Life();
}

void TweenCore::Fire(const std::function<void()>& callback, std::string_view what) {
    if (callback) {
        BusyScope scope(busy);
        CallbackGuard::Run(what, callback);
    }
}

// Must be called while an exception is being handled, because it picks up the current one. The
// tween dies before the report, without OnKill.
void TweenCore::Fail(std::string_view what) {
    const std::exception_ptr failure = std::current_exception();
    Die(false);
    CallbackGuard::Report(what, failure);
}

Tweener::Tweener(float duration) : duration(std::max(duration, 0.0f)) {}

void Tweener::SetEase(Ease value, float overshootValue) {
    if (Active()) {
        ease = value;
        overshoot = overshootValue;
    }
}

void Tweener::SetRelative(bool value) {
    if (CanConfigure()) {
        relative = value;
    }
}

// Draws from the end time alone, so skipped times do not matter: duration 2 and time 0.5 give
// progress 0.25. A zero duration goes straight to the end and avoids dividing by zero.
void Tweener::Render(int pass, double, double to, bool, bool) {
    const float progress = duration > 0.0f ? std::clamp(static_cast<float>(to / duration), 0.0f, 1.0f) : 1.0f;
    // Exact ends, whatever rounding the ease formula has.
    float eased = progress;
    if (progress > 0.0f && progress < 1.0f) {
        eased = EvaluateEase(ease, progress, overshoot);
    }
    Apply(pass, eased);
}

}  // namespace engine::detail
