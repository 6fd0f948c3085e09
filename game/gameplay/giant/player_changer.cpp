/*
 * Resolves skin ids to models and hands them to the scaler. Start applies the two saved ids, and
 * the shop events subscribed in Awake go through the same two methods later, so saved and fresh
 * choices share one path. Only the scaler's big or small reference is written; nothing here shows
 * or hides a model.
 */
#include "game/gameplay/giant/player_changer.h"

#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/gameplay/giant/giant_scaler.h"
#include "game/gameplay/giant/shop_skin_events.h"

namespace {

// Returns the first candidate whose name equals the id exactly, or null when none does. Empty
// references are skipped, and of two objects with the same name the earlier one wins.
engine::GameObject* FindByName(const std::vector<engine::Ref<engine::GameObject>>& candidates,
                               std::string_view id) {
    for (const auto& candidate : candidates) {
        if (engine::GameObject* object = candidate.Get(); object != nullptr && object->GetName() == id) {
            return object;
        }
    }
    return nullptr;
}

}  // namespace

void PlayerChanger::Awake() {
    Keep(ShopBigChanged::Subscribe<&PlayerChanger::OnShopBigChanged>(this));
    Keep(ShopSmallChanged::Subscribe<&PlayerChanger::OnShopSmallChanged>(this));
}

void PlayerChanger::Start() {
    playerskeenId = GameState::Default().Get<PlayerSkeenSavable>()->Value();
    BigChange(playerskeenId);
    SmallChange(GameState::Default().Get<SmallSkeenSavable>()->Value());
}

void PlayerChanger::OnShopBigChanged(const ShopBigChanged& e) {
    BigChange(e.PlayerId);
}

void PlayerChanger::OnShopSmallChanged(const ShopSmallChanged& e) {
    SmallChange(e.PlayerId);
}

void PlayerChanger::BigChange(std::string_view id) {
    // Without a scaler the choice is dropped, not kept for later.
    if (engine::GameObject* model = FindByName(bigPlayers, id); model != nullptr && scaler) {
        scaler->big = model;
    }
}

void PlayerChanger::SmallChange(std::string_view id) {
    if (engine::GameObject* model = FindByName(smallPlayers, id); model != nullptr && scaler) {
        scaler->small = model;
    }
}

void PlayerChanger::Reflect(engine::TypeBuilder<PlayerChanger>& type) {
    type.Field("scaler", &PlayerChanger::scaler)
        .Field("bigPlayers", &PlayerChanger::bigPlayers)
        .Field("smallPlayers", &PlayerChanger::smallPlayers);
}
