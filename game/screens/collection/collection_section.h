#pragma once
// The grid of one shop section: the skins of one type in collection order, one per slot, with the
// section's localized title. The slots are made from one slot template, one per skin of the
// collection, in rows that scroll when there are more than fit: a skin of the collection always
// has a slot. Only the big-form (Currency) section shows at first; afterwards the tabs decide, and
// each section that becomes visible features the skin its form wears.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/core/events/collectible_type.h"

namespace engine {
class Template;
}

namespace engine::ui {
class ScrollView;
class Text;
}

class Collectible;
class Collection;
class CollectionElement;
class CollectionSectionChanged;
class CollectionElementFeatured;

class CollectionSection : public engine::Component {
    ENGINE_COMPONENT(CollectionSection)
public:
    engine::Ref<engine::ui::Text> titleText;
    // A slot: a template whose root carries a CollectionElement.
    engine::Template* slotTemplate = nullptr;
    // The window the slots scroll in; they are placed in its content.
    engine::Ref<engine::ui::ScrollView> grid;
    int columns = 3;
    // Slot size and the distance between slot centres, in canvas units.
    engine::Vector2 slotSize{290.0f, 193.0f};
    engine::Vector2 slotPitch{312.0f, 215.0f};
    // Room above the first row and below the last, inside the scrolling window, so that the
    // featured slot's border is not clipped.
    float slotMargin = 0.0f;
    // The slots of the grid, in display order: one per skin of the section.
    std::vector<engine::Ref<CollectionElement>> elements;
    CollectibleType type = CollectibleType::None;
    // The collection's skins of this type; filled by Initialize.
    std::vector<engine::Ref<Collectible>> collectibles;

    void Awake() override;
    void OnDestroy() override;

    // Takes the skins of this section's type from the collection (none without one) and fills
    // the visibility, the title and the slots.
    void Initialize(const Collection* collection);
    void InitializeVisibility();
    void InitializeTitle();
    // One slot per skin, slot i showing skin i, in rows from the top of the grid.
    void InitializeElements();

private:
    void OnCollectionSectionChanged(const CollectionSectionChanged& e);
    // Features the first skin of this section whose id is the given one (none when there is none).
    void FeatureWorn(const std::string& wornId);
    void OnElementFeatured(const CollectionElementFeatured& e);
    void BuildSlots();
};
