/*
 * Records and logs each InitSdk and StartSdk call in one process-wide state and passes reports on
 * to a single listener. InitSdk has to come first with a non-empty key, since StartSdk otherwise
 * only records the call and warns. A successful start sends a fixed organic report through
 * Deliver, synchronously, before StartSdk returns. Deliver drops a report when there is no
 * listener or when the listener was an engine object that is gone.
 */
#include "sdk/attribution/attribution.h"

#include "engine/core/log.h"
#include "engine/core/state_reset.h"

namespace sdk {
namespace {

struct State {
    bool initialized = false;
    bool started = false;
    ConversionDataListener* listener = nullptr;
    // Set when the listener is an engine object, which may be destroyed before a report.
    bool owned = false;
    engine::Life owner;
    std::vector<std::string> calls;
};

State& S() {
    static State state;
    // The static initialiser runs on the first call of S() only, so the reset hook is added once.
    static const bool registered = [] {
        engine::StateReset::Add("sdk.Attribution", &Attribution::Reset);
        return true;
    }();
    (void)registered;
    return state;
}

void Record(std::string call) {
    engine::Log::Info("Attribution: " + call);
    S().calls.push_back(std::move(call));
}

}  // namespace

void Attribution::InitSdk(const std::string& devKey, const std::string& appId,
                          ConversionDataListener* listener) {
    State& s = S();
    s.initialized = !devKey.empty();
    s.listener = listener;
    // The listener interface does not derive from engine::Object, so a run-time cross-cast finds
    // out whether this listener is also one. Any other listener is not tracked and has to outlive
    // its use here.
    const auto* object = dynamic_cast<const engine::Object*>(listener);
    s.owned = object != nullptr;
    s.owner = object != nullptr ? object->GetLife() : engine::Life();
    Record(std::string("InitSdk(devKey: ") + (devKey.empty() ? "empty" : "set") +
           ", appId: " + (appId.empty() ? "empty" : "set") + ")");
}

void Attribution::StartSdk() {
    State& s = S();
    Record("StartSdk()");
    if (!s.initialized) {
        engine::Log::Warning("Attribution: started without a developer key; nothing is reported.");
        return;
    }
    s.started = true;
    // The flag is set before the delivery, so a listener that asks IsStarted() from its callback
    // gets true.
    Deliver(Report::ConversionData, R"({"af_status":"Organic","is_first_launch":true})");
}

const std::vector<std::string>& Attribution::Calls() {
    return S().calls;
}

bool Attribution::IsStarted() {
    return S().started;
}

void Attribution::Deliver(Report report, const std::string& text) {
    State& s = S();
    if (s.listener == nullptr || (s.owned && !s.owner.Alive())) {
        return;
    }
    switch (report) {
        case Report::ConversionData:
            s.listener->OnConversionDataSuccess(text);
            break;
        case Report::ConversionDataFail:
            s.listener->OnConversionDataFail(text);
            break;
        case Report::AppOpenAttribution:
            s.listener->OnAppOpenAttribution(text);
            break;
        case Report::AppOpenAttributionFailure:
            s.listener->OnAppOpenAttributionFailure(text);
            break;
    }
}

void Attribution::Reset() {
    S() = State{};
}

}  // namespace sdk
