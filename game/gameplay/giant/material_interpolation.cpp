/*
 * Tints a skinned body by blending its material a little each fixed step toward the one a hub
 * signal selects. The signals all go through BlendTo, which replaces the running routine, so the
 * newest target wins and the blend goes on from the colour reached. `target`, `step` and
 * `stepTakenAt` record the progress, which lets ContinueFrom pick up the blend of another model
 * during a swap.
 */
#include "game/gameplay/giant/material_interpolation.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/time/time.h"
#include "game/flow/require_hub.h"

namespace {

// own = lerp(own, to, t) for every colour and float property either material has; a property
// one of them lacks reads as the shader's default.
void LerpToward(engine::Material& own, const engine::Material& to, float t) {
    // Properties of other types, such as textures, stay as they are.
    auto blend = [&](const engine::MaterialProperty& property) {
        if (property.type == engine::PropertyType::Color) {
            own.SetColor(property.name,
                         engine::LerpColor(own.GetColor(property.name), to.GetColor(property.name), t));
        } else if (property.type == engine::PropertyType::Float) {
            const float from = own.GetFloat(property.name);
            own.SetFloat(property.name, from + (to.GetFloat(property.name) - from) * t);
        }
    };
    for (const engine::MaterialProperty& property : to.Properties()) {
        blend(property);
    }
    // Iterates over a copy because blend writes to `own` inside the loop. Properties that `to`
    // also has were handled above; blending them twice at t = 0.5 would cover 75% of the gap
    // instead of half.
    const std::vector<engine::MaterialProperty> ownProperties = own.Properties();
    for (const engine::MaterialProperty& property : ownProperties) {
        if (!to.HasProperty(property.name)) {
            blend(property);
        }
    }
}

}  // namespace

void MaterialInterpolation::Awake() {
    _rend = GetComponent<engine::SkinnedMeshRenderer>();
    if (engine::SkinnedMeshRenderer* renderer = _rend.Get()) {
        // Set before the isActive check, so a body that ignores the signals gets the average
        // material too.
        renderer->SetSharedMaterial(materialAverage);
    } else {
        engine::Log::Error("MaterialInterpolation on '" + GetGameObject().Path() +
                           "' needs a SkinnedMeshRenderer on the same object.");
    }
    if (!isActive) {
        return;
    }
    Events& hub = RequireHub("MaterialInterpolation");
    Keep(hub.Big.Subscribe<&MaterialInterpolation::OnBig>(this));
    Keep(hub.Small.Subscribe<&MaterialInterpolation::OnSmall>(this));
    Keep(hub.Average.Subscribe<&MaterialInterpolation::OnAverage>(this));
    Keep(hub.Success.Subscribe<&MaterialInterpolation::OnSuccess>(this));
    subscribed = true;
}

void MaterialInterpolation::OnDestroy() {
    Events* hub = Events::Instance();
    if (!subscribed || hub == nullptr) {
        return;
    }
}

void MaterialInterpolation::OnBig() {
    BlendTo(materialBig);
}

void MaterialInterpolation::OnSmall() {
    BlendTo(materialSmall);
}

void MaterialInterpolation::OnAverage() {
    BlendTo(materialAverage);
}

void MaterialInterpolation::OnSuccess() {
    // The tint returns to average here although GiantScaler keeps the size on the same signal.
    BlendTo(materialAverage);
}

bool MaterialInterpolation::IsBlending() const {
    return engine::Routines::IsRunning(blend);
}

void MaterialInterpolation::BlendTo(engine::Material* material, int firstStep, bool waitFirst) {
    // The old blend stops even when the new material is null or the model is off screen; the tint
    // then stays where it was.
    StopCoroutine(blend);
    blend = {};
    target = material;
    step = firstStep;
    // A model off screen keeps still; it takes the tint over when it is shown.
    if (material != nullptr && _rend && IsActiveAndEnabled()) {
        blend = StartCoroutine(Blend(material, firstStep, waitFirst));
    }
}

engine::Routine MaterialInterpolation::Blend(engine::Material* material, int firstStep, bool waitFirst) {
    if (waitFirst) {
        co_await engine::NextFixedStep();
    }
    for (step = firstStep; step < BlendSteps; ++step) {
        // Looked up again for every step, since the renderer may have gone during the wait.
        engine::SkinnedMeshRenderer* renderer = _rend.Get();
        if (renderer == nullptr) {
            co_return;
        }
        // t is a share of the gap still left: step 0 changes nothing, step 50 closes half of the
        // rest and step 100 has t = 1. About a tenth of the first gap remains after step 20.
        LerpToward(*renderer->Material(), *material, static_cast<float>(step) * 0.01f);
        stepTakenAt = engine::Time::FixedStepCount();
        // No wait follows the last step, so IsBlending turns false without an extra fixed step.
        if (step + 1 < BlendSteps) {
            co_await engine::NextFixedStep();
        }
    }
}

void MaterialInterpolation::ContinueFrom(const MaterialInterpolation& shown) {
    engine::SkinnedMeshRenderer* renderer = _rend.Get();
    const engine::SkinnedMeshRenderer* source = shown._rend.Get();
    if (renderer == nullptr || source == nullptr) {
        return;
    }
    // With t = 1 this copies the colours and floats the other model is drawn with. An inactive
    // component takes these too, but not the rest of the blend.
    LerpToward(*renderer->Material(), source->DrawMaterial(), 1.0f);
    if (shown.IsBlending() && isActive) {
        // One step per fixed step across the swap: wait when the shown model took this one.
        BlendTo(shown.target, shown.step + 1, shown.stepTakenAt == engine::Time::FixedStepCount());
    }
}

void MaterialInterpolation::Reflect(engine::TypeBuilder<MaterialInterpolation>& type) {
    type.Field("materialBig", &MaterialInterpolation::materialBig)
        .Field("materialSmall", &MaterialInterpolation::materialSmall)
        .Field("materialAverage", &MaterialInterpolation::materialAverage)
        .Field("isActive", &MaterialInterpolation::isActive);
}
