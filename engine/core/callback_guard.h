#pragma once
// The engine calls into components, routines, delayed calls and tweens through a guard: a
// failure there is logged with what was being called and the frame goes on, as players expect of
// a running game. Tests switch on strict mode so that failures reach them instead.

#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/content_error.h"

namespace engine {

class CallbackGuard {
public:
    static void SetStrict(bool strict);
    [[nodiscard]] static bool Strict();
    // Logs the failure in flight (call from a catch block) or rethrows it in strict mode. A
    // ContentError is also noted.
    static void Report(std::string_view where, std::exception_ptr failure);

    // Bad content that the game lived with (logged, then went on or fell back): the first one since
    // the last take, so that the executable can refuse to start on bad content found while starting.
    static void NoteContentError(const ContentError& error);
    [[nodiscard]] static std::optional<ContentError> TakeContentError();

    template <class Fn>
    static void Run(std::string_view where, Fn&& fn) {
        try {
            std::forward<Fn>(fn)();
        } catch (...) {
            Report(where, std::current_exception());
        }
    }
};

}  // namespace engine
