/*
 * Turns a toggle being switched on into a CollectionSectionChanged event carrying the tab's type.
 * It holds no reference to any section: each section compares the type with its own and shows or
 * hides itself.
 */
#include "game/screens/collection/collection_tab.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/toggle.h"
#include "game/core/events/collection_events.h"

void CollectionTab::Awake() {
    toggle = GetGameObject().GetComponentInChildren<engine::ui::Toggle>(true);
    engine::ui::Toggle* found = toggle.Get();
    if (found == nullptr) {
        engine::Log::Error("CollectionTab on '" + GetGameObject().Path() +
                           "' has no Toggle on its object or below it: the tab cannot switch sections.");
        return;
    }
    // Set before the subscription below, so this initial state does not reach OnToggleValueChanged
    // and no section change is raised.
    found->SetIsOn(type == CollectibleType::Currency);
    Keep(found->OnValueChanged().Subscribe([this](bool isOn) { OnToggleValueChanged(isOn); }));
}

void CollectionTab::OnToggleValueChanged(bool isOn) {
    if (isOn) {
        CollectionSectionChanged::Raise(type);
    }
}

void CollectionTab::Reflect(engine::TypeBuilder<CollectionTab>& type) {
    type.Field("collectibleType", &CollectionTab::type);
}
