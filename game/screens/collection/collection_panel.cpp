/*
 * Opens and closes the skin shop on screen events and keeps its large preview in step with the
 * featured skin. The first Show builds the sections before the base panel appears, and the
 * isInitialized flag keeps later calls from building them again. Featured events reach the preview
 * through the panel, which writes the skin into the element and redraws it. Slots reach the panel
 * through the static instance, which Awake sets.
 */
#include "game/screens/collection/collection_panel.h"

#include "engine/scene/reflection.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/collection/collection.h"
#include "game/screens/collection/collection_element.h"
#include "game/core/events/collection_events.h"
#include "game/screens/collection/collection_section.h"
#include "game/ui/kit/effects/ui_animation.h"
#include "game/core/events/screen_events.h"

void CollectionPanel::Awake() {
    instance = this;
    Keep(BackToHomeRequested::Subscribe<&CollectionPanel::OnBackToHomeRequested>(this));
    Keep(CollectionPanelRequested::Subscribe<&CollectionPanel::OnCollectionPanelRequested>(this));
    Keep(CollectionElementFeatured::Subscribe<&CollectionPanel::OnCollectionElementFeatured>(this));
    Keep(CollectibleUnlocked::Subscribe<&CollectionPanel::OnCollectibleUnlocked>(this));
}

void CollectionPanel::Show(bool shouldAnimate) {
    // Must come before the base call, so that the panel never appears with sections that are not
    // built yet.
    TryInitialize();
    Panel::Show(shouldAnimate);
}

void CollectionPanel::Hide(bool shouldAnimate) {
    // Stops the highlight that an unlock started. Without this it could still be running when the
    // shop is next opened.
    if (UIAnimation* animation = newSkinAnimation.Get()) {
        animation->Stop();
    }
    Panel::Hide(shouldAnimate);
}

// Only an unlock seen in the shop: one won elsewhere is shown by its own screen.
void CollectionPanel::OnCollectibleUnlocked(const CollectibleUnlocked&) {
    UIAnimation* animation = newSkinAnimation.Get();
    const engine::ui::CanvasGroup* shown = content.Get();
    // The shop counts as seen only if its content is active together with all its parents. An
    // empty content reference means no animation.
    if (animation != nullptr && shown != nullptr && shown->GetGameObject().ActiveInHierarchy()) {
        animation->Play();
    }
}

// Callers may use this before the first Show to do the building early. Show then finds the flag
// set and skips it.
void CollectionPanel::TryInitialize() {
    if (isInitialized) {
        return;
    }
    InitializeSections();
    isInitialized = true;
}

void CollectionPanel::InitializeSections() {
    const Collection* collection = Collection::Instance();
    for (const engine::Ref<CollectionSection>& section : sections) {
        // Empty references in the list are skipped, so the remaining sections are still built.
        if (CollectionSection* built = section.Get()) {
            built->Initialize(collection);
        }
    }
}

void CollectionPanel::SetFeatured(bool flag) {
    CollectionElement* element = featuredElement.Get();
    if (element == nullptr) {
        return;
    }
    // Switches only the image component. Whether the preview's object is active is decided
    // separately, in the element's UpdatePreview.
    if (engine::ui::Image* image = element->previewImage.Get()) {
        image->SetEnabled(flag);
    }
}

void CollectionPanel::OnBackToHomeRequested() {
    Hide(true);
}

void CollectionPanel::OnCollectionPanelRequested() {
    Show(true);
}

void CollectionPanel::OnCollectionElementFeatured(const CollectionElementFeatured& e) {
    if (CollectionElement* element = featuredElement.Get()) {
        // Written directly because the large preview returns early from its own handler for this
        // event. The skin must be set before UpdatePreview, which draws whatever the element holds
        // at that moment.
        element->collectible = e.Collectible;
        element->UpdatePreview();
    }
}

void CollectionPanel::Reflect(engine::TypeBuilder<CollectionPanel>& type) {
    type.Base<Panel>()
        .Field("sections", &CollectionPanel::sections)
        .Field("featuredElement", &CollectionPanel::featuredElement)
        .Field("newSkinAnimation", &CollectionPanel::newSkinAnimation);
}
