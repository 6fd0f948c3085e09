#pragma once
// Delayed calls in scaled game time: Invoke(method, seconds), cancellable by method. A call whose
// owner has been destroyed never runs; it still runs when its owner is inactive.

#include <cstdint>
#include <functional>

#include "engine/core/object.h"

namespace engine {

class DelayedCalls {
public:
    // key identifies the method (for cancelling); owner's death drops the call.
    static void Schedule(const Life& owner, const void* key, float seconds, std::function<void()> call,
                         float repeatRate = -1.0f);
    static void Cancel(const Life& owner, const void* key);
    static void CancelAll(const Life& owner);
    [[nodiscard]] static bool IsScheduled(const Life& owner, const void* key);
    [[nodiscard]] static int Count();

    // Driven by the main loop after the components' Update.
    static void RunDue();
    static void Clear();
};

}  // namespace engine
