/*
 * Draws one skin slot and reacts when a skin is featured or unlocked. A click does not change the
 * slot directly: it raises CollectionElementFeatured, and every subscribed slot then compares the
 * event's skin with its own. The matching slot turns its border on and, if the skin is unlocked,
 * saves it and announces the change, while the others turn their borders off. The panel's large
 * preview ignores the event here, since the panel fills it.
 */
#include "game/screens/collection/collection_element.h"

#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/image.h"
#include "game/collection/collectible.h"
#include "game/core/events/collection_events.h"
#include "game/screens/collection/collection_panel.h"
#include "game/screens/collection/unlock_button.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"

void CollectionElement::Awake() {
    Keep(CollectionElementFeatured::Subscribe<&CollectionElement::OnCollectionElementFeatured>(this));
    Keep(CollectibleUnlocked::Subscribe<&CollectionElement::OnCollectibleUnlocked>(this));
}

void CollectionElement::Initialize(Collectible* shown) {
    collectible = shown;
    UpdatePreview();
}

void CollectionElement::UpdatePreview() {
    const Collectible* shown = collectible.Get();
    if (shown == nullptr) {
        GetGameObject().SetActive(false);
        return;
    }
    // Undoes an earlier hide, so a slot that was empty reappears once it is given a skin.
    GetGameObject().SetActive(true);
    if (engine::ui::Image* image = previewImage.Get()) {
        image->SetSprite(shown->Preview());
    }
    if (engine::ui::Image* icon = lockIcon.Get()) {
        icon->GetGameObject().SetActive(!shown->IsUnlocked());
    }
}

void CollectionElement::OnPointerClick(engine::ui::PointerEventData&) {
    if (collectible) {
        CollectionElementFeatured::Raise(collectible);
    }
}

// The event does not say here which skin was unlocked, so each slot refreshes its own lock state.
void CollectionElement::OnCollectibleUnlocked() {
    UpdatePreview();
}

void CollectionElement::OnCollectionElementFeatured(const CollectionElementFeatured& e) {
    if (isFeatured) {
        return;
    }
    Collectible* featured = e.Collectible.Get();
    Collectible* shown = collectible.Get();
    engine::ui::Image* border = featuredBorder.Get();
    // Either unlock button may be running its animation, so both flags count. While one is set,
    // the early return below is skipped: a slot that got its border while still locked would
    // otherwise never reach the save once its skin is unlocked.
    const bool unlockAnimating =
        UnlockRandomCollectibleButton::isBlock || UnlockRandomCollectibleButton1::isBlock;
    // A repeated touch on the featured slot changes nothing, but the prize of a random unlock
    // must still be worn when the last hop already rested on it.
    if (shown != nullptr && featured == shown && border != nullptr && border->Enabled() && !unlockAnimating) {
        return;
    }
    // With slots A and B and an event for B, A gets false and loses its border, while B gets true
    // and goes on to the steps below. An empty slot never matches, even if the event carries no
    // skin.
    const bool matches = shown != nullptr && featured == shown;
    if (border != nullptr) {
        border->SetEnabled(matches);
    }
    if (!matches) {
        return;
    }
    if (CollectionPanel* panel = CollectionPanel::Instance()) {
        panel->SetFeatured(true);
    }
    // A locked skin can be featured and previewed, but it is not saved as the one in use.
    if (!shown->IsUnlocked()) {
        return;
    }
    const std::string id = shown->UniqueId();
    // Currency skins go to the player's save entry and the big-form event, RewardProgress skins to
    // the small ones. A slot of another type saves nothing. The id is set before the event is
    // raised, so listeners run after the save entry was updated.
    if (type == CollectibleType::Currency) {
        GameState::Default().Get<PlayerSkeenSavable>()->SetValue(id);
        ShopBigChanged::Raise(id);
    } else if (type == CollectibleType::RewardProgress) {
        GameState::Default().Get<SmallSkeenSavable>()->SetValue(id);
        ShopSmallChanged::Raise(id);
    }
}

void CollectionElement::Reflect(engine::TypeBuilder<CollectionElement>& type) {
    type.Field("previewImage", &CollectionElement::previewImage)
        .Field("lockIcon", &CollectionElement::lockIcon)
        .Field("featuredBorder", &CollectionElement::featuredBorder)
        .Field("isFeatured", &CollectionElement::isFeatured)
        .Field("collectibleType", &CollectionElement::type);
}
