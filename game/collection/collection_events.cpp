/*
 * Reads a collectible's id and type through the event's reference at each call, giving an empty id
 * or None when it resolves to null.
 */
#include "game/core/events/collection_events.h"

#include "game/collection/collectible.h"

std::string CollectibleUnlocked::CollectibleId() const {
    // The leading :: is needed because the event's member Collectible hides the class.
    const ::Collectible* collectible = Collectible.Get();
    return collectible != nullptr ? collectible->UniqueId() : std::string();
}

CollectibleType CollectibleUnlocked::CollectibleType() const {
    const ::Collectible* collectible = Collectible.Get();
    return collectible != nullptr ? collectible->Type() : ::CollectibleType::None;
}

void CollectionElementFeatured::ListFields(const CollectionElementFeatured& e, Cindrel::EventFields& fields) {
    const ::Collectible* collectible = e.Collectible.Get();
    fields.Add("Collectible", collectible != nullptr ? collectible->UniqueId() : std::string());
}
