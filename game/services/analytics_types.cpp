/*
 * Registers the three analytics components with the engine and gives each an empty Reflect, which
 * describes no fields: what they work with comes from the key store, the bus and the game state at
 * run time.
 */
#include "game/services/analytics_types.h"

#include "engine/scene/reflect.h"
#include "game/services/analytics_flurry.h"
#include "game/services/analytics_manager.h"
#include "game/services/analytics_parameters.h"

void GameAnalyticsManager::Reflect(engine::TypeBuilder<GameAnalyticsManager>& type) {
    (void)type;
}

void FlurryAnalytics::Reflect(engine::TypeBuilder<FlurryAnalytics>& type) {
    (void)type;
}

void TemplateAnalyticsParameters::Reflect(engine::TypeBuilder<TemplateAnalyticsParameters>& type) {
    (void)type;
}

void RegisterAnalyticsTypes() {
    engine::RegisterType<GameAnalyticsManager>();
    engine::RegisterType<FlurryAnalytics>();
    engine::RegisterType<TemplateAnalyticsParameters>();
}
