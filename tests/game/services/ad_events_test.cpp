/*
 * Checks what is read off an ad event by reflection: its analytics flag, the parameters meant for
 * analytics, and the fuller JSON listing made for tools. A table of event instances runs through
 * one parameterized test, and a separate test covers the listing. The events are built directly
 * and never raised, so no bus, listener or scene is involved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/event_fields.h"
#include "game/core/events/ad_events.h"

namespace {

struct MarkerCase {
    const char* name;
    // A pointer to the abstract base lets one table hold events of different classes, and the
    // copies gtest makes of a case share the same event.
    std::shared_ptr<const Cindrel::Internal::AbstractEvent> event;
    bool analytics;
    // Ordered JSON compares members in sequence, so the expected keys must stand in the order in
    // which the event reports them, not just match as a set.
    nlohmann::ordered_json parameters;
};

class AdEventMarkersTest : public ::testing::TestWithParam<MarkerCase> {};

// Analytics reads these markers; a field reported by mistake (IgnoreNoAds) or an enumeration
// reported as a number would change what the dashboards show.
TEST_P(AdEventMarkersTest, AnalyticsSeesTheMarkedEventsWithTheirParametersByName) {
    const MarkerCase& c = GetParam();
    EXPECT_EQ(c.event->IsAnalyticsEvent(), c.analytics);
    EXPECT_EQ(Cindrel::EventAnalyticsParameters(*c.event), c.parameters);
}

// The flag separates two kinds of empty result: NoAdsPurchaseRequested is an analytics event
// without parameters, while AdStarted is no analytics event at all.
INSTANTIATE_TEST_SUITE_P(
    Events, AdEventMarkersTest,
    ::testing::Values(
        MarkerCase{"AdRequested",
                   std::make_shared<const AdRequested>(AdType::Rewarded, "Revive", true),
                   true,
                   {{"AdType", "Rewarded"}, {"SourceId", "Revive"}}},
        MarkerCase{
            "AdFinished",
            std::make_shared<const AdFinished>(AdType::Interstitial, AdResult::NotReady, "LevelTransition"),
            true,
            {{"AdType", "Interstitial"}, {"AdResult", "NotReady"}, {"SourceId", "LevelTransition"}}},
        MarkerCase{"AdLureShown",
                   std::make_shared<const AdLureShown>("MultiplyCurrency"),
                   true,
                   {{"SourceId", "MultiplyCurrency"}}},
        MarkerCase{"NoAdsPurchaseRequested", std::make_shared<const NoAdsPurchaseRequested>(), true,
                   nlohmann::ordered_json::object()},
        MarkerCase{"NoAdsPurchaseCompleted", std::make_shared<const NoAdsPurchaseCompleted>(), true,
                   nlohmann::ordered_json::object()},
        MarkerCase{"AdStarted", std::make_shared<const AdStarted>(), false, nlohmann::ordered_json::object()},
        MarkerCase{"NoAdsActivated", std::make_shared<const NoAdsActivated>(), false,
                   nlohmann::ordered_json::object()},
        MarkerCase{"IAPRestoreRequested", std::make_shared<const IAPRestoreRequested>(), false,
                   nlohmann::ordered_json::object()}),
    [](const ::testing::TestParamInfo<MarkerCase>& param) { return std::string(param.param.name); });

// The flag is not passed here, so the listing shows its default, false.
TEST(AdEventsTest, AToolListingKeepsTheUnreportedFieldToo) {
    const nlohmann::ordered_json listed =
        Cindrel::EventToJson(AdRequested(AdType::Interstitial, "LevelTransition"));
    EXPECT_EQ(listed["IgnoreNoAds"], false);
    EXPECT_EQ(listed["event"], "AdRequested");
}

}  // namespace
