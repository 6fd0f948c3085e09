#include "engine/core/callback_guard.h"

#include <stdexcept>
#include <string>
#include <unordered_set>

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
    std::string what;
    try {
        std::rethrow_exception(failure);
    } catch (const ContentError& e) {
        NoteContentError(e);
        what = e.what();
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown failure";
    }
    // One fault often fails every component of a kind on every frame: the first place is named,
    // the others share one line, which the log writes once and counts.
    static std::unordered_set<std::string> reported;
    if (reported.size() >= 4096) {
        reported.clear();
    }
    if (reported.insert(what).second) {
        Log::Error("Exception in " + std::string(where) + ": " + what);
    } else {
        Log::Error("Exception again, in the place above or another: " + what);
    }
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
