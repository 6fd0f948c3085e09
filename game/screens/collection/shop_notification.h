#pragma once
// The dot on the home screen's shop button: shown while the currency covers the big-form unlock
// price and a skin of either form is still locked. Checked at start, on every level spawned and
// on every featured skin. The price compared is always the big-form button's, also when only
// small-form skins are left.

#include "engine/core/object.h"
#include "engine/scene/component.h"

class CustomLevel;

class ShopButtonNotification : public engine::Component {
    ENGINE_COMPONENT(ShopButtonNotification)
public:
    // The dot.
    engine::Ref<engine::GameObject> notification;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CheckCurrency();
    // Whether a skin of either shop section is still locked; false without a collection.
    [[nodiscard]] bool CheckUnlocable() const;

private:
    void OnLevelSpawned(CustomLevel* level);
    void OnCollectionElementFeatured();
};
