#pragma once
// The attribution SDK the game starts: initialised with a developer key, an app identifier and a
// listener for conversion data, then started. This build carries a stand-in that records and logs
// its calls (never the key or the app id) and, once started, reports an organic install to the
// listener.

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace sdk {

class ConversionDataListener {
public:
    virtual ~ConversionDataListener() = default;
    virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

class Attribution {
public:
    // A listener that is an engine object is no longer called once it is destroyed.
    static void InitSdk(const std::string& devKey, const std::string& appId,
                        ConversionDataListener* listener);
    static void StartSdk();

    // The stand-in: calls so far, as "InitSdk(devKey: set, appId: empty)" and "StartSdk()".
    [[nodiscard]] static const std::vector<std::string>& Calls();
    [[nodiscard]] static bool IsStarted();

    enum class Report { ConversionData, ConversionDataFail, AppOpenAttribution, AppOpenAttributionFailure };
    // Hands the listener a report as the SDK would.
    static void Deliver(Report report, const std::string& text);

    static void Reset();
};

}  // namespace sdk
