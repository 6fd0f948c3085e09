#pragma once
// The state behind tween and sequence handles. Game code uses the handles (tween_handle.h) and
// the factories (tweens.h); this header serves them and writers of new kinds of tween.
//
// Every tween has its own timeline: an optional delay, then one or more loop passes. Moving the
// playhead (MoveTo) renders every pass it crosses in order, so a long frame loses nothing.

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

namespace detail {

class SequenceCore;

class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    [[nodiscard]] bool Active() const { return !dead; }
    [[nodiscard]] bool Playing() const { return !dead && !paused; }
    [[nodiscard]] bool Nested() const { return nested; }
    [[nodiscard]] bool Started() const { return started; }
    [[nodiscard]] bool RealTime() const { return realTime; }
    // Seconds played after the delay, loops included.
    [[nodiscard]] float Elapsed() const;
    // One pass times the loop count, without the delay; infinite for infinite loops.
    [[nodiscard]] float Duration() const;
    // Delay plus every pass; infinite for infinite loops.
    [[nodiscard]] double FullLength() const;
    [[nodiscard]] double Position() const { return position; }

    // Options; each is ignored once the tween has started, is nested or is dead.
    void SetDelay(float seconds);
    void SetLoops(int count, LoopType type);
    void SetRealTime(bool value);
    void SetTarget(const Life& life);
    void SetOnStart(std::function<void()> callback);
    void SetOnUpdate(std::function<void()> callback);
    void SetOnComplete(std::function<void()> callback);
    void SetOnKill(std::function<void()> callback);
    void SetPaused(bool value);

    // Moves the playhead to `to` seconds of the tween's own timeline. With callbacks false the
    // callbacks of nested tweens and of sequence timelines are skipped; a root tween's own
    // callbacks always run.
    void MoveTo(double to, bool callbacks);
    void Complete(bool withCallbacks);
    void Kill(bool complete);
    // Ends the tween; runOnKill false ends it without any callback.
    void Die(bool runOnKill);
    // Drops callbacks and children once nothing can run them any more.
    virtual void Release();

protected:
    friend class SequenceCore;

    // One pass of the timeline, excluding the delay.
    [[nodiscard]] virtual double LoopLength() const = 0;
    // Runs once, when the playhead first leaves the delay (tweens read their start value here).
    virtual void Startup() {}
    // Draws the pass `pass` moving from local time `from` to `to` (`to` < `from` plays backwards).
    // fresh is true when the pass was entered in this move.
    virtual void Render(int pass, double from, double to, bool fresh, bool callbacks) = 0;
    // Tweens only draw the last pass crossed; sequences must play every one.
    [[nodiscard]] virtual bool RendersEveryPass() const { return false; }
    // Puts the timeline back to its start for a Restart pass (sequences play every pass).
    virtual void Rewind() {}
    // Shows the value at the start of the first pass, when the parent sequence restarts.
    virtual void ShowStart() = 0;
    virtual void OnDie() {}

    // Runs a callback through the engine's guard.
    void Fire(const std::function<void()>& callback, std::string_view what);
    // Reports the failure in flight (call from a catch block) and ends the tween silently.
    void Fail(std::string_view what);
    [[nodiscard]] bool CanConfigure() const { return !dead && !started && !nested && busy == 0; }
    [[nodiscard]] bool TargetAlive() const { return !hasTarget || target.Alive(); }

    LoopType loopType = LoopType::Restart;

private:
    [[nodiscard]] int PassOf(double loopTime) const;
    // Where Complete moves to; an endless tween stops at the end of its current pass.
    [[nodiscard]] double PrepareCompletion();
    void Advance(double to, bool callbacks);
    void Finish(bool callbacks);
    void RewindForParent();

    float delay = 0.0f;
    int loops = 1;  // -1: infinite
    bool realTime = false;
    bool hasTarget = false;
    Life target;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    double position = 0.0;
    int lastPass = -1;
    int passLimit = -1;  // the last pass an endless tween plays while completing
    int busy = 0;
    bool dead = false;
    bool started = false;
    bool nested = false;
    bool paused = false;
    bool reachedEnd = false;
    bool completing = false;
    bool completeRequested = false;
    bool requestedCallbacks = true;
};

// A tween of one value over a duration with an ease. Subclasses read the start and write values.
class Tweener : public TweenCore {
public:
    explicit Tweener(float duration);

    void SetEase(Ease value, float overshootValue);
    void SetRelative(bool value);

protected:
    [[nodiscard]] double LoopLength() const override { return duration; }
    void Render(int pass, double from, double to, bool fresh, bool callbacks) override;
    void ShowStart() override { Apply(0, 0.0f); }
    // Writes the value at eased progress of the given pass.
    virtual void Apply(int pass, float eased) = 0;

    [[nodiscard]] bool Relative() const { return relative; }
    [[nodiscard]] bool Incremental() const { return loopType == LoopType::Incremental; }

private:
    float duration;
    float overshoot = DefaultOvershoot;
    Ease ease = DefaultEase;
    bool relative = false;
};

}  // namespace detail
}  // namespace engine
