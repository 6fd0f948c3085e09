/*
 * Recomputes the dot from the saved currency and the collection whenever one of its triggers
 * fires, so it stores no result that could go stale. Start and both event handlers lead to
 * CheckCurrency, and the handlers ignore what the event carries.
 */
#include "game/screens/collection/shop_notification.h"

#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "game/collection/collectible.h"
#include "game/collection/collection.h"
#include "game/core/events/collection_events.h"
#include "game/screens/collection/unlock_button.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/flow/events.h"
#include "game/flow/require_hub.h"

void ShopButtonNotification::Awake() {
    Keep(RequireHub("ShopButtonNotification")
             .LevelSpawned.Subscribe<&ShopButtonNotification::OnLevelSpawned>(this));
    Keep(CollectionElementFeatured::Subscribe<&ShopButtonNotification::OnCollectionElementFeatured>(this));
}

void ShopButtonNotification::Start() {
    CheckCurrency();
}

void ShopButtonNotification::OnLevelSpawned(CustomLevel*) {
    CheckCurrency();
}

void ShopButtonNotification::OnCollectionElementFeatured() {
    CheckCurrency();
}

void ShopButtonNotification::CheckCurrency() {
    engine::GameObject* dot = notification.Get();
    if (dot == nullptr) {
        return;
    }
    // The price is a static of the button class, so the check needs no button instance. A balance
    // equal to the price counts as enough.
    const bool affordable =
        GameState::Default().Get<CurrencySavable>()->Value() >= UnlockRandomCollectibleButton::cost;
    // The collection is searched only when the currency suffices.
    dot->SetActive(affordable && CheckUnlocable());
}

bool ShopButtonNotification::CheckUnlocable() const {
    const Collection* collection = Collection::Instance();
    if (collection == nullptr) {
        return false;
    }
    for (const Collectible* collectible : collection->Collectibles()) {
        // Collectibles of type None do not count, so a locked one cannot light the dot by itself.
        if (collectible != nullptr && collectible->Type() != CollectibleType::None &&
            !collectible->IsUnlocked()) {
            return true;
        }
    }
    return false;
}

void ShopButtonNotification::Reflect(engine::TypeBuilder<ShopButtonNotification>& type) {
    type.Field("notification", &ShopButtonNotification::notification);
}
