#pragma once
// The skin of one of the giant's forms was chosen on the collection screen; PlayerChanger puts it
// on. PlayerId is the skin's unique id ("BigDefault").

#include <string>
#include <string_view>
#include <utility>

#include "game/core/event.h"

class ShopBigChanged final : public Cindrel::Event<ShopBigChanged> {
public:
    static constexpr std::string_view TypeName = "ShopBigChanged";
    explicit ShopBigChanged(std::string playerId) : PlayerId(std::move(playerId)) {}

    const std::string PlayerId;

    static void ListFields(const ShopBigChanged& e, Cindrel::EventFields& fields) {
        fields.Add("PlayerId", e.PlayerId);
    }
};

class ShopSmallChanged final : public Cindrel::Event<ShopSmallChanged> {
public:
    static constexpr std::string_view TypeName = "ShopSmallChanged";
    explicit ShopSmallChanged(std::string playerId) : PlayerId(std::move(playerId)) {}

    const std::string PlayerId;

    static void ListFields(const ShopSmallChanged& e, Cindrel::EventFields& fields) {
        fields.Add("PlayerId", e.PlayerId);
    }
};
