/*
 * Moves the giant by physics or by fixed-step pushes when the hub reports a broken bridge or a
 * fan. The fan handlers choose a routine from the static PlayerController::scale, read once at the
 * signal, so a later size change does not alter a push under way. The routines are built from
 * Push, which moves the transform, and AddVelocity, which acts on the rigid body.
 */
#include "game/gameplay/giant/phisics_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/flow/game.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/giant/player_controller.h"

namespace {

// Fixed steps in a span of game time: the push of a step counts for the whole step, so 1 s is 50
// steps and 2.035 s is 102 (the last one starts at 2.02 s).
int StepsIn(float seconds) {
    // The 1e-3 absorbs rounding: a quotient of 50.00001 would otherwise be rounded up to 51 steps.
    return static_cast<int>(std::ceil(seconds / engine::Time::FixedDeltaTime() - 1e-3f));
}

}  // namespace

void PhisicsController::Awake() {
    collider = GetComponent<engine::CapsuleCollider>();
    Events& hub = RequireHub("PhisicsController");
    Keep(hub.BridgeDestroyed.Subscribe<&PhisicsController::OnBridgeDestroyed>(this));
    Keep(hub.AirFun.Subscribe<&PhisicsController::OnAirFun>(this));
    Keep(hub.AirFunTop.Subscribe<&PhisicsController::OnAirFunTop>(this));
}

void PhisicsController::OnBridgeDestroyed() {
    if (Game* game = Game::Instance()) {
        game->state = State::InMenu;
    }
    if (engine::Rigidbody* body = rb.Get()) {
        // The body has to leave kinematic mode first, since a kinematic body does not respond to
        // forces.
        body->SetIsKinematic(false);
        body->AddForce(engine::Vector3(0.0f, -5.0f, 5.0f), engine::ForceMode::Impulse);
    }
}

void PhisicsController::OnAirFun() {
    // Only a small giant gets the strong push: 50 steps of 0.3 make 15 units, against 4 units at
    // 0.08 for an average or big one.
    StartCoroutine(PlayerController::scale == Scale::Small ? MoveRight() : MoveRightSmall());
}

void PhisicsController::OnAirFunTop() {
    engine::Rigidbody* body = rb.Get();
    if (body == nullptr) {
        engine::Log::Error("PhisicsController on '" + GetGameObject().Path() + "' has no rb to lift.");
        return;
    }
    body->SetIsKinematic(false);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    // An average giant takes the same flight as a small one; only a big one gets MoveTop.
    StartCoroutine(PlayerController::scale == Scale::Big ? MoveTop() : MoveTopSmall());
}

engine::Routine PhisicsController::MoveRight() {
    co_await Push(engine::Vector3(0.3f, 0.0f, 0.0f), 1.0f);
}

engine::Routine PhisicsController::MoveRightSmall() {
    co_await Push(engine::Vector3(0.08f, 0.0f, 0.0f), 1.0f);
}

engine::Routine PhisicsController::MoveTop() {
    // 50 pushes of 0.6 add 30 units per second upward, and the next line takes the same amount
    // away.
    co_await AddVelocity(engine::Vector3(0.0f, 0.6f, 0.0f), 1.0f);
    co_await AddVelocity(engine::Vector3(0.0f, -0.6f, 0.0f), 1.0f);
}

engine::Routine PhisicsController::MoveTopSmall() {
    // The capsule stops colliding while the giant flies over.
    if (engine::CapsuleCollider* capsule = collider.Get()) {
        capsule->SetIsTrigger(true);
    }
    co_await AddVelocity(engine::Vector3(0.0f, 0.9f, 0.0f), 1.0f);
    // The 102 steps take away 45.9 of upward speed against the 45 gained before, and add 40.8
    // forward.
    co_await AddVelocity(engine::Vector3(0.0f, -0.45f, 0.4f), 2.035f);
    // Kinematic again before the capsule turns solid, so contacts cannot push the body.
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetIsKinematic(true);
    }
    if (engine::CapsuleCollider* capsule = collider.Get()) {
        capsule->SetIsTrigger(false);
    }
    engine::Transform& self = GetTransform();
    const engine::Vector3 landed = self.Position();
    // The pushes do not end at an exact height, so y is set to the ground level 0 while x and z
    // stay.
    self.SetPosition(engine::Vector3(landed.x, 0.0f, landed.z));
}

engine::Routine PhisicsController::Push(engine::Vector3 perStep, float seconds) {
    for (int step = StepsIn(seconds); step > 0; --step) {
        GetTransform().Translate(perStep, engine::Space::Self);
        co_await engine::NextFixedStep();
    }
}

engine::Routine PhisicsController::AddVelocity(engine::Vector3 perStep, float seconds) {
    for (int step = StepsIn(seconds); step > 0; --step) {
        if (engine::Rigidbody* body = rb.Get()) {
            body->AddForce(perStep, engine::ForceMode::VelocityChange);
        }
        // The wait also follows the last push, so a second AddVelocity begins in the next step,
        // not in the same one.
        co_await engine::NextFixedStep();
    }
}

void PhisicsController::Reflect(engine::TypeBuilder<PhisicsController>& type) {
    type.Field("rb", &PhisicsController::rb);
}
