#pragma once
// The skin collection: one design asset listing every skin template. The game reads it only
// through Collection::Instance(), which is none when the content holds no collection asset (every
// user then disables itself) and throws while it holds more than one.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "game/core/asset_singleton.h"

class Collectible;

class Collection : public AssetSingleton<Collection> {
    ENGINE_ASSET(Collection)
public:
    // The Collectible on each listed template's root, in the asset's order; null where a template
    // has none. Built anew on each read.
    [[nodiscard]] virtual std::vector<Collectible*> Collectibles() const = 0;
};

// A collection over templates whose roots carry a T.
template <class T>
class CollectionOf : public Collection {
public:
    // The skin templates, configured in the asset by content path.
    std::vector<engine::Ref<T>> templates;

    [[nodiscard]] std::vector<Collectible*> Collectibles() const override {
        std::vector<Collectible*> found;
        found.reserve(templates.size());
        for (const engine::Ref<T>& element : templates) {
            const T* component = element.Get();
            found.push_back(component != nullptr ? component->template GetComponent<Collectible>() : nullptr);
        }
        return found;
    }
};

class ItemCollection final : public CollectionOf<engine::Transform> {
    ENGINE_ASSET(ItemCollection)
};

class PlayerCollection final : public CollectionOf<engine::Transform> {
    ENGINE_ASSET(PlayerCollection)
};
