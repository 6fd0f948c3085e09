/*
 * Registers every new tween with the manager before returning its handle, so it runs even if the
 * handle is dropped.
 */
#include "engine/tween/tweens.h"

namespace engine {

SequenceHandle Tweens::Sequence() {
    auto sequence = std::make_shared<detail::SequenceCore>();
    TweenManager::Add(sequence);
    return SequenceHandle(std::move(sequence));
}

TweenHandle Tweens::Start(std::shared_ptr<detail::TweenCore> tween) {
    TweenManager::Add(tween);
    return TweenHandle(std::move(tween));
}

}  // namespace engine
