/*
 * Keeps one section's slots matched by index to its filtered list of skins. Initialize fills that
 * list first, because the visibility, title and slot steps that follow read it or the section's
 * type. Afterwards two events drive the section: a tab change shows or hides it, and a featured
 * skin scrolls its slot into view. FeatureWorn links the two, since showing a section raises the
 * featured event that the section itself then handles.
 */
#include "game/screens/collection/collection_section.h"

#include <algorithm>
#include <string>

#include "engine/core/enum_info.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/collection/collectible.h"
#include "game/collection/collection.h"
#include "game/screens/collection/collection_element.h"
#include "game/core/events/collection_events.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/localization/localization_manager.h"

void CollectionSection::Awake() {
    Keep(CollectionSectionChanged::Subscribe<&CollectionSection::OnCollectionSectionChanged>(this));
    Keep(CollectionElementFeatured::Subscribe<&CollectionSection::OnElementFeatured>(this));
}

void CollectionSection::Initialize(const Collection* collection) {
    // Cleared first, so a repeated call replaces the list instead of adding to it. A null
    // collection leaves it empty, which gives a grid without slots and a content height of 0.
    collectibles.clear();
    if (collection != nullptr) {
        for (Collectible* collectible : collection->Collectibles()) {
            if (collectible != nullptr && collectible->Type() == type) {
                collectibles.emplace_back(collectible);
            }
        }
    }
    InitializeVisibility();
    InitializeTitle();
    InitializeElements();
}

void CollectionSection::InitializeVisibility() {
    if (type != CollectibleType::Currency) {
        GetGameObject().SetActive(false);
        return;
    }
    GetGameObject().SetActive(true);
    // Needs the list filled by Initialize, as the worn id is looked up there.
    FeatureWorn(GameState::Default().Get<PlayerSkeenSavable>()->Value());
}

void CollectionSection::InitializeTitle() {
    if (engine::ui::Text* title = titleText.Get()) {
        // The localization key is built from the type's enum name, so renaming an enumerator also
        // changes the key looked up here.
        title->SetText(
            LocalizationManager::Localize("CollectionSection" + std::string(engine::EnumName(type))));
    }
}

void CollectionSection::InitializeElements() {
    BuildSlots();
    for (size_t i = 0; i < elements.size(); ++i) {
        CollectionElement* element = elements[i].Get();
        if (element == nullptr) {
            continue;
        }
        // BuildSlots can return early and keep slots from an earlier call, so there may be more
        // slots than skins; the surplus ones are initialized with null.
        element->Initialize(i < collectibles.size() ? collectibles[i].Get() : nullptr);
    }
}

void CollectionSection::BuildSlots() {
    engine::ui::ScrollView* window = grid.Get();
    engine::ui::RectTransform* content = window != nullptr ? window->content.Get() : nullptr;
    // Checked before anything is destroyed, so a section with a missing reference keeps the slots
    // it already has.
    if (slotTemplate == nullptr || content == nullptr) {
        engine::Log::Error("CollectionSection on '" + GetGameObject().Path() +
                           "' needs a slotTemplate and a grid whose ScrollView has a content: the shop shows no skins.");
        return;
    }
    for (const engine::Ref<CollectionElement>& built : elements) {
        if (built) {
            engine::Destroy(built->GetGameObject());
        }
    }
    elements.clear();
    // At least one column, because the row and column arithmetic below divides by this number.
    const int perRow = std::max(1, columns);
    const int count = static_cast<int>(collectibles.size());
    // Division rounded up: 7 skins in 3 columns give (7 + 2) / 3 = 3 rows, and no skins give 0.
    const int rows = (count + perRow - 1) / perRow;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& slot = engine::Instantiate(*slotTemplate, content);
        auto* element = slot.GetComponent<CollectionElement>();
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(&slot.GetTransform());
        if (element == nullptr || rect == nullptr) {
            // The slot just made is not in elements yet, so nothing else would remove it. The loop
            // stops here because every further slot would come from the same template.
            engine::Destroy(slot);
            engine::Log::Error("CollectionSection on '" + GetGameObject().Path() + "': the slot template '" +
                               slotTemplate->Path() + "' has no CollectionElement on a UI root.");
            return;
        }
        slot.SetName("Slot" + std::to_string(i));
        // Set before InitializeElements calls the slot's own Initialize.
        element->type = type;
        // Rows from the content's top, centred across: a short last row sits under the first.
        const int column = i % perRow;
        const int row = i / perRow;
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(slotSize);
        // The pivot is the slot's centre and y is negative downwards. With 3 columns and a pitch
        // of 312 by 215, x is -312, 0 and 312; with a slot height of 193 and no margin, the first
        // row's y is -96.5 and the second's -311.5.
        rect->SetAnchoredPosition({(static_cast<float>(column) - static_cast<float>(perRow - 1) / 2.0f) * slotPitch.x,
                                   -slotMargin - slotSize.y / 2.0f - static_cast<float>(row) * slotPitch.y});
        elements.emplace_back(element);
    }
    // One slot height plus a pitch for each further row, with the margin at both ends: 3 rows at
    // the default sizes give 193 + 2 * 215 = 623.
    const float height = rows > 0 ? 2.0f * slotMargin + slotSize.y + static_cast<float>(rows - 1) * slotPitch.y : 0.0f;
    content->SetSizeDelta({content->SizeDelta().x, height});
    // Comes last, when both the slots and the content height are final.
    window->Refresh();
}

void CollectionSection::OnElementFeatured(const CollectionElementFeatured& e) {
    engine::ui::ScrollView* window = grid.Get();
    // Each section receives every featured skin, so a hidden one leaves its scroll position alone.
    if (window == nullptr || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    for (const engine::Ref<CollectionElement>& element : elements) {
        // The slot's own skin is tested first, so an event that carries no skin cannot match an
        // empty slot.
        if (element && element->collectible && element->collectible.Get() == e.Collectible.Get()) {
            if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&element->GetGameObject().GetTransform())) {
                window->ScrollToShow(*rect);
            }
            return;
        }
    }
}

void CollectionSection::OnCollectionSectionChanged(const CollectionSectionChanged& e) {
    if (e.Type != type) {
        GetGameObject().SetActive(false);
        return;
    }
    if (type == CollectibleType::RewardProgress) {
        // Activated before FeatureWorn, because OnElementFeatured ignores events while the section
        // is inactive and would not scroll to the worn skin.
        GetGameObject().SetActive(true);
        FeatureWorn(GameState::Default().Get<SmallSkeenSavable>()->Value());
    } else if (type == CollectibleType::Currency) {
        GetGameObject().SetActive(true);
        FeatureWorn(GameState::Default().Get<PlayerSkeenSavable>()->Value());
    }
}

void CollectionSection::FeatureWorn(const std::string& wornId) {
    engine::Ref<Collectible> worn;
    for (const engine::Ref<Collectible>& collectible : collectibles) {
        if (collectible && collectible->UniqueId() == wornId) {
            worn = collectible;
            break;
        }
    }
    // Raised even when no skin matched, with an empty reference; listeners must accept that.
    CollectionElementFeatured::Raise(worn);
}

void CollectionSection::Reflect(engine::TypeBuilder<CollectionSection>& type) {
    type.Field("titleText", &CollectionSection::titleText)
        .Field("slotTemplate", &CollectionSection::slotTemplate)
        .Field("grid", &CollectionSection::grid)
        .Field("columns", &CollectionSection::columns)
        .Field("slotSize", &CollectionSection::slotSize)
        .Field("slotPitch", &CollectionSection::slotPitch)
        .Field("slotMargin", &CollectionSection::slotMargin)
        .Field("collectibleType", &CollectionSection::type);
}
