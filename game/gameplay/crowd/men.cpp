/*
 * Looks up a man's side, object and agent, and switches his body and capsule between navigation
 * and physics. Nothing here turns the agent on or off: callers such as BoardTrigger and Hole do
 * that themselves alongside these calls.
 */
#include "game/gameplay/crowd/men.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "game/gameplay/battle/squad.h"
#include "game/gameplay/crowd/crowd.h"
#include "game/gameplay/crowd/player_navigation.h"

namespace Men {

bool IsCrowdMan(const engine::GameObject& man) {
    return man.GetComponentInParent<Crowd>(true) != nullptr;
}

bool IsSquadMan(const engine::GameObject& man) {
    return man.GetComponentInParent<Squad>(true) != nullptr;
}

engine::GameObject* ManOf(const engine::Collider& other) {
    // The tag is the whole test, so the object may still lack an agent or PlayerNavigation;
    // callers check for what they need.
    return other.CompareTag("Player") ? &other.GetGameObject() : nullptr;
}

engine::NavMeshAgent* AgentOf(const engine::GameObject& man) {
    if (const PlayerNavigation* navigation = man.GetComponent<PlayerNavigation>()) {
        if (engine::NavMeshAgent* agent = navigation->navMesh.Get()) {
            return agent;
        }
    }
    // Reached when he has no PlayerNavigation or its reference is empty; the result can still be
    // null.
    return man.GetComponent<engine::NavMeshAgent>();
}

engine::Rigidbody& PhysicalBody(engine::GameObject& man) {
    engine::Rigidbody* body = man.GetComponent<engine::Rigidbody>();
    if (body == nullptr) {
        body = man.AddComponent<engine::Rigidbody>();
    }
    // Applied to an existing body too, since a kinematic one would not fall.
    body->SetIsKinematic(false);
    return *body;
}

void SetCapsuleSolid(engine::GameObject& man, bool solid) {
    if (engine::CapsuleCollider* capsule = man.GetComponent<engine::CapsuleCollider>()) {
        capsule->SetIsTrigger(!solid);
    }
}

}  // namespace Men
