/*
 * Hands a man from his navigation agent to physics at one trigger and back at another. The agent's
 * enabled flag tells which side he is on, so the two handlers must undo each other's changes.
 */
#include "game/gameplay/crowd/boards.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "game/gameplay/crowd/men.h"
#include "game/gameplay/crowd/player_navigation.h"

void BoardTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* man = Men::ManOf(other);
    engine::NavMeshAgent* agent = man != nullptr ? Men::AgentOf(*man) : nullptr;
    // A disabled agent means he is already on physics, here or in a hole, so a second entry
    // changes nothing.
    if (agent == nullptr || !agent->Enabled()) {
        return;
    }
    agent->SetEnabled(false);
    Men::SetCapsuleSolid(*man, true);
    // Frozen rotation keeps him upright while physics moves him.
    Men::PhysicalBody(*man).SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
}

void BoardEndTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* man = Men::ManOf(other);
    if (man == nullptr) {
        return;
    }
    if (engine::Rigidbody* body = man->GetComponent<engine::Rigidbody>()) {
        // The body goes before the agent is enabled, so that physics and navigation do not both
        // move him.
        engine::Destroy(*body);
    }
    Men::SetCapsuleSolid(*man, false);
    if (engine::NavMeshAgent* agent = Men::AgentOf(*man)) {
        agent->SetEnabled(true);
    }
    if (PlayerNavigation* navigation = man->GetComponent<PlayerNavigation>()) {
        navigation->ToCenter(RegroupTime);
    }
}

void BoardTrigger::Reflect(engine::TypeBuilder<BoardTrigger>& type) {
    type.Field("isDestroyPlayer", &BoardTrigger::isDestroyPlayer);
}

void BoardEndTrigger::Reflect(engine::TypeBuilder<BoardEndTrigger>& type) {
    type.Field("isDestroyPlayer", &BoardEndTrigger::isDestroyPlayer);
}
