/*
 * Simulates an ad mediation SDK inside the process, from loading to showing, rewarding and closing
 * ads. The calls work on the single State behind S(), and Advance, run by the frame loop before
 * the update, lets time pass and raises the callbacks: first a due initialisation, then due loads,
 * then the ad on screen. A caller sets the key, initialises, loads a unit, shows it once ready and
 * loads it again after it is hidden. Callbacks may call back into these functions, so state is
 * brought up to date before a callback runs.
 */
#include "sdk/ad_mediation/ad_mediation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/state_reset.h"
#include "engine/platform/application.h"
#include "engine/scene/assets.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/time/time.h"
#include "sdk/ad_mediation/ad_mediation_types.h"
#include "sdk/ad_mediation/stand_in.h"

namespace sdk {
namespace {

constexpr const char* AdOverlayTemplate = "templates/sdk/MediationAd.template.json";
constexpr const char* DebuggerTemplate = "templates/sdk/MediationDebugger.template.json";
constexpr const char* SystemName = "AdMediation";

// One ad unit, identified by id and format together. Its state goes from Idle to Loading to Ready
// to Showing and back to Idle; a failed load goes from Loading straight back to Idle, open to
// another try.
struct Unit {
    std::string id;
    AdFormat format = AdFormat::Interstitial;
    int number = 0;
    AdUnitState state = AdUnitState::Idle;
    double dueAt = 0.0;
    // Tick the load began in; it completes in a later tick even with a latency of 0.
    uint64_t startedTick = 0;
    bool fills = false;
};

struct Settings {
    float fillRate = 0.9f;
    float minLatency = 0.3f;
    float maxLatency = 1.2f;
    float initializationDelay = 0.5f;
    bool offline = false;
    std::optional<AdAutoClose> autoClose;
    uint64_t seed = 1;
};

// Runs that inject faults (the soak script) set them from outside: SIZESHIFT_ADS_FILL (share of
// loads that fill, 0 to 1), SIZESHIFT_OFFLINE=1 (no network) and SIZESHIFT_ADS_SEED (the draws).
Settings SettingsFromEnvironment() {
    Settings settings;
    auto read = [](const char* name, auto parse) {
        const char* text = std::getenv(name);
        if (text != nullptr && *text != '\0' && !parse(std::string_view(text))) {
            engine::Log::Warning(std::string("Ad mediation: ignoring ") + name + "='" + text + "'.");
        }
    };
    read("SIZESHIFT_ADS_FILL", [&](std::string_view text) {
        float rate = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rate);
        // The whole text must be one number, so "0.5x" is refused, and the negated range test also
        // refuses NaN, which a test for below 0 or above 1 would let through.
        if (error != std::errc() || end != text.data() + text.size() || !(rate >= 0.0f && rate <= 1.0f)) {
            return false;
        }
        settings.fillRate = rate;
        return true;
    });
    read("SIZESHIFT_OFFLINE", [&](std::string_view text) {
        settings.offline = text == "1";
        return text == "1" || text == "0";
    });
    read("SIZESHIFT_ADS_SEED", [&](std::string_view text) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), settings.seed);
        return error == std::errc() && end == text.data() + text.size();
    });
    return settings;
}

struct State {
    Settings settings = SettingsFromEnvironment();
    // Declared after settings because members initialise in declaration order and the generator
    // needs the seed.
    std::mt19937_64 random{settings.seed};
    std::string key;
    bool initialized = false;
    bool initializing = false;
    double initializedAt = 0.0;
    bool consent = false;
    bool ageRestricted = false;
    bool doNotSell = false;
    std::vector<Unit> units;
    double now = 0.0;
    uint64_t tick = 0;
    std::optional<AdMediationStandIn::ShowingAd> showing;
    std::string showingUnit;
    // Tells an ad whose overlay was destroyed from one that never got an overlay; both leave the
    // reference empty.
    bool overlayMade = false;
    engine::Ref<engine::GameObject> overlay;
    engine::Ref<engine::GameObject> debugger;
    AdMediationCallbacks callbacks;
};

State& S() {
    static State state;
    return state;
}

const char* FormatName(AdFormat format) {
    return format == AdFormat::Interstitial ? "interstitial" : "rewarded";
}

std::string UnitName(const Unit& unit) {
    return std::string(FormatName(unit.format)) + " unit " + std::to_string(unit.number);
}

// The frame loop drives the stand-in; registered again whenever something has removed it.
void EnsureRunning() {
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        engine::StateReset::Add("sdk.AdMediation", &AdMediationStandIn::Reset);
    }
    if (!engine::Frame::HasSystem(SystemName)) {
        engine::Frame::AddSystem(engine::FramePhase::BeforeUpdate, SystemName,
                                 [] { AdMediationStandIn::Advance(engine::Time::UnscaledDeltaTime()); });
    }
}

float DrawLatency() {
    State& s = S();
    const float low = s.settings.minLatency;
    const float high = std::max(low, s.settings.maxLatency);
    // The distribution excludes its upper bound, so the bound moves up by one float step to let
    // the maximum itself be drawn.
    return std::uniform_real_distribution<float>(low, std::nextafter(high, high + 1.0f))(s.random);
}

Unit* FindUnit(const std::string& id, AdFormat format) {
    for (Unit& unit : S().units) {
        if (unit.id == id && unit.format == format) {
            return &unit;
        }
    }
    return nullptr;
}

// Finds or creates the unit. Numbers count from 1 within a format: two interstitial units and then
// a rewarded one become interstitial 1, interstitial 2 and rewarded 1. The returned reference
// lasts until the next append.
Unit& UnitFor(const std::string& id, AdFormat format) {
    if (Unit* found = FindUnit(id, format)) {
        return *found;
    }
    State& s = S();
    const auto sameFormat = std::count_if(s.units.begin(), s.units.end(),
                                          [format](const Unit& unit) { return unit.format == format; });
    Unit unit;
    unit.id = id;
    unit.format = format;
    unit.number = static_cast<int>(sameFormat) + 1;
    s.units.push_back(std::move(unit));
    return s.units.back();
}

// Starts a load that CompleteLoads finishes. An empty id, a load before initialisation, or a unit
// that is already loading, ready or showing changes nothing, and none of these raises a callback.
void Load(const std::string& id, AdFormat format) {
    EnsureRunning();
    State& s = S();
    if (id.empty()) {
        engine::Log::Warning(std::string("Ad mediation: a ") + FormatName(format) +
                             " load without an ad unit is ignored.");
        return;
    }
    if (!s.initialized) {
        engine::Log::Warning(std::string("Ad mediation: a ") + FormatName(format) +
                             " load before the SDK is initialised is ignored.");
        return;
    }
    Unit& unit = UnitFor(id, format);
    if (unit.state != AdUnitState::Idle) {
        return;
    }
    unit.state = AdUnitState::Loading;
    // The latency is drawn before the fill for each accepted load, so the same seed and the same
    // sequence of loads give the same outcomes.
    unit.dueAt = s.now + DrawLatency();
    unit.startedTick = s.tick;
    // With a rate of 0.9 a draw of 0.42 fills and 0.95 does not. The result is fixed here, so
    // changing the rate later does not alter a load under way.
    unit.fills = std::uniform_real_distribution<float>(0.0f, 1.0f)(s.random) < s.settings.fillRate;
}

bool IsReady(const std::string& id, AdFormat format) {
    const Unit* unit = FindUnit(id, format);
    return unit != nullptr && unit->state == AdUnitState::Ready;
}

// Leaves made null when no scene is active or the template raises a ContentError, which is logged;
// callers carry on without a screen.
void MakeOverlay(engine::GameObject*& made, const char* path) {
    made = nullptr;
    if (!engine::SceneManager::HasActive()) {
        return;
    }
    try {
        RegisterAdMediationTypes();
        engine::Template* source = engine::AssetDatabase::Load<engine::Template>(path);
        made = &engine::Instantiate(*source);
    } catch (const engine::ContentError& error) {
        engine::Log::Error(std::string("Ad mediation: cannot show its screen: ") + error.what());
    }
}

void Show(const std::string& id, AdFormat format, const std::string& placement) {
    EnsureRunning();
    State& s = S();
    if (s.showing) {
        engine::Log::Warning("Ad mediation: an ad is already showing; this show is ignored.");
        return;
    }
    Unit* unit = FindUnit(id, format);
    if (unit == nullptr || unit->state != AdUnitState::Ready) {
        engine::Log::Warning(std::string("Ad mediation: no ") + FormatName(format) + " ad is ready to show.");
        return;
    }
    unit->state = AdUnitState::Showing;
    AdMediationStandIn::ShowingAd ad;
    ad.format = format;
    ad.unitNumber = unit->number;
    ad.placement = placement;
    s.showing = ad;
    s.showingUnit = id;
    engine::Log::Info("Ad mediation: showing " + UnitName(*unit) + " for '" + placement + "'.");
    engine::GameObject* overlay = nullptr;
    // The ad counts as showing even when no overlay could be made, so it still runs its time, can
    // grant its reward and can be closed.
    MakeOverlay(overlay, AdOverlayTemplate);
    s.overlay = overlay;
    s.overlayMade = overlay != nullptr;
}

void CompleteLoads() {
    State& s = S();
    // Indices: a callback may load another unit, which appends; that one is due in a later tick.
    std::vector<size_t> due;
    for (size_t i = 0; i < s.units.size(); ++i) {
        const Unit& unit = s.units[i];
        // The tick test holds back a load begun earlier in this same Advance, for instance by the
        // sdkInitialized callback, even if its latency is 0.
        if (unit.state == AdUnitState::Loading && unit.dueAt <= s.now && unit.startedTick < s.tick) {
            due.push_back(i);
        }
    }
    for (const size_t i : due) {
        Unit& unit = s.units[i];
        // Copied because the callback may append a unit and so move the one referred to here.
        const std::string id = unit.id;
        const AdFormat format = unit.format;
        // Being offline is judged now and not at the start, so going offline fails loads already
        // under way, whatever their fill draw.
        if (!s.settings.offline && unit.fills) {
            unit.state = AdUnitState::Ready;
            engine::Log::Info("Ad mediation: " + UnitName(unit) + " loaded.");
            (format == AdFormat::Interstitial ? s.callbacks.interstitialLoaded : s.callbacks.rewardedAdLoaded)
                .Invoke(id);
        } else {
            unit.state = AdUnitState::Idle;
            const AdLoadError error = s.settings.offline ? AdLoadError::NoNetwork : AdLoadError::NoFill;
            engine::Log::Info("Ad mediation: " + UnitName(unit) + " failed to load (" +
                              (error == AdLoadError::NoNetwork ? "no network" : "no fill") + ").");
            (format == AdFormat::Interstitial ? s.callbacks.interstitialLoadFailed
                                              : s.callbacks.rewardedAdLoadFailed)
                .Invoke(id, error);
        }
    }
}

// Advances the ad on screen: closes it if its overlay is gone, otherwise grants a due reward and
// then applies auto close. A rewarded ad watched to the end therefore reports its reward before it
// is hidden.
void AdvanceShowing(float seconds) {
    State& s = S();
    if (!s.showing) {
        return;
    }
    if (s.overlayMade && !s.overlay) {
        // The game's scene went away under the ad: it closes with it.
        AdMediationStandIn::CloseAd();
        return;
    }
    AdMediationStandIn::ShowingAd& ad = *s.showing;
    ad.elapsed += seconds;
    if (ad.format == AdFormat::Rewarded && !ad.rewardGranted && ad.elapsed >= AdMediationStandIn::AdSeconds) {
        ad.rewardGranted = true;
        const std::string id = s.showingUnit;
        engine::Log::Info("Ad mediation: reward granted.");
        s.callbacks.rewardedAdReceivedReward.Invoke(id, AdReward{"reward", 1});
        // The callback may have closed the ad, which empties the state read below.
        if (!s.showing) {
            return;
        }
    }
    const AdAutoClose mode = AdMediationStandIn::EffectiveAutoClose();
    // CloseEarly uses the interstitial's limit for both formats, and a rewarded ad closed before
    // AdSeconds gets no reward.
    const float closeAt = mode == AdAutoClose::WatchToEnd ? AdMediationStandIn::AdSeconds
                                                          : AdMediationStandIn::InterstitialClosableAfter;
    if (mode != AdAutoClose::Off && s.showing->elapsed >= closeAt) {
        AdMediationStandIn::CloseAd();
    }
}

}  // namespace

void AdMediation::SetSdkKey(const std::string& key) {
    EnsureRunning();
    S().key = key;
}

// Only schedules the start; Advance completes it and raises sdkInitialized. With the default delay
// of 0.5, a call when the clock reads 2.0 is due at 2.5. Calling again while the start is pending
// does not postpone it.
void AdMediation::InitializeSdk() {
    EnsureRunning();
    State& s = S();
    if (s.key.empty()) {
        engine::Log::Error("Ad mediation: no SDK key was set; the SDK does not start.");
        return;
    }
    if (s.initializing) {
        return;
    }
    s.initializing = true;
    s.initializedAt = s.now + s.settings.initializationDelay;
    engine::Log::Info("Ad mediation: initialising.");
}

bool AdMediation::IsInitialized() {
    return S().initialized;
}

// Like the two flags below, consent is stored for the getters and the report; loading and showing
// do not consult it.
void AdMediation::SetHasUserConsent(bool consent) {
    S().consent = consent;
}

void AdMediation::SetIsAgeRestrictedUser(bool restricted) {
    S().ageRestricted = restricted;
}

void AdMediation::SetDoNotSell(bool doNotSell) {
    S().doNotSell = doNotSell;
}

bool AdMediation::HasUserConsent() {
    return S().consent;
}

bool AdMediation::IsAgeRestrictedUser() {
    return S().ageRestricted;
}

bool AdMediation::IsDoNotSell() {
    return S().doNotSell;
}

void AdMediation::LoadInterstitial(const std::string& adUnitId) {
    Load(adUnitId, AdFormat::Interstitial);
}

bool AdMediation::IsInterstitialReady(const std::string& adUnitId) {
    return IsReady(adUnitId, AdFormat::Interstitial);
}

void AdMediation::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(adUnitId, AdFormat::Interstitial, placement);
}

void AdMediation::LoadRewardedAd(const std::string& adUnitId) {
    Load(adUnitId, AdFormat::Rewarded);
}

bool AdMediation::IsRewardedAdReady(const std::string& adUnitId) {
    return IsReady(adUnitId, AdFormat::Rewarded);
}

void AdMediation::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(adUnitId, AdFormat::Rewarded, placement);
}

void AdMediation::ShowMediationDebugger() {
    EnsureRunning();
    State& s = S();
    if (s.debugger) {
        return;
    }
    engine::GameObject* debugger = nullptr;
    MakeOverlay(debugger, DebuggerTemplate);
    s.debugger = debugger;
}

AdMediationCallbacks& AdMediation::Callbacks() {
    return S().callbacks;
}

void AdMediationStandIn::SetFillRate(float rate) {
    S().settings.fillRate = std::clamp(rate, 0.0f, 1.0f);
}

float AdMediationStandIn::FillRate() {
    return S().settings.fillRate;
}

// Keeps the minimum at 0 or more and the maximum no lower than the minimum: 2 and 1 give 2 to 2,
// while -1 and 0.5 give 0 to 0.5. Loads under way keep their due time.
void AdMediationStandIn::SetLatency(float minSeconds, float maxSeconds) {
    Settings& settings = S().settings;
    settings.minLatency = std::max(0.0f, minSeconds);
    settings.maxLatency = std::max(settings.minLatency, maxSeconds);
}

float AdMediationStandIn::MinLatency() {
    return S().settings.minLatency;
}

float AdMediationStandIn::MaxLatency() {
    return S().settings.maxLatency;
}

void AdMediationStandIn::SetInitializationDelay(float seconds) {
    S().settings.initializationDelay = std::max(0.0f, seconds);
}

void AdMediationStandIn::SetOffline(bool offline) {
    S().settings.offline = offline;
}

bool AdMediationStandIn::Offline() {
    return S().settings.offline;
}

void AdMediationStandIn::SetAutoClose(std::optional<AdAutoClose> mode) {
    S().settings.autoClose = mode;
}

// An explicitly set mode wins. Otherwise headless runs watch to the end, and other runs leave the
// ad open until CloseAd is called or its overlay goes away.
AdAutoClose AdMediationStandIn::EffectiveAutoClose() {
    if (const auto& mode = S().settings.autoClose) {
        return *mode;
    }
    return engine::Application::IsHeadless() ? AdAutoClose::WatchToEnd : AdAutoClose::Off;
}

void AdMediationStandIn::SetSeed(uint64_t seed) {
    State& s = S();
    s.settings.seed = seed;
    s.random.seed(seed);
}

float AdMediationStandIn::ShowingAd::Remaining() const {
    return std::max(0.0f, AdSeconds - elapsed);
}

// Interstitials become closable at their own limit, rewarded ads at the same AdSeconds that earns
// the reward. CloseAd does not check this, so its caller has to.
bool AdMediationStandIn::ShowingAd::Closable() const {
    return elapsed >= (format == AdFormat::Interstitial ? InterstitialClosableAfter : AdSeconds);
}

// Null when no ad shows. The pointer refers into the state and must not be kept past the closing
// of the ad.
const AdMediationStandIn::ShowingAd* AdMediationStandIn::Showing() {
    const auto& showing = S().showing;
    return showing ? &*showing : nullptr;
}

// Takes the ad off screen and reports it hidden; without an ad it does nothing, so a second call
// raises no second callback. Everything is cleared and the unit is Idle before the callback, which
// may therefore load the unit again or show another.
void AdMediationStandIn::CloseAd() {
    State& s = S();
    if (!s.showing) {
        return;
    }
    const AdFormat format = s.showing->format;
    const std::string id = s.showingUnit;
    s.showing.reset();
    s.showingUnit.clear();
    if (engine::GameObject* overlay = s.overlay.Get()) {
        engine::Destroy(*overlay);
    }
    s.overlay.Reset();
    s.overlayMade = false;
    if (Unit* unit = FindUnit(id, format)) {
        unit->state = AdUnitState::Idle;
    }
    engine::Log::Info(std::string("Ad mediation: ") + FormatName(format) + " ad hidden.");
    (format == AdFormat::Interstitial ? s.callbacks.interstitialHidden : s.callbacks.rewardedAdHidden)
        .Invoke(id);
}

bool AdMediationStandIn::IsInitializing() {
    return S().initializing;
}

bool AdMediationStandIn::HasSdkKey() {
    return !S().key.empty();
}

// Matches by id alone, so with one id used for both formats the unit created first answers. An
// unknown id reads as Idle.
AdUnitState AdMediationStandIn::UnitState(const std::string& adUnitId) {
    for (const Unit& unit : S().units) {
        if (unit.id == adUnitId) {
            return unit.state;
        }
    }
    return AdUnitState::Idle;
}

std::string AdMediationStandIn::Report() {
    const State& s = S();
    const auto yesNo = [](bool value) { return value ? "yes" : "no"; };
    char latency[64];
    std::snprintf(latency, sizeof latency, "%.2f to %.2f s", static_cast<double>(s.settings.minLatency),
                  static_cast<double>(s.settings.maxLatency));
    std::string report;
    report += std::string("SDK key: ") + (s.key.empty() ? "missing" : "set") + "\n";
    report += std::string("SDK: ") +
              (s.initialized    ? "initialised"
               : s.initializing ? "initialising"
                                : "not started") +
              "\n";
    report += std::string("User consent: ") + yesNo(s.consent) + "\n";
    report += std::string("Age restricted: ") + yesNo(s.ageRestricted) + "\n";
    report += std::string("Do not sell: ") + yesNo(s.doNotSell) + "\n";
    // Rounded, not cut: a rate of 0.125 shows as 13%.
    report +=
        "Fill rate: " + std::to_string(static_cast<int>(std::lround(s.settings.fillRate * 100.0f))) + "%\n";
    report += std::string("Latency: ") + latency + "\n";
    report += std::string("Network: ") + (s.settings.offline ? "offline" : "online") + "\n";
    const AdAutoClose mode = EffectiveAutoClose();
    report += std::string("Auto close: ") +
              (mode == AdAutoClose::WatchToEnd   ? "watch to the end"
               : mode == AdAutoClose::CloseEarly ? "close early"
                                                 : "off") +
              "\n";
    if (s.units.empty()) {
        report += "Ad units: none loaded yet\n";
    }
    for (const Unit& unit : s.units) {
        // Indexed by the state's number, so the order must follow AdUnitState.
        static constexpr const char* States[] = {"idle", "loading", "ready", "showing"};
        std::string name = UnitName(unit);
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        report += name + ": " + States[static_cast<int>(unit.state)] + "\n";
    }
    return report;
}

// The tick rises first, so loads begun by callbacks in this step carry its number and wait for the
// next. A negative time step does not turn the clock back.
void AdMediationStandIn::Advance(float seconds) {
    State& s = S();
    ++s.tick;
    s.now += std::max(0.0f, seconds);
    // Being offline holds the start back without cancelling it: once the due time has passed, the
    // first step online completes it.
    if (s.initializing && s.now >= s.initializedAt && !s.settings.offline) {
        s.initializing = false;
        s.initialized = true;
        engine::Log::Info("Ad mediation: SDK initialised.");
        s.callbacks.sdkInitialized.Invoke();
    }
    CompleteLoads();
    AdvanceShowing(seconds);
}

// Starts over with a new State: the environment is read again, the generator reseeded, and key,
// units and subscribers dropped. An ad on screen disappears without a hidden callback.
void AdMediationStandIn::Reset() {
    State& s = S();
    if (engine::GameObject* overlay = s.overlay.Get()) {
        engine::Destroy(*overlay);
    }
    if (engine::GameObject* debugger = s.debugger.Get()) {
        engine::Destroy(*debugger);
    }
    s = State{};
}

}  // namespace sdk
