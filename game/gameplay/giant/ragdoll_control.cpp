/*
 * Switches a character between animation and physics through its animator and the kinematic flag
 * of its bodies. The hub's ragdoll event leads to MakePhysical and a revive to MakeAnimated. The
 * two are not exact mirrors: the bodies in deletedRigidbodys are destroyed on the way to physics
 * and are not created again on the way back.
 */
#include "game/gameplay/giant/ragdoll_control.h"

#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "game/core/events/level_events.h"
#include "game/flow/require_hub.h"

void RagdollControl::Awake() {
    Keep(RequireHub("RagdollControl").RagdollEnable.Subscribe<&RagdollControl::MakePhysical>(this));
    Keep(ReviveUsed::Subscribe<&RagdollControl::MakeAnimated>(this));
}

void RagdollControl::MakePhysical() {
    if (engine::Animator* bones = animator.Get()) {
        bones->SetTrigger("isIdle");
        // An animator left running would keep posing the bones against the simulation.
        bones->SetEnabled(false);
    }
    for (const auto& body : allRigidbodys) {
        if (engine::Rigidbody* rigidbody = body.Get()) {
            rigidbody->SetIsKinematic(false);
        }
    }
    for (const auto& body : deletedRigidbodys) {
        if (engine::Rigidbody* rigidbody = body.Get()) {
            engine::Destroy(*rigidbody);
        }
    }
}

void RagdollControl::MakeAnimated() {
    if (engine::Animator* bones = animator.Get()) {
        bones->SetEnabled(true);
    }
    for (const auto& body : allRigidbodys) {
        if (engine::Rigidbody* rigidbody = body.Get()) {
            // A kinematic body ignores gravity and forces, so the bones can follow the animator
            // again.
            rigidbody->SetIsKinematic(true);
        }
    }
}

void RagdollControl::Reflect(engine::TypeBuilder<RagdollControl>& type) {
    type.Field("animator", &RagdollControl::animator)
        .Field("allRigidbodys", &RagdollControl::allRigidbodys)
        .Field("deletedRigidbodys", &RagdollControl::deletedRigidbodys);
}
