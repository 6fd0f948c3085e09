/*
 * Derives a skin's id from its object's name and uses that id as the key for reading and recording
 * unlocks in the game state. The unlocks are therefore kept outside the component, and renaming a
 * template gives its skin a new id. Previews are resolved on reading.
 */
#include "game/collection/collectible.h"

#include "engine/render/sprites/sprite.h"
#include "engine/scene/reflect.h"
#include "engine/ui/ui_assets.h"
#include "game/core/events/collection_events.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"

void Collectible::Reflect(engine::TypeBuilder<Collectible>& type) {
    // "type" names the component in content, so the skin's type goes by another name there.
    type.Field("collectibleType", &Collectible::type).Field("preview", &Collectible::preview);
}

std::shared_ptr<engine::Sprite> Collectible::Preview() const {
    if (photographer) {
        const Photographer take = std::move(photographer);
        // Cleared before the call, so a photographer that itself reads Preview does not start
        // again. If it returns nothing, it is not retried and the configured preview is used.
        photographer = nullptr;
        runtimePreview = take(*this);
    }
    if (runtimePreview) {
        return runtimePreview;
    }
    return preview != nullptr ? preview->GetSprite() : nullptr;
}

std::string Collectible::UniqueId() const {
    std::string id = GetGameObject().GetName();
    // Repeated tags go too: "BigDefault(Clone)(Clone)" becomes "BigDefault".
    for (size_t at = id.find(InstanceTag); at != std::string::npos; at = id.find(InstanceTag, at)) {
        id.erase(at, InstanceTag.size());
    }
    return id;
}

bool Collectible::IsUnlocked() const {
    if (type == CollectibleType::None) {
        return true;
    }
    return GameState::Default().Get<CollectionSavable>()->IsUnlocked(UniqueId());
}

void Collectible::Unlock() {
    UnlockNoEvent();
    // Raised after both records, so a listener that asks IsUnlocked sees the new state.
    CollectibleUnlocked::Raise(engine::Ref<Collectible>(this));
}

void Collectible::UnlockNoEvent() {
    const std::string id = UniqueId();
    GameState::Default().Get<CollectionSavable>()->Unlock(id);
    GameState::Default().Get<LastUnlockedCollectibleSavable>()->SetValue(id);
}
