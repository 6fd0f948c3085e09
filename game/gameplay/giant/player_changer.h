#pragma once
// Puts the chosen skins on the giant: the saved ids at start and each new choice from the shop
// pick the big and the small model among the candidates named by skin id. The choice replaces
// the model GiantScaler swaps in next; an id no candidate carries keeps the model as it is.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

class GiantScaler;
class ShopBigChanged;
class ShopSmallChanged;

class PlayerChanger : public engine::Component {
    ENGINE_COMPONENT(PlayerChanger)
public:
    // The saved big-form skin id, read at start.
    std::string playerskeenId;
    engine::Ref<GiantScaler> scaler;
    // Candidate models, each named exactly like its skin's unique id.
    std::vector<engine::Ref<engine::GameObject>> bigPlayers;
    std::vector<engine::Ref<engine::GameObject>> smallPlayers;

    void Awake() override;
    void Start() override;

    void OnShopBigChanged(const ShopBigChanged& e);
    void OnShopSmallChanged(const ShopSmallChanged& e);
    void BigChange(std::string_view id);
    void SmallChange(std::string_view id);
};
