#pragma once
// One slot of the collection screen: the preview of a skin, a lock icon while the skin is locked,
// and a border while it is the featured one. A touch features the slot's skin; featuring an
// unlocked skin makes it the one the giant wears. The panel's large preview is an element too
// (isFeatured), which the panel updates itself.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "game/core/events/collectible_type.h"

namespace engine::ui {
class Image;
}

class Collectible;
class CollectibleUnlocked;
class CollectionElementFeatured;

class CollectionElement : public engine::Component, public engine::ui::IPointerClickHandler {
    ENGINE_COMPONENT(CollectionElement)
public:
    engine::Ref<engine::ui::Image> previewImage;
    // Its object is active while the skin is locked.
    engine::Ref<engine::ui::Image> lockIcon;
    // Enabled on the one element whose skin is featured.
    engine::Ref<engine::ui::Image> featuredBorder;
    // Set only on the panel's large preview.
    bool isFeatured = false;
    // The section's type: decides which form's skin a selection changes.
    CollectibleType type = CollectibleType::None;
    // What the slot shows; none for a surplus slot.
    engine::Ref<Collectible> collectible;

    void Awake() override;
    void OnDestroy() override;
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;

    void Initialize(Collectible* shown);
    // Hides a slot without a skin; otherwise shows the skin's preview and its lock state.
    void UpdatePreview();

private:
    void OnCollectibleUnlocked();
    void OnCollectionElementFeatured(const CollectionElementFeatured& e);
};
