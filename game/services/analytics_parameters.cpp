/*
 * Supplies callbacks rather than values for the global analytics parameters. Awake collects the
 * skins to count, and Start raises one AnalyticsParameterRegistered for each parameter. The
 * numbers are worked out whenever a callback is called, so they follow the state of that moment
 * and not that of the start.
 */
#include "game/services/analytics_parameters.h"

#include <string>

#include "engine/scene/reflection.h"
#include "game/collection/collectible.h"
#include "game/collection/collection.h"
#include "game/core/culture.h"
#include "game/core/event.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/core/events/analytics_events.h"

void TemplateAnalyticsParameters::Awake() {
    Collection* collection = Collection::Instance();
    // Kept apart from the list because an empty list has two meanings: without a collection the
    // parameter is not registered, while a collection with no countable skins still reports.
    hasCollection = collection != nullptr;
    if (collection == nullptr) {
        return;
    }
    for (Collectible* collectible : collection->Collectibles()) {
        // Entries left out here count neither as unlocked nor towards the total.
        if (collectible != nullptr && collectible->Type() != CollectibleType::None) {
            unlocks.emplace_back(collectible);
        }
    }
}

void TemplateAnalyticsParameters::Start() {
    // The two game state callbacks capture nothing and look up the savable on each call, so they
    // do not depend on this component either.
    AnalyticsParameterRegistered::Raise(
        "Currency", [] { return std::to_string(GameState::Default().Get<CurrencySavable>()->Value()); });
    AnalyticsParameterRegistered::Raise(
        "LevelIndex", [] { return std::to_string(GameState::Default().Get<LevelIndexSavable>()->Value()); });
    if (hasCollection) {
        // The callback keeps its own list: the manager may ask after this component is gone.
        AnalyticsParameterRegistered::Raise("UnlockProgress",
                                            [skins = unlocks] { return CalculateUnlockProgress(skins); });
    }
}

std::string TemplateAnalyticsParameters::CalculateUnlockProgress() const {
    return CalculateUnlockProgress(unlocks);
}

std::string TemplateAnalyticsParameters::CalculateUnlockProgress(
    const std::vector<engine::Ref<Collectible>>& unlocks) {
    int unlocked = 0;
    for (const engine::Ref<Collectible>& collectible : unlocks) {
        // A reference that gives null counts as locked but stays in the total: with four entries,
        // one of them null and two unlocked, the share is 2 / 4 = 0.50.
        if (const Collectible* skin = collectible.Get(); skin != nullptr && skin->IsUnlocked()) {
            ++unlocked;
        }
    }
    // A 32-bit division, so that an empty list gives 0 / 0, which is NaN.
    const float share = static_cast<float>(unlocked) / static_cast<float>(unlocks.size());
    // One skin of three gives 0.333, written as "0.33". The invariant culture keeps the text the
    // same whatever the language of the device.
    return Culture::Invariant().FormatNumber(share, 2);
}

void TemplateAnalyticsParameters::Reflect(engine::TypeBuilder<TemplateAnalyticsParameters>& type) {
    (void)type;
}
