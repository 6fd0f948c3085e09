#pragma once
// The bus events of advertising. A panel or the interstitial placement raises AdRequested; the ad
// controller (or the development fake ads) answers with AdStarted when an ad shows and always ends
// with AdFinished, which echoes the request's source so that each requester reacts to its own ads.
// Source ids in use: "LevelTransition", "MultiplyCurrency", "Reward", "Revive", "GainCurrency".

#include <string>
#include <string_view>
#include <utility>

#include "game/core/event.h"
#include "game/core/events/ad_types.h"

class AdRequested final : public Cindrel::Event<AdRequested> {
public:
    static constexpr std::string_view TypeName = "AdRequested";
    static constexpr bool AnalyticsEvent = true;
    AdRequested(::AdType adType, std::string sourceId, bool ignoreNoAds = false)
        : AdType(adType), SourceId(std::move(sourceId)), IgnoreNoAds(ignoreNoAds) {}

    const ::AdType AdType;
    const std::string SourceId;
    // Rewarded requests set it: a no-ads purchase switches off interstitials only.
    const bool IgnoreNoAds;

    static void ListFields(const AdRequested& e, Cindrel::EventFields& fields) {
        fields.Parameter("AdType", e.AdType)
            .Parameter("SourceId", e.SourceId)
            .Add("IgnoreNoAds", e.IgnoreNoAds);
    }
};

// An ad is about to cover the screen; sounds fall silent until AdFinished.
class AdStarted final : public Cindrel::Event<AdStarted> {
public:
    static constexpr std::string_view TypeName = "AdStarted";
    static void ListFields(const AdStarted&, Cindrel::EventFields&) {}
};

class AdFinished final : public Cindrel::Event<AdFinished> {
public:
    static constexpr std::string_view TypeName = "AdFinished";
    static constexpr bool AnalyticsEvent = true;
    AdFinished(::AdType adType, ::AdResult adResult, std::string sourceId)
        : AdType(adType), AdResult(adResult), SourceId(std::move(sourceId)) {}

    const ::AdType AdType;
    const ::AdResult AdResult;
    const std::string SourceId;

    static void ListFields(const AdFinished& e, Cindrel::EventFields& fields) {
        fields.Parameter("AdType", e.AdType)
            .Parameter("AdResult", e.AdResult)
            .Parameter("SourceId", e.SourceId);
    }
};

// A button offering a rewarded ad appeared.
class AdLureShown final : public Cindrel::Event<AdLureShown> {
public:
    static constexpr std::string_view TypeName = "AdLureShown";
    static constexpr bool AnalyticsEvent = true;
    explicit AdLureShown(std::string sourceId) : SourceId(std::move(sourceId)) {}

    const std::string SourceId;

    static void ListFields(const AdLureShown& e, Cindrel::EventFields& fields) {
        fields.Parameter("SourceId", e.SourceId);
    }
};

// The hook by which a no-ads purchase switches interstitials off for the rest of the run.
class NoAdsActivated final : public Cindrel::Event<NoAdsActivated> {
public:
    static constexpr std::string_view TypeName = "NoAdsActivated";
    static void ListFields(const NoAdsActivated&, Cindrel::EventFields&) {}
};

class NoAdsPurchaseRequested final : public Cindrel::Event<NoAdsPurchaseRequested> {
public:
    static constexpr std::string_view TypeName = "NoAdsPurchaseRequested";
    static constexpr bool AnalyticsEvent = true;
    static void ListFields(const NoAdsPurchaseRequested&, Cindrel::EventFields&) {}
};

// Reserved for a store integration.
class NoAdsPurchaseCompleted final : public Cindrel::Event<NoAdsPurchaseCompleted> {
public:
    static constexpr std::string_view TypeName = "NoAdsPurchaseCompleted";
    static constexpr bool AnalyticsEvent = true;
    static void ListFields(const NoAdsPurchaseCompleted&, Cindrel::EventFields&) {}
};

class IAPRestoreRequested final : public Cindrel::Event<IAPRestoreRequested> {
public:
    static constexpr std::string_view TypeName = "IAPRestoreRequested";
    static void ListFields(const IAPRestoreRequested&, Cindrel::EventFields&) {}
};
