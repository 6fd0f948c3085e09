/*
 * Registers Collectible, the abstract Collection and its two concrete assets; the CollectionOf
 * layer between them is not registered here.
 */
#include "game/collection/collection_module.h"

#include "engine/scene/reflection.h"
#include "game/collection/collectible.h"
#include "game/collection/collection.h"

void RegisterCollectionTypes() {
    engine::RegisterType<Collectible>();
    engine::RegisterType<Collection>();
    engine::RegisterType<ItemCollection>();
    engine::RegisterType<PlayerCollection>();
}
