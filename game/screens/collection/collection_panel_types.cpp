/*
 * Describes the collection screen's components to the reflection system, adds them to the type
 * registry and installs a reset for their static state. Each Reflect pairs a field name with a
 * pointer to the member behind it, so the strings are what content depends on and the C++ names
 * can differ from them. RegisterCollectionScreenTypes ties this together: one call registers the
 * components and the reset.
 */
#include "game/screens/collection/collection_panel_types.h"

// GCC 12 reports a false out-of-bounds copy in the field codecs' type names when it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "engine/scene/reflect.h"
#pragma GCC diagnostic pop
#include "engine/core/state_reset.h"
#include "engine/render/components/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/collection/collection_element.h"
#include "engine/scene/template.h"
#include "engine/ui/scroll_view.h"
#include "game/screens/collection/collection_panel.h"
#include "game/screens/collection/collection_section.h"
#include "game/screens/collection/collection_tab.h"
#include "game/screens/collection/preview_generator.h"
#include "game/screens/collection/shop_notification.h"
#include "game/screens/collection/unlock_button.h"
#include "game/ui/kit/effects/ui_animation.h"
#include "game/core/variables.h"

// "type" names the component in content, so the fields of the collectible type are called
// "collectibleType" there, as on Collectible.

void CollectionPanel::Reflect(engine::TypeBuilder<CollectionPanel>& type) {
    // Panel's own description comes in through Base, so only the members this class adds are
    // listed. Run-time state such as isInitialized is left out.
    type.Base<Panel>()
        .Field("sections", &CollectionPanel::sections)
        .Field("featuredElement", &CollectionPanel::featuredElement)
        .Field("newSkinAnimation", &CollectionPanel::newSkinAnimation);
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

// The collectible member is not listed, because it gets its value at run time, either through
// Initialize or from the panel.
void CollectionElement::Reflect(engine::TypeBuilder<CollectionElement>& type) {
    type.Field("previewImage", &CollectionElement::previewImage)
        .Field("lockIcon", &CollectionElement::lockIcon)
        .Field("featuredBorder", &CollectionElement::featuredBorder)
        .Field("isFeatured", &CollectionElement::isFeatured)
        .Field("collectibleType", &CollectionElement::type);
}

void CollectionTab::Reflect(engine::TypeBuilder<CollectionTab>& type) {
    type.Field("collectibleType", &CollectionTab::type);
}

void CollectionPreviewGenerator::Reflect(engine::TypeBuilder<CollectionPreviewGenerator>& type) {
    type.Field("content", &CollectionPreviewGenerator::content)
        .Field("renderCamera", &CollectionPreviewGenerator::renderCamera)
        .Field("aspectRatio", &CollectionPreviewGenerator::aspectRatio)
        .Field("widthShare", &CollectionPreviewGenerator::widthShare);
}

// Describes the fields that both unlock buttons share. This class is not registered below; its
// fields reach content through the two derived classes, so a field added here appears on both.
void RandomUnlockButton::Reflect(engine::TypeBuilder<RandomUnlockButton>& type) {
    type.Field("currencyCost", &RandomUnlockButton::currencyCost)
        .Field("currencyCostLabel", &RandomUnlockButton::currencyCostLabel)
        .Field("inactiveOverlay", &RandomUnlockButton::inactiveOverlay)
        .Field("inputBlocker", &RandomUnlockButton::inputBlocker);
}

// Adds no fields of its own. The Base call is what gives this button its cost, label, overlay and
// input blocker.
void UnlockRandomCollectibleButton::Reflect(engine::TypeBuilder<UnlockRandomCollectibleButton>& type) {
    type.Base<RandomUnlockButton>();
}

// Needs its own Base call, since each registered class describes itself separately.
void UnlockRandomCollectibleButton1::Reflect(engine::TypeBuilder<UnlockRandomCollectibleButton1>& type) {
    type.Base<RandomUnlockButton>();
}

void ShopButtonNotification::Reflect(engine::TypeBuilder<ShopButtonNotification>& type) {
    type.Field("notification", &ShopButtonNotification::notification);
}

// A new component for this screen needs both a Reflect and a line here.
void RegisterCollectionScreenTypes() {
    engine::RegisterType<CollectionPanel>();
    engine::RegisterType<CollectionSection>();
    engine::RegisterType<CollectionElement>();
    engine::RegisterType<CollectionTab>();
    engine::RegisterType<CollectionPreviewGenerator>();
    engine::RegisterType<UnlockRandomCollectibleButton>();
    engine::RegisterType<UnlockRandomCollectibleButton1>();
    engine::RegisterType<ShopButtonNotification>();
    // These values are static, so they belong to no component and outlive the destruction of the
    // screen. The callback puts them back to their starting values whenever the state reset runs.
    engine::StateReset::Add("collection screen", [] {
        // Empties the reference, so Instance() gives null until another panel wakes and sets it.
        // CollectionElement checks for that null before it uses the panel.
        CollectionPanel::instance.Reset();
        UnlockRandomCollectibleButton::cost = 0;
        // A flag left at true would make CollectionElement believe an unlock is still animating. A
        // repeated touch on the featured slot would then save the skin and raise the shop event
        // again instead of returning early.
        UnlockRandomCollectibleButton::isBlock = false;
        UnlockRandomCollectibleButton1::isBlock = false;
    });
}
