/*
 * Starts the analytics SDK from a stored key and forwards each AnalyticsEventInvoked to it. Awake
 * runs Initialize before it subscribes, and isInitialized is the gate between the two.
 */
#include "game/services/analytics_flurry.h"

#include "engine/platform/application.h"
#include "engine/scene/reflection.h"
#include "game/core/event.h"
#include "game/core/events/analytics_events.h"
#include "game/services/key_manager.h"
#include "sdk/analytics/analytics.h"

void FlurryAnalytics::Awake() {
    Initialize();
    Keep(AnalyticsEventInvoked::Subscribe<&FlurryAnalytics::OnAnalyticsEventInvoked>(this));
}

void FlurryAnalytics::Initialize() {
    const std::string apiKey = KeyManagement::KeyManager::Keys().Flurry().Key();
    // Returning here leaves isInitialized false and makes no SDK call, so OnAnalyticsEventInvoked
    // never reaches an SDK that was not started.
    if (apiKey.empty()) {
        return;
    }
    sdk::Analytics::SetVersionName(engine::Application::Version());
    sdk::AnalyticsBuilder()
        .WithCrashReporting(true)
        .WithLogEnabled(true)
        .WithLogLevel(sdk::AnalyticsLogLevel::Verbose)
        .WithMessaging(true)
        .WithIncludeBackgroundSessionsInMetrics(true)
        .Build(apiKey);
    // Set only after Build has been called with the key, since LogEvent depends on it.
    isInitialized = true;
}

void FlurryAnalytics::OnAnalyticsEventInvoked(const AnalyticsEventInvoked& e) {
    if (isInitialized) {
        sdk::Analytics::LogEvent(e.EventId, e.Parameters);
    }
}

void FlurryAnalytics::Reflect(engine::TypeBuilder<FlurryAnalytics>& type) {
    (void)type;
}
