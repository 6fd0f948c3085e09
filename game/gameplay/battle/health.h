#pragma once
// Health worn down by bullets: a UI slider when one is given, else its own value shown by a world
// bar (an object whose local x scale follows the value from the maximum down to the minimum).

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
namespace ui {
class Slider;
}
}  // namespace engine

class Health : public engine::Component {
    ENGINE_COMPONENT(Health)
public:
    // Taken off per bullet.
    float hit = 0.3f;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::Transform> bar;
    // Used without a slider, from 0 to 1.
    float value = 1.0f;

    void Start() override;
    // The slider's value (or the own value) less hit, never below the minimum.
    void ReduceHealth();
    [[nodiscard]] float Value() const;

private:
    void ShowBar();
};

// Takes a bullet (tag "Bullet") that enters it off the health and destroys it.
class HitTrigger : public engine::Component {
    ENGINE_COMPONENT(HitTrigger)
public:
    engine::Ref<Health> health;

    void OnTriggerEnter(engine::Collider& other) override;
};
