/*
 * Passes chained edits on to the shared core and returns the same handle, so calls can be strung
 * together. With an empty handle the edit is skipped and the chain still continues. Ease and
 * relative reach only cores that prove to be Tweeners at run time, while the sequence edits go
 * straight to the SequenceCore.
 */
#include "engine/tween/tween_handle.h"

#include "engine/tween/sequence_core.h"

namespace engine {

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot) {
    // The cast gives null both for an empty handle and for a sequence converted to a TweenHandle,
    // so one test covers both.
    if (auto* tweener = dynamic_cast<detail::Tweener*>(core.get())) {
        tweener->SetEase(ease, overshoot);
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (auto* tweener = dynamic_cast<detail::Tweener*>(core.get())) {
        tweener->SetRelative(relative);
    }
    return *this;
}

SequenceHandle::SequenceHandle(std::shared_ptr<detail::SequenceCore> sequence)
    : BasicTweenHandle(std::move(sequence)) {}

detail::SequenceCore* SequenceHandle::Sequence() const {
    // Unchecked cast: it holds because this class's constructors leave core either null or
    // pointing to a SequenceCore.
    return static_cast<detail::SequenceCore*>(core.get());
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    if (core) {
        Sequence()->Append(tween.Core());
    }
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (core) {
        Sequence()->Join(tween.Core());
    }
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float time, const TweenHandle& tween) {
    if (core) {
        Sequence()->Insert(time, tween.Core());
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (core) {
        Sequence()->AppendInterval(seconds);
    }
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (core) {
        Sequence()->PrependInterval(seconds);
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (core) {
        Sequence()->AppendCallback(std::move(callback));
    }
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float time, std::function<void()> callback) {
    if (core) {
        Sequence()->InsertCallback(time, std::move(callback));
    }
    return *this;
}

}  // namespace engine
