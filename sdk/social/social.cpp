/*
 * Records and logs Init and ActivateApp in one process-wide state. Init has to come first, because
 * an activation before it leaves a warning and no record. Reset, hooked into the engine's state
 * reset on first use, clears the record and the initialised flag together.
 */
#include "sdk/social/social.h"

#include "engine/core/log.h"
#include "engine/core/state_reset.h"

namespace sdk {
namespace {

struct State {
    bool initialized = false;
    std::vector<std::string> calls;
};

State& S() {
    static State state;
    static const bool registered = [] {
        engine::StateReset::Add("sdk.Social", &Social::Reset);
        return true;
    }();
    (void)registered;
    return state;
}

void Record(std::string call) {
    engine::Log::Info("Social: " + call);
    S().calls.push_back(std::move(call));
}

}  // namespace

bool Social::IsInitialized() {
    return S().initialized;
}

void Social::Init() {
    Record("Init()");
    S().initialized = true;
}

void Social::ActivateApp() {
    if (!S().initialized) {
        engine::Log::Warning("Social: an app activation before Init is ignored.");
        return;
    }
    Record("ActivateApp()");
}

const std::vector<std::string>& Social::Calls() {
    return S().calls;
}

void Social::Reset() {
    S() = State{};
}

}  // namespace sdk
