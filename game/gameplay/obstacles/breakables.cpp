/*
 * Two obstacles made of loose pieces, with opposite tests at the first leg contact: the wall must
 * be met by a big giant, the bridge by any other size. Start gathers the pieces, and the outcome
 * decides whether they are handed to physics. Wall pieces also get a random push and spin, while
 * bridge pieces are simply let go. Success, and the failure on the bridge, are raised after a
 * delay, when the pieces may already be moving.
 */
#include "game/gameplay/obstacles/breakables.h"

#include "engine/animation/particles/particle_system.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "game/core/events/camera_events.h"
#include "game/flow/events.h"
#include "game/gameplay/obstacles/praise_moments.h"

void Wall::Start() {
    CollectPieces(cubes);
}

void Wall::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isDestroy, other)) {
        return;
    }
    // A giant of the wrong size leaves the pieces untouched; only a big one gets as far as Break.
    if (GiantScale() != Scale::Big) {
        HitAndFail();
        return;
    }
    Break();
    PraiseMoments::ReportSmash();
    Invoke<&ObstacleTrigger::RaiseSuccess>(1.0f);
}

void Wall::Break() {
    PlayFeedback(FeedbackEventData::FeedbackEventType::WallDestroy);
    CameraShakeRequested::Raise(1.0f);
    for (const engine::Ref<engine::Rigidbody>& cube : cubes) {
        engine::Rigidbody* body = cube.Get();
        if (body == nullptr) {
            continue;
        }
        // A kinematic body ignores forces, so this must come before the impulse and the torque.
        body->SetIsKinematic(false);
        // Integer draws, upper bounds excluded: sideways -5..4, forward 5..14, spin 0..19 on each axis.
        const int a = engine::Random::Range(-5, 5);
        const int b = engine::Random::Range(5, 15);
        // An impulse changes the speed at once, divided by the mass: a forward draw of 10 on a
        // piece of mass 2 adds 5 units per second.
        body->AddForce(engine::Vector3(static_cast<float>(a), 0.0f, static_cast<float>(b)),
                       engine::ForceMode::Impulse);
        const int c = engine::Random::Range(0, 20);
        const int d = engine::Random::Range(0, 20);
        const int e = engine::Random::Range(0, 20);
        body->AddTorque(engine::Vector3(static_cast<float>(c), static_cast<float>(d), static_cast<float>(e)),
                        engine::ForceMode::Impulse);
    }
    if (engine::ParticleSystem* effect = breakEffect.Get()) {
        effect->Play();
    }
}

void Bridge::Start() {
    CollectPieces(cubes);
}

void Bridge::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isDestroy, other)) {
        return;
    }
    // The bridge holds for these sizes: no piece is released, and the success follows after 0.5 s.
    if (GiantScale() != Scale::Big) {
        PraiseMoments::ReportSizeTestPassed();
        Invoke<&ObstacleTrigger::RaiseSuccess>(0.5f);
        return;
    }
    // The hub is fetched once and tested at both uses, so the collapse and the failure go ahead
    // without it.
    Events* hub = Events::Instance();
    if (hub != nullptr) {
        hub->CameraStop();
    }
    // Both ragdoll triggers are switched off before BridgeDestroyed goes out and the pieces are
    // released, so its listeners already find them inactive.
    Deactivate(ragdollTrigger1);
    Deactivate(ragdollTrigger2);
    if (hub != nullptr) {
        hub->BridgeDestroyed();
    }
    Release();
    Invoke<&ObstacleTrigger::RaiseLevelFailed>(1.2f);
}

void Bridge::Release() {
    CameraShakeRequested::Raise(1.0f);
    for (const engine::Ref<engine::Rigidbody>& cube : cubes) {
        if (engine::Rigidbody* body = cube.Get()) {
            // No push is added here; once no longer kinematic, a piece moves by gravity and
            // contacts alone.
            body->SetIsKinematic(false);
        }
    }
}

void Wall::Reflect(engine::TypeBuilder<Wall>& type) {
    type.Field("cubes", &Wall::cubes)
        .Field("isDestroy", &Wall::isDestroy)
        .Field("breakEffect", &Wall::breakEffect);
}

void Bridge::Reflect(engine::TypeBuilder<Bridge>& type) {
    type.Field("cubes", &Bridge::cubes)
        .Field("ragdollTrigger1", &Bridge::ragdollTrigger1)
        .Field("ragdollTrigger2", &Bridge::ragdollTrigger2)
        .Field("isDestroy", &Bridge::isDestroy);
}
