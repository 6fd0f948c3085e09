#pragma once
// Runs every tween. The main loop calls Update once per frame; tweens are updated in the order
// in which they were created, each by scaled game time or, if it asked for it, by real time.
// Tweens created during an update first move on the next one.

#include <memory>

#include "engine/tween/tween_core.h"

namespace engine {

class TweenManager {
public:
    static void Update(float scaledDelta, float unscaledDelta);
    // Ends every tween without running any callback (scene reload, tests).
    static void KillAll();
    // Tweens and sequences that are neither completed nor killed, nested ones not counted.
    [[nodiscard]] static int ActiveCount();

    // Used by the factories: the tween moves from the next update on.
    static void Add(std::shared_ptr<detail::TweenCore> tween);
};

}  // namespace engine
