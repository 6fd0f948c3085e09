/*
 * Holds callbacks in one process-wide list and runs those whose game time has come. Schedule
 * appends an entry, the cancel functions only flag entries, and RunDue picks the due ones, runs
 * them in time order and then erases the finished ones. Because callbacks may schedule or cancel
 * while RunDue is going through the list, nothing is erased until the outermost RunDue has
 * finished.
 */
#include "engine/time/delayed_calls.h"

#include <algorithm>
#include <vector>

#include "engine/core/callback_guard.h"
#include "engine/time/time.h"

namespace engine {
namespace {

struct Call {
    Life owner;
    // Compared by address only, together with the owner.
    const void* key = nullptr;
    double dueTime = 0.0;
    // Zero or less means the call runs once.
    float repeatRate = -1.0f;
    std::function<void()> call;
    int64_t registeredFrame = 0;
    bool registeredInFixedStep = false;
    bool cancelled = false;
};

struct CallsState {
    std::vector<Call> calls;
    // Depth of nested RunDue calls; entries are erased only at 0, which keeps the collected
    // indices valid.
    int running = 0;
};

CallsState& S() {
    static CallsState state;
    return state;
}

}  // namespace

void DelayedCalls::Schedule(const Life& owner, const void* key, float seconds, std::function<void()> call,
                            float repeatRate) {
    Call entry;
    entry.owner = owner;
    entry.key = key;
    // Negative delays count as 0. Inside a fixed step the clock read here is the fixed-step time,
    // not the frame's.
    entry.dueTime = Time::GameTimeAsDouble() + std::max(0.0f, seconds);
    entry.repeatRate = repeatRate;
    entry.call = std::move(call);
    entry.registeredFrame = Time::FrameCount();
    entry.registeredInFixedStep = Time::InFixedStep();
    S().calls.push_back(std::move(entry));
}

void DelayedCalls::Cancel(const Life& owner, const void* key) {
    for (Call& call : S().calls) {
        if (call.owner.SameAs(owner) && call.key == key) {
            call.cancelled = true;
        }
    }
}

void DelayedCalls::CancelAll(const Life& owner) {
    for (Call& call : S().calls) {
        if (call.owner.SameAs(owner)) {
            call.cancelled = true;
        }
    }
}

bool DelayedCalls::IsScheduled(const Life& owner, const void* key) {
    return std::any_of(S().calls.begin(), S().calls.end(), [&](const Call& call) {
        return !call.cancelled && call.owner.SameAs(owner) && call.key == key && call.owner.Alive();
    });
}

int DelayedCalls::Count() {
    return static_cast<int>(std::count_if(S().calls.begin(), S().calls.end(),
                                          [](const Call& call) { return !call.cancelled && call.owner.Alive(); }));
}

void DelayedCalls::RunDue() {
    CallsState& s = S();
    ++s.running;
    const double now = Time::GameTimeAsDouble() + 1e-6;
    // Calls due at the same time run in the order they were scheduled.
    std::vector<size_t> due;
    for (size_t i = 0; i < s.calls.size(); ++i) {
        const Call& call = s.calls[i];
        // A call scheduled in this frame outside a fixed step waits for a later frame, even with a
        // delay of 0. One scheduled in a fixed step of this frame may already run now.
        const bool fresh = call.registeredFrame >= Time::FrameCount() && !call.registeredInFixedStep;
        if (!call.cancelled && !fresh && call.dueTime <= now) {
            due.push_back(i);
        }
    }
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return s.calls[a].dueTime < s.calls[b].dueTime; });
    for (size_t index : due) {
        Call& call = s.calls[index];
        // An earlier callback of this same pass may have cancelled it.
        if (call.cancelled) {
            continue;
        }
        if (!call.owner.Alive()) {
            call.cancelled = true;
            continue;
        }
        // Copied because the callback may schedule more calls, and the growing vector would then
        // move the entry while it runs. For the same reason the entry is updated before the call
        // and not touched after it.
        std::function<void()> fn = call.call;
        if (call.repeatRate > 0.0f) {
            // Counts from the due time, not from now, so late frames cause no drift: due at 1.0
            // with rate 0.5 and run at 1.03, it is next due at 1.5. It runs at most once per pass,
            // even when several periods have gone by.
            call.dueTime += call.repeatRate;
        } else {
            call.cancelled = true;
        }
        CallbackGuard::Run("a delayed call", fn);
    }
    --s.running;
    if (s.running == 0) {
        std::erase_if(s.calls, [](const Call& call) { return call.cancelled || !call.owner.Alive(); });
    }
}

void DelayedCalls::Clear() { S().calls.clear(); }

}  // namespace engine
