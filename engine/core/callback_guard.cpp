#include "engine/core/callback_guard.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {
bool strictMode = false;
}

void CallbackGuard::SetStrict(bool strict) { strictMode = strict; }
bool CallbackGuard::Strict() { return strictMode; }

void CallbackGuard::Report(std::string_view where, std::exception_ptr failure) {
    if (strictMode) {
        std::rethrow_exception(failure);
    }
    std::string message = "Exception in " + std::string(where) + ": ";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        message += e.what();
    } catch (...) {
        message += "unknown failure";
    }
    Log::Error(message);
}

}  // namespace engine
