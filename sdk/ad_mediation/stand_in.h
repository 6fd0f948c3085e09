#pragma once
// Controls and state of the ad-mediation stand-in, for tests, the bot and the debugger screen.
// Time is real time: the frame loop advances the stand-in by each frame's unscaled delta.
//
// An ad lasts AdSeconds. An interstitial can be closed from InterstitialClosableAfter on; a rewarded
// ad grants its reward at the end and only then offers its close button. Closing a rewarded ad
// early (CloseAd before the end) reports only hidden. Headless runs need the ad to end by itself:
// the auto-close option watches to the end or closes early; unset, it watches to the end when
// headless and waits for the player in a window.
//
// Fill rate, offline switch and seed start from SIZESHIFT_ADS_FILL, SIZESHIFT_OFFLINE and
// SIZESHIFT_ADS_SEED when set (runs that inject faults), and again on each Reset.

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/ad_mediation/ad_mediation.h"

namespace sdk {

enum class AdAutoClose { Off, WatchToEnd, CloseEarly };

enum class AdUnitState { Idle, Loading, Ready, Showing };

class AdMediationStandIn {
public:
    static constexpr float AdSeconds = 5.0f;
    static constexpr float InterstitialClosableAfter = 2.0f;

    // Share of loads that fill, from 0 to 1.
    static void SetFillRate(float rate);
    [[nodiscard]] static float FillRate();
    // Each load and the initialisation take a uniform draw in [min, max] seconds.
    static void SetLatency(float minSeconds, float maxSeconds);
    [[nodiscard]] static float MinLatency();
    [[nodiscard]] static float MaxLatency();
    static void SetInitializationDelay(float seconds);
    // Offline, loads fail with NoNetwork and the initialisation waits until online again.
    static void SetOffline(bool offline);
    [[nodiscard]] static bool Offline();
    static void SetAutoClose(std::optional<AdAutoClose> mode);
    [[nodiscard]] static AdAutoClose EffectiveAutoClose();
    // Seeds the draws of fill and latency; the same seed gives the same sequence of outcomes.
    static void SetSeed(uint64_t seed);

    struct ShowingAd {
        AdFormat format = AdFormat::Interstitial;
        int unitNumber = 0;
        std::string placement;
        float elapsed = 0.0f;
        bool rewardGranted = false;

        [[nodiscard]] float Remaining() const;
        [[nodiscard]] bool Closable() const;
    };
    // The ad on screen, or null.
    [[nodiscard]] static const ShowingAd* Showing();
    // Closes the ad on screen as the player would (its close button, or leaving early).
    static void CloseAd();

    [[nodiscard]] static bool IsInitializing();
    [[nodiscard]] static bool HasSdkKey();
    [[nodiscard]] static AdUnitState UnitState(const std::string& adUnitId);
    // The debugger's lines: state, consent, fill, latency, network and each unit, never a key.
    [[nodiscard]] static std::string Report();

    // Advances timers by real seconds and delivers what became due. The frame loop calls it.
    static void Advance(float seconds);

    // Everything back to the defaults: not initialised, no units, default settings (tests).
    static void Reset();
};

}  // namespace sdk
