/*
 * Describes the collection assets' fields: the base has none, and both concrete kinds name it as
 * their base and add their template list.
 */
#include "game/collection/collection.h"

#include "engine/scene/reflect.h"
#include "game/collection/collectible.h"

void Collection::Reflect(engine::TypeBuilder<Collection>& type) {
    (void)type;
}

void ItemCollection::Reflect(engine::TypeBuilder<ItemCollection>& type) {
    type.Base<Collection>().Field("templates", &ItemCollection::templates);
}

void PlayerCollection::Reflect(engine::TypeBuilder<PlayerCollection>& type) {
    type.Base<Collection>().Field("templates", &PlayerCollection::templates);
}
