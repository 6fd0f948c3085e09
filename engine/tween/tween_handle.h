#pragma once
// Handles on tweens and sequences: small, copyable, safe. A handle tests true while its tween is
// active; once the tween has completed or was killed, every operation on the handle does nothing.
//
//   animationSequence = Tweens::Sequence()
//       .Insert(0.0f, fade)
//       .Insert(0.0f, scale)
//       .AppendCallback([this] { OnShow(); })
//       .SetTarget(*this);
//
// A tween placed in a sequence belongs to the sequence: control it through the sequence.

#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_core.h"

namespace engine {

namespace detail {
class SequenceCore;
}

template <class Self>
class BasicTweenHandle {
public:
    explicit operator bool() const { return IsActive(); }
    // Neither completed nor killed.
    [[nodiscard]] bool IsActive() const { return core && core->Active(); }
    // Active and not paused.
    [[nodiscard]] bool IsPlaying() const { return core && core->Playing(); }
    // Seconds played after the delay, loops included.
    [[nodiscard]] float Elapsed() const { return core ? core->Elapsed() : 0.0f; }
    // One pass times the loop count, without the delay (infinite for endless loops).
    [[nodiscard]] float Duration() const { return core ? core->Duration() : 0.0f; }

    // Without complete nothing more of the timeline runs, not even OnComplete; OnKill runs.
    void Kill(bool complete = false) {
        if (core) {
            core->Kill(complete);
        }
    }
    // Jumps to the end: remaining tweens take their end values and, with callbacks, remaining
    // timeline callbacks run in timeline order; then OnComplete and OnKill, and the tween ends.
    // An endless tween completes at the end of its current pass.
    void Complete(bool withCallbacks = true) {
        if (core) {
            core->Complete(withCallbacks);
        }
    }
    void Pause() {
        if (core) {
            core->SetPaused(true);
        }
    }
    void Play() {
        if (core) {
            core->SetPaused(false);
        }
    }
    // Forgets the tween; the tween itself runs on.
    void Reset() { core.reset(); }

    // Before the tween starts.
    Self& SetDelay(float seconds) {
        if (core) {
            core->SetDelay(seconds);
        }
        return Me();
    }
    // count -1 loops forever. Before the tween starts.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        if (core) {
            core->SetLoops(count, type);
        }
        return Me();
    }
    // True: real (unscaled) time; false (the default): scaled game time.
    Self& SetUpdate(bool realTime) {
        if (core) {
            core->SetRealTime(realTime);
        }
        return Me();
    }
    // Once the target's life has ended the tween is killed, without callbacks, before it would
    // touch the target again.
    Self& SetTarget(const Life& life) {
        if (core) {
            core->SetTarget(life);
        }
        return Me();
    }
    Self& SetTarget(const Object& target) { return SetTarget(target.GetLife()); }
    Self& OnStart(std::function<void()> callback) {
        if (core) {
            core->SetOnStart(std::move(callback));
        }
        return Me();
    }
    Self& OnUpdate(std::function<void()> callback) {
        if (core) {
            core->SetOnUpdate(std::move(callback));
        }
        return Me();
    }
    Self& OnComplete(std::function<void()> callback) {
        if (core) {
            core->SetOnComplete(std::move(callback));
        }
        return Me();
    }
    Self& OnKill(std::function<void()> callback) {
        if (core) {
            core->SetOnKill(std::move(callback));
        }
        return Me();
    }

    [[nodiscard]] const std::shared_ptr<detail::TweenCore>& Core() const { return core; }

protected:
    BasicTweenHandle() = default;
    explicit BasicTweenHandle(std::shared_ptr<detail::TweenCore> tween) : core(std::move(tween)) {}

    std::shared_ptr<detail::TweenCore> core;

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

class TweenHandle : public BasicTweenHandle<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> tween) : BasicTweenHandle(std::move(tween)) {}

    // Has no effect on a sequence.
    TweenHandle& SetEase(Ease ease, float overshoot = DefaultOvershoot);
    // The end value is an offset from the start value. Before the tween starts.
    TweenHandle& SetRelative(bool relative = true);
};

class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<detail::SequenceCore> sequence);

    operator TweenHandle() const { return TweenHandle(core); }

    // Editing works until the sequence starts (its first update).
    // After the current end.
    SequenceHandle& Append(const TweenHandle& tween);
    // At the start time of the last tween appended, joined or inserted.
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& Insert(float time, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    // Shifts everything already placed later by seconds.
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float time, std::function<void()> callback);

private:
    [[nodiscard]] detail::SequenceCore* Sequence() const;
};

}  // namespace engine
