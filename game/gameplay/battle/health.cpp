/*
 * Keeps a health value that bullets wear down and mirrors it in a world bar. The value lives in
 * the slider when there is one and in the own field otherwise, and reading, reducing and drawing
 * all make that same choice. HitTrigger feeds it from a collider.
 */
#include "game/gameplay/battle/health.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/slider.h"

void Health::Start() {
    ShowBar();
}

void Health::ReduceHealth() {
    if (engine::ui::Slider* shown = slider.Get()) {
        shown->SetValue(shown->Value() - hit);
    } else {
        // From 1 with a hit of 0.3 the value goes 0.7, 0.4, 0.1 and then 0.
        value = std::max(0.0f, value - hit);
    }
    ShowBar();
}

float Health::Value() const {
    const engine::ui::Slider* shown = slider.Get();
    return shown != nullptr ? shown->Value() : value;
}

void Health::ShowBar() {
    engine::Transform* shown = bar.Get();
    if (shown == nullptr) {
        return;
    }
    const engine::ui::Slider* ui = slider.Get();
    const float fraction = ui != nullptr ? ui->NormalizedValue() : std::clamp(value, 0.0f, 1.0f);
    engine::Vector3 scale = shown->LocalScale();
    // Only x changes, so the bar keeps its height and depth.
    scale.x = fraction;
    shown->SetLocalScale(scale);
}

void HitTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Bullet")) {
        return;
    }
    if (Health* target = health.Get()) {
        target->ReduceHealth();
    }
    // The bullet is used up even when no health is assigned.
    engine::Destroy(other.GetGameObject());
}

void Health::Reflect(engine::TypeBuilder<Health>& type) {
    type.Field("hit", &Health::hit)
        .Field("slider", &Health::slider)
        .Field("bar", &Health::bar)
        .Field("value", &Health::value);
}

void HitTrigger::Reflect(engine::TypeBuilder<HitTrigger>& type) {
    type.Field("health", &HitTrigger::health);
}
