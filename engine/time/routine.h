#pragma once
// Timed routines written as C++20 coroutines.
//
//   engine::Routine PlayerMoving::Climbing() {
//       co_await engine::WaitForSeconds(0.7f);
//       ...
//   }
//   StartCoroutine(Climbing());
//
// A routine runs at once up to its first wait, then resumes when the wait is over: game seconds
// and the next frame are checked after the components' Update, the next fixed step after the
// components' FixedUpdate. A routine belongs to an owner (a component) and never runs again once
// the owner is gone. Write routines as member functions or free functions taking parameters by
// value: a lambda coroutine's captures and reference parameters dangle once the caller returns.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace engine {

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, NextFixedStep, Condition };

namespace detail {
struct RoutineEntry;
}

class Routine;
struct WaitForSeconds;
struct WaitForSecondsRealtime;
struct NextFrame;
struct NextFixedStep;
struct WaitUntil;

// What a routine may await: the engine's waits and other routines. Anything else (a
// std::suspend_always, another library's awaitable) would park it where no clock resumes it.
template <class W>
inline constexpr bool IsRoutineWait =
    std::is_same_v<W, WaitForSeconds> || std::is_same_v<W, WaitForSecondsRealtime> ||
    std::is_same_v<W, NextFrame> || std::is_same_v<W, NextFixedStep> || std::is_same_v<W, WaitUntil> ||
    std::is_same_v<W, Routine>;

class Routine {
public:
    struct promise_type {
        detail::RoutineEntry* entry = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ToParent {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                    auto parent = self.promise().parent;
                    return parent ? parent : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return ToParent{};
        }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        template <class W>
        W&& await_transform(W&& wait) noexcept {
            static_assert(IsRoutineWait<std::remove_cvref_t<W>>,
                          "a routine awaits only engine waits (WaitForSeconds, WaitForSecondsRealtime, "
                          "NextFrame, NextFixedStep, WaitUntil) or another Routine");
            return std::forward<W>(wait);
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    [[nodiscard]] bool Valid() const { return static_cast<bool>(handle); }
    [[nodiscard]] bool Done() const { return !handle || handle.done(); }
    [[nodiscard]] std::exception_ptr Failure() const { return handle ? handle.promise().failure : nullptr; }

    // Awaiting another routine runs it as part of this one; this one resumes when it ends.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting);
    void await_resume();

private:
    friend class Routines;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    std::coroutine_handle<promise_type> handle;
};

// Identifies a started routine, so it can be stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Waits. Each is awaited inside a routine.
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first frame (after Update) in which the condition holds; checked every frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// The process-wide routine scheduler.
class Routines {
public:
    // Runs the routine at once up to its first wait. An empty or finished routine yields an empty handle.
    static RoutineHandle Start(const Life& owner, Routine routine);
    static void Stop(RoutineHandle handle);
    static void StopAll(const Life& owner);
    [[nodiscard]] static bool IsRunning(RoutineHandle handle);
    [[nodiscard]] static int Count();
    [[nodiscard]] static int CountOf(const Life& owner);

    // Driven by the main loop.
    static void ResumeFixedStep();
    static void ResumeFrame();
    static void Clear();
};

}  // namespace engine
