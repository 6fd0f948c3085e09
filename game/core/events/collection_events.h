#pragma once
// The bus events of the skin collection: unlocks, the featured skin, the collection screen's
// requests and sections, and the skins chosen for the giant's two forms.

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/object.h"
#include "game/core/events/collectible_type.h"
#include "game/core/event.h"

// The members below that read a Collectible are defined with the collection model
// (game/collection/collection_events.cpp), which knows the class.
class Collectible;

// A skin was unlocked (raised again when it already was).
class CollectibleUnlocked final : public Cindrel::Event<CollectibleUnlocked> {
public:
    static constexpr std::string_view TypeName = "CollectibleUnlocked";
    static constexpr bool AnalyticsEvent = true;
    explicit CollectibleUnlocked(engine::Ref<::Collectible> collectible)
        : Collectible(std::move(collectible)) {}

    const engine::Ref<::Collectible> Collectible;
    // The skin's UniqueId and type; empty and None once its template is gone.
    [[nodiscard]] std::string CollectibleId() const;
    [[nodiscard]] ::CollectibleType CollectibleType() const;

    static void ListFields(const CollectibleUnlocked& e, Cindrel::EventFields& fields) {
        fields.Parameter("CollectibleId", e.CollectibleId())
            .Parameter("CollectibleType", e.CollectibleType());
    }
};

// This skin becomes the featured one of the collection screen (and, when unlocked, the one worn).
// The collectible may be none.
class CollectionElementFeatured final : public Cindrel::Event<CollectionElementFeatured> {
public:
    static constexpr std::string_view TypeName = "CollectionElementFeatured";
    explicit CollectionElementFeatured(engine::Ref<::Collectible> collectible)
        : Collectible(std::move(collectible)) {}

    const engine::Ref<::Collectible> Collectible;

    static void ListFields(const CollectionElementFeatured& e, Cindrel::EventFields& fields);
};

// Open the collection screen.
class CollectionPanelRequested final : public Cindrel::Event<CollectionPanelRequested> {
public:
    static constexpr std::string_view TypeName = "CollectionPanelRequested";
    static constexpr bool AnalyticsEvent = true;
    static void ListFields(const CollectionPanelRequested&, Cindrel::EventFields&) {}
};

// Show the collection section of this type.
class CollectionSectionChanged final : public Cindrel::Event<CollectionSectionChanged> {
public:
    static constexpr std::string_view TypeName = "CollectionSectionChanged";
    explicit CollectionSectionChanged(::CollectibleType type) : Type(type) {}

    const ::CollectibleType Type;

    static void ListFields(const CollectionSectionChanged& e, Cindrel::EventFields& fields) {
        fields.Add("Type", e.Type);
    }
};

// The skin of the giant's big form changed; PlayerId is the skin's unique id ("BigDefault").
class ShopBigChanged final : public Cindrel::Event<ShopBigChanged> {
public:
    static constexpr std::string_view TypeName = "ShopBigChanged";
    explicit ShopBigChanged(std::string playerId) : PlayerId(std::move(playerId)) {}

    const std::string PlayerId;

    static void ListFields(const ShopBigChanged& e, Cindrel::EventFields& fields) {
        fields.Add("PlayerId", e.PlayerId);
    }
};

// The skin of the giant's small form changed.
class ShopSmallChanged final : public Cindrel::Event<ShopSmallChanged> {
public:
    static constexpr std::string_view TypeName = "ShopSmallChanged";
    explicit ShopSmallChanged(std::string playerId) : PlayerId(std::move(playerId)) {}

    const std::string PlayerId;

    static void ListFields(const ShopSmallChanged& e, Cindrel::EventFields& fields) {
        fields.Add("PlayerId", e.PlayerId);
    }
};
