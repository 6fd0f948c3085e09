/*
 * Takes a man out of the crowd and lets him fall under physics. The steps run in order: report the
 * loss, detach him, switch off navigation, start his removal, then set his first velocity.
 */
#include "game/gameplay/crowd/hole.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "game/flow/events.h"
#include "game/flow/game.h"
#include "game/gameplay/crowd/men.h"
#include "game/gameplay/crowd/player_destroyer.h"

void Hole::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* man = Men::ManOf(other);
    engine::NavMeshAgent* agent = man != nullptr ? Men::AgentOf(*man) : nullptr;
    // Switching the agent off below also closes this gate, so a man touching two pits is reported
    // lost once.
    if (agent == nullptr || !agent->Enabled()) {
        return;
    }
    if (Events* hub = Events::Instance()) {
        hub->ManDestroyed(man);
    }
    if (const Game* game = Game::Instance()) {
        // The crowd's root carries its children along, so he is moved out from under it to fall
        // where he stepped in. Without a Game he keeps his parent.
        man->GetTransform().SetParent(&game->GetTransform());
    }
    agent->SetEnabled(false);
    Men::SetCapsuleSolid(*man, true);
    PlayerDestroyer* destroyer = man->GetComponent<PlayerDestroyer>();
    if (destroyer == nullptr) {
        destroyer = man->AddComponent<PlayerDestroyer>();
    }
    // He has to outlast this call, since his body is fetched and pushed afterwards.
    destroyer->Destroy();
    engine::Rigidbody& body = Men::PhysicalBody(*man);
    switch (type) {
        case HoleType::Forvard:
            body.SetVelocity(engine::Vector3(0.0f, 0.0f, 3.0f));
            break;
        case HoleType::Right:
            body.SetVelocity(engine::Vector3(-1.0f, 0.0f, 0.0f));
            break;
        // No velocity is set here, so the body keeps the one it has.
        case HoleType::Left:
            break;
    }
}

void Hole::Reflect(engine::TypeBuilder<Hole>& type) {
    // "type" names the component class in content, so the hole's type is read as "holeType".
    type.Field("holeType", &Hole::type).Field("isDestroyPlayer", &Hole::isDestroyPlayer);
}
