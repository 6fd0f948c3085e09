#include "game/screens/collection/collection_section.h"

#include <string>

#include "engine/core/enum_info.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/collection/collectible.h"
#include "game/collection/collection.h"
#include "game/screens/collection/collection_element.h"
#include "game/core/events/collection_events.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/localization/localization_manager.h"

void CollectionSection::Awake() {
    CollectionSectionChanged::AddListener<&CollectionSection::OnCollectionSectionChanged>(this);
}

void CollectionSection::OnDestroy() {
    CollectionSectionChanged::RemoveListener<&CollectionSection::OnCollectionSectionChanged>(this);
}

void CollectionSection::Initialize(const Collection* collection) {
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
    FeatureWorn(GameState::Default().Get<PlayerSkeenSavable>()->Value());
}

void CollectionSection::InitializeTitle() {
    if (engine::ui::Text* title = titleText.Get()) {
        title->SetText(
            LocalizationManager::Localize("CollectionSection" + std::string(engine::EnumName(type))));
    }
}

void CollectionSection::InitializeElements() {
    for (size_t i = 0; i < elements.size(); ++i) {
        CollectionElement* element = elements[i].Get();
        if (element == nullptr) {
            continue;
        }
        element->Initialize(i < collectibles.size() ? collectibles[i].Get() : nullptr);
    }
}

void CollectionSection::OnCollectionSectionChanged(const CollectionSectionChanged& e) {
    if (e.Type != type) {
        GetGameObject().SetActive(false);
        return;
    }
    if (type == CollectibleType::RewardProgress) {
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
    CollectionElementFeatured::Raise(worn);
}
