/*
 * Runs coroutines as routines that belong to an owner and sleep between waits. Routines::Start
 * creates an entry and runs the coroutine to its first wait; each wait's await_suspend records in
 * that entry what to wait for. The main loop then calls ResumeFixedStep and ResumeFrame, which
 * test the entries and resume those that are due. Stopping only sets a flag, and the coroutine
 * frames are freed by CompactWhenIdle once no routine is being resumed.
 */
#include "engine/time/routine.h"

#include <algorithm>
#include <vector>

#include "engine/core/callback_guard.h"
#include "engine/time/time.h"

namespace engine {

namespace detail {
struct RoutineEntry {
    uint64_t id = 0;
    Life owner;
    Routine top;
    // The innermost suspended coroutine, which differs from top while top awaits a nested routine.
    // This is the one to resume.
    std::coroutine_handle<Routine::promise_type> current;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;
    std::function<bool()> condition;
    int64_t registeredFrame = 0;
    int64_t registeredFixedStep = 0;
    bool registeredInFixedStep = false;
    bool stopped = false;
};
}  // namespace detail

namespace {

using detail::RoutineEntry;

struct SchedulerState {
    // Held by pointer because promises and running code keep addresses of entries, which must
    // survive growth of the vector.
    std::vector<std::unique_ptr<RoutineEntry>> entries;
    uint64_t nextId = 1;
    // Above 0 while any routine is being resumed, including a Start made from within another
    // routine.
    int resumeDepth = 0;
};

SchedulerState& S() {
    static SchedulerState state;
    return state;
}

void Register(std::coroutine_handle<Routine::promise_type> h, WaitKind kind) {
    RoutineEntry* entry = h.promise().entry;
    if (entry == nullptr) {
        throw std::logic_error("A routine waited without being started through StartCoroutine.");
    }
    // Also moves current back to the outer coroutine when it waits again after a nested routine
    // has ended.
    entry->current = h;
    entry->wait = kind;
    entry->registeredFrame = Time::FrameCount();
    entry->registeredFixedStep = Time::FixedStepCount();
    entry->registeredInFixedStep = Time::InFixedStep();
}

// Resumes the entry's current coroutine; returns true when the whole routine has ended.
bool ResumeEntry(RoutineEntry& entry) {
    // Cleared before resuming, because the coroutine may register its next wait during resume()
    // and that must not be overwritten.
    entry.wait = WaitKind::None;
    entry.condition = nullptr;
    entry.current.resume();
    if (!entry.top.Done()) {
        return false;
    }
    if (auto failure = entry.top.Failure()) {
        // Set before reporting, so the entry counts as stopped even if Report throws.
        entry.stopped = true;
        CallbackGuard::Report("a routine", failure);
    }
    return true;
}

bool DueInFramePhase(const RoutineEntry& entry) {
    // A wait begun in this frame is not over in the same frame, unless it began in a fixed step:
    // NextFrame awaited in frame 10 resumes in frame 11, but awaited in a fixed step of frame 10
    // it resumes later in frame 10.
    if (entry.registeredFrame >= Time::FrameCount() && !entry.registeredInFixedStep) {
        return false;
    }
    switch (entry.wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::GameSeconds: return Time::GameTimeAsDouble() + 1e-6 >= entry.resumeAt;
        case WaitKind::RealSeconds: return Time::RealTimeAsDouble() + 1e-6 >= entry.resumeAt;
        case WaitKind::Condition: return entry.condition && entry.condition();
        // NextFixedStep waits end up here; ResumeFixedStep handles them.
        default: return false;
    }
}

void CompactWhenIdle() {
    SchedulerState& s = S();
    if (s.resumeDepth == 0) {
        // Erasing an entry destroys its coroutine frame, so this must wait until no routine can be
        // executing.
        std::erase_if(s.entries, [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped; });
    }
}

template <class Due>
void ResumeWhere(Due due) {
    SchedulerState& s = S();
    ++s.resumeDepth;
    // Routines started while resuming are appended and have already run to their first wait.
    const size_t count = s.entries.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *s.entries[i];
        if (entry.stopped) {
            continue;
        }
        if (!entry.owner.Alive()) {
            entry.stopped = true;
            continue;
        }
        // Starts as false, so a condition that fails to give an answer leaves the routine waiting.
        bool isDue = false;
        CallbackGuard::Run("a routine's wait condition", [&] { isDue = due(entry); });
        if (!isDue) {
            continue;
        }
        // Starts as true, so a resume that does not return normally stops the routine.
        bool ended = true;
        CallbackGuard::Run("a routine", [&] { ended = ResumeEntry(entry); });
        if (ended) {
            entry.stopped = true;
        }
    }
    --s.resumeDepth;
    CompactWhenIdle();
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) {
            handle.destroy();
        }
        handle = std::exchange(other.handle, nullptr);
    }
    return *this;
}

// Destroying a frame also destroys the Routine objects living in it, so nested routines go with
// the outer one.
Routine::~Routine() {
    if (handle) {
        handle.destroy();
    }
}

// The nested routine shares the outer one's entry, so its waits register there, and it remembers
// whom to continue when it ends. Returning its handle starts it at once.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) {
    promise_type& child = handle.promise();
    child.entry = awaiting.promise().entry;
    child.parent = awaiting;
    if (child.entry != nullptr) {
        child.entry->current = handle;
    }
    return handle;
}

// Raises the nested routine's failure inside the awaiting one, which may catch it; uncaught, it
// climbs to the top routine, where ResumeEntry reports it.
void Routine::await_resume() {
    if (handle && handle.promise().failure) {
        std::rethrow_exception(handle.promise().failure);
    }
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    // Must come first: it throws when there is no entry, before the next line uses the pointer.
    Register(h, WaitKind::GameSeconds);
    h.promise().entry->resumeAt = Time::GameTimeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Register(h, WaitKind::RealSeconds);
    h.promise().entry->resumeAt = Time::RealTimeAsDouble() + seconds;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Register(h, WaitKind::NextFrame);
}

void NextFixedStep::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Register(h, WaitKind::NextFixedStep);
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    Register(h, WaitKind::Condition);
    // await_ready has already tested the condition once, so it can be moved out of the awaiter
    // now.
    h.promise().entry->condition = std::move(condition);
}

RoutineHandle Routines::Start(const Life& owner, Routine routine) {
    if (!routine.Valid() || routine.Done() || !owner.Alive()) {
        return {};
    }
    SchedulerState& s = S();
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = s.nextId++;
    entry->owner = owner;
    entry->top = std::move(routine);
    entry->current = entry->top.handle;
    // Must be set before the first resume, since Register finds the entry through the promise.
    entry->top.handle.promise().entry = entry.get();
    RoutineEntry& started = *entry;
    s.entries.push_back(std::move(entry));
    // Copied because the compaction below may free the entry, for example when the routine stopped
    // itself.
    const uint64_t id = started.id;
    bool ended = true;
    // The routine may start or stop others while it runs: nothing is compacted until it waits.
    ++s.resumeDepth;
    try {
        ended = ResumeEntry(started);
    } catch (...) {
        started.stopped = true;
        --s.resumeDepth;
        CompactWhenIdle();
        throw;
    }
    --s.resumeDepth;
    if (ended) {
        started.stopped = true;
    }
    CompactWhenIdle();
    return ended ? RoutineHandle{} : RoutineHandle{id};
}

// A routine that stops itself still runs on to its next wait. An empty handle matches nothing, as
// ids start at 1.
void Routines::Stop(RoutineHandle handle) {
    for (auto& entry : S().entries) {
        if (entry->id == handle.id && !entry->stopped) {
            entry->stopped = true;
            // Frames are destroyed when the list is next compacted, never while they may be running.
        }
    }
}

void Routines::StopAll(const Life& owner) {
    for (auto& entry : S().entries) {
        if (entry->owner.SameAs(owner)) {
            entry->stopped = true;
        }
    }
}

bool Routines::IsRunning(RoutineHandle handle) {
    for (auto& entry : S().entries) {
        if (entry->id == handle.id) {
            return !entry->stopped && entry->owner.Alive();
        }
    }
    return false;
}

int Routines::Count() {
    return static_cast<int>(std::count_if(S().entries.begin(), S().entries.end(), [](const auto& e) {
        // Entries of dead owners stay in the list until a resume pass flags them, so they are left
        // out here.
        return !e->stopped && e->owner.Alive();
    }));
}

int Routines::CountOf(const Life& owner) {
    return static_cast<int>(std::count_if(S().entries.begin(), S().entries.end(), [&](const auto& e) {
        return !e->stopped && e->owner.SameAs(owner) && e->owner.Alive();
    }));
}

void Routines::ResumeFixedStep() {
    ResumeWhere([](const RoutineEntry& entry) {
        // A wait registered during step 5 is not met by step 5 itself, only from step 6 on.
        return entry.wait == WaitKind::NextFixedStep && entry.registeredFixedStep < Time::FixedStepCount();
    });
}

// Real-time waits are checked here too, so they still end while the time scale is 0.
void Routines::ResumeFrame() { ResumeWhere(DueInFramePhase); }

void Routines::Clear() {
    SchedulerState& s = S();
    s.entries.clear();
}

}  // namespace engine
