/*
 * Keeps named reset callbacks and runs them in the order their names were first added; adding a
 * name again replaces its callback in place.
 */
#include "engine/core/state_reset.h"

#include <utility>
#include <vector>

namespace engine {
namespace {
std::vector<std::pair<std::string, std::function<void()>>>& Resets() {
    static std::vector<std::pair<std::string, std::function<void()>>> resets;
    return resets;
}
}  // namespace

void StateReset::Add(const std::string& name, std::function<void()> reset) {
    for (auto& entry : Resets()) {
        if (entry.first == name) {
            entry.second = std::move(reset);
            return;
        }
    }
    Resets().emplace_back(name, std::move(reset));
}

void StateReset::RunAll() {
    // A callback must not add a new name, since growing the vector would invalidate this loop.
    for (auto& entry : Resets()) {
        entry.second();
    }
}

}  // namespace engine
