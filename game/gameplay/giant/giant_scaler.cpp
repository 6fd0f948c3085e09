/*
 * Changes the giant's form in two phases: a routine scales the body a little each fixed step, then
 * Swap puts another model in place at scale 1. The size signals from the hub pick the target form
 * and record it in `scale` at once, while `shown` changes only in Swap, so the two disagree during
 * a rescale. A single routine handle is shared by growing and shrinking. Swap also hands the tint
 * and the animator over to the new model.
 */
#include "game/gameplay/giant/giant_scaler.h"

#include "engine/animation/animator.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/core/log.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "game/audio/feedback_event_manager.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/giant/animation_controller.h"
#include "game/gameplay/giant/material_interpolation.h"

namespace {

// Float steps of 0.02 drift; the bounds keep the 21 steps from 1 to 1.42 and from 1 to 0.58.
constexpr float Step = 0.02f;
// Without the slack, a scale that drifted just above 1.4 would end the growth after 20 steps
// instead of 21.
constexpr float Slack = 1e-4f;

void RequestFeedback(FeedbackEventData::FeedbackEventType type) {
    if (FeedbackEventManager* feedback = FeedbackEventManager::instance.Get()) {
        feedback->PlayFeedback(type);
    }
}

}  // namespace

void GiantScaler::Start() {
    // Overwrites the value of the reflected field, so the giant starts as medium whatever was set
    // there.
    scale = GiantScale::medium;
    if (medium) {
        shown = medium;
    }
    Events& hub = RequireHub("GiantScaler");
    Keep(hub.Big.Subscribe<&GiantScaler::OnBig>(this));
    Keep(hub.Small.Subscribe<&GiantScaler::OnSmall>(this));
    Keep(hub.Average.Subscribe<&GiantScaler::OnAverage>(this));
    Keep(hub.Success.Subscribe<&GiantScaler::OnWallDestroyed>(this));
    subscribed = true;
}

void GiantScaler::OnDestroy() {
    Events* hub = Events::Instance();
    if (!subscribed || hub == nullptr) {
        return;
    }
}

void GiantScaler::OnBig() {
    if (scale == GiantScale::big) {
        return;
    }
    StartRescale();
    scale = GiantScale::big;
    RequestFeedback(FeedbackEventData::FeedbackEventType::Transform);
}

void GiantScaler::OnSmall() {
    if (scale == GiantScale::small) {
        return;
    }
    StartRescaleDown();
    scale = GiantScale::small;
    RequestFeedback(FeedbackEventData::FeedbackEventType::Transform);
}

void GiantScaler::OnAverage() {
    if (scale == GiantScale::medium) {
        return;
    }
    // The direction comes from the old form, so `scale` may be overwritten only after this line. A
    // big giant shrinks from 1 to 0.58 and then shows the medium model at 1.
    Run(scale == GiantScale::big ? RescaleDown(GiantScale::medium) : Rescale(GiantScale::medium));
    scale = GiantScale::medium;
    RequestFeedback(FeedbackEventData::FeedbackEventType::Transform);
}

void GiantScaler::StartRescale() {
    Run(Rescale(GiantScale::big));
}

void GiantScaler::StartRescaleDown() {
    Run(RescaleDown(GiantScale::small));
}

bool GiantScaler::IsRescaling() const {
    return engine::Routines::IsRunning(running);
}

void GiantScaler::Run(engine::Routine routine) {
    // The old routine has to stop first. A grow and a shrink running together would add and take
    // away 0.02 in the same step, and neither would reach its bound.
    StopCoroutine(running);
    running = StartCoroutine(std::move(routine));
}

engine::Routine GiantScaler::Rescale(GiantScale to) {
    engine::Transform& body = GetTransform();
    // The bound is absolute, not a count of steps, so a takeover lasts longer: a shrink that
    // starts at 1.30 needs 36 steps to reach 0.58. The wait after the last change leaves the final
    // scale in place for one more step before the swap.
    while (body.LocalScale().x <= 1.4f + Slack) {
        body.SetLocalScale(body.LocalScale() + engine::Vector3(Step));
        co_await engine::NextFixedStep();
    }
    Swap(ModelOf(to));
}

engine::Routine GiantScaler::RescaleDown(GiantScale to) {
    engine::Transform& body = GetTransform();
    while (body.LocalScale().x >= 0.6f - Slack) {
        body.SetLocalScale(body.LocalScale() - engine::Vector3(Step));
        co_await engine::NextFixedStep();
    }
    Swap(ModelOf(to));
}

engine::GameObject* GiantScaler::ModelOf(GiantScale form) const {
    switch (form) {
        case GiantScale::big:
            return big.Get();
        case GiantScale::small:
            return small.Get();
        case GiantScale::medium:
            return medium.Get();
    }
    // Reached only by a value outside the enum. Swap treats it like an unassigned model.
    return nullptr;
}

void GiantScaler::Swap(engine::GameObject* target) {
    if (engine::ParticleSystem* puff = transformation.Get()) {
        puff->Play();
    }
    RequestFeedback(FeedbackEventData::FeedbackEventType::TransformCloud);
    // Reset before the target is checked, so the old model is back at its normal size even when
    // there is no new one to show.
    GetTransform().SetLocalScale(engine::Vector3(1.0f));

    engine::GameObject* previous = shown.Get();
    if (target == nullptr) {
        // Better the old model on screen than none.
        engine::Log::Error("GiantScaler on '" + GetGameObject().Path() +
                           "' has no model to show for this size.");
        return;
    }
    // The target has to be active before ContinueFrom runs, because MaterialInterpolation starts a
    // blend only on an active component.
    target->SetActive(true);
    // The new model carries on the tint of the one it replaces, taken before that one goes.
    if (previous != nullptr && previous != target) {
        if (const auto* from = previous->GetComponentInChildren<MaterialInterpolation>(true)) {
            for (MaterialInterpolation* to : target->GetComponentsInChildren<MaterialInterpolation>()) {
                to->ContinueFrom(*from);
            }
        }
    }
    // The previous model is listed as well because the three fields may have been given other
    // models since it was shown. Empty fields and the target itself are skipped.
    for (engine::GameObject* other : {big.Get(), medium.Get(), small.Get(), previous}) {
        if (other != nullptr && other != target) {
            other->SetActive(false);
        }
    }
    shown = target;

    // The reactions of the animation controller go to the model on screen.
    auto* animator = target->GetComponent<engine::Animator>();
    if (AnimationController* controller = GetComponentInParent<AnimationController>()) {
        controller->animator = animator;
    }
    if (animator != nullptr) {
        animator->SetTrigger("isRun");
    }
}

void GiantScaler::Reflect(engine::TypeBuilder<GiantScaler>& type) {
    type.Field("big", &GiantScaler::big)
        .Field("medium", &GiantScaler::medium)
        .Field("small", &GiantScaler::small)
        .Field("transformation", &GiantScaler::transformation)
        .Field("scale", &GiantScaler::scale);
}
