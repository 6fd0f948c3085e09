#pragma once
// A tab of the collection screen: the toggle among its children switches the section of its type
// on. The tabs share one toggle group, so turning one on turns the other off; turning off raises
// nothing. The big-form tab starts on, without raising anything.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/core/events/collectible_type.h"

namespace engine::ui {
class Toggle;
}

class CollectionTab : public engine::Component {
    ENGINE_COMPONENT(CollectionTab)
public:
    CollectibleType type = CollectibleType::None;

    void Awake() override;

    [[nodiscard]] engine::ui::Toggle* GetToggle() const { return toggle.Get(); }

private:
    void OnToggleValueChanged(bool isOn);

    engine::Ref<engine::ui::Toggle> toggle;
};
