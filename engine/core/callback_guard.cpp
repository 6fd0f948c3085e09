/*
 * Turns an exception from a callback into a log line, or passes it on in strict mode before
 * anything is logged or noted. Outside strict mode Report also hands a ContentError to the shared
 * slot that TakeContentError empties.
 */
#include "engine/core/callback_guard.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {
bool strictMode = false;

std::optional<ContentError>& NotedContentError() {
    static std::optional<ContentError> noted;
    return noted;
}
}  // namespace

void CallbackGuard::SetStrict(bool strict) { strictMode = strict; }
bool CallbackGuard::Strict() { return strictMode; }

void CallbackGuard::Report(std::string_view where, std::exception_ptr failure) {
    if (strictMode) {
        std::rethrow_exception(failure);
    }
    std::string message = "Exception in " + std::string(where) + ": ";
    try {
        // Rethrown to recover its type. ContentError derives from std::exception, so its handler
        // must come first or it would not be noted.
        std::rethrow_exception(failure);
    } catch (const ContentError& e) {
        NoteContentError(e);
        message += e.what();
    } catch (const std::exception& e) {
        message += e.what();
    } catch (...) {
        message += "unknown failure";
    }
    Log::Error(message);
}

void CallbackGuard::NoteContentError(const ContentError& error) {
    if (!NotedContentError()) {
        NotedContentError().emplace(error);
    }
}

std::optional<ContentError> CallbackGuard::TakeContentError() {
    std::optional<ContentError> taken = std::move(NotedContentError());
    // A moved-from optional still holds a value; without the reset, later errors would not be
    // noted.
    NotedContentError().reset();
    return taken;
}

}  // namespace engine
