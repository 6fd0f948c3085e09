#pragma once
// The grid of one shop section: the skins of one type in collection order, one per slot, with the
// section's localized title. Only the big-form (Currency) section shows at first; afterwards the
// tabs decide, and each section that becomes visible features the skin its form wears.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/core/events/collectible_type.h"

namespace engine::ui {
class Text;
}

class Collectible;
class Collection;
class CollectionElement;
class CollectionSectionChanged;

class CollectionSection : public engine::Component {
    ENGINE_COMPONENT(CollectionSection)
public:
    engine::Ref<engine::ui::Text> titleText;
    // The slots of the grid, in display order.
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
    // Slot i shows skin i; surplus slots hide, skins beyond the last slot are not shown.
    void InitializeElements();

private:
    void OnCollectionSectionChanged(const CollectionSectionChanged& e);
    // Features the first skin of this section whose id is the given one (none when there is none).
    void FeatureWorn(const std::string& wornId);
};
