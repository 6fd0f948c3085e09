/*
 * Collects a squad's men once at start and passes later orders to all of them, while a second
 * component drives the squad root forward. Attack and Fear act on whatever Start listed, so
 * neither reaches a man before Start has run.
 */
#include "game/gameplay/battle/squad.h"

#include "engine/physics/character_controller.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/flow/game.h"
#include "game/gameplay/crowd/player_navigation.h"
#include "game/gameplay/giant/player_controller.h"

void Squad::Start() {
    const engine::Transform& root = GetTransform();
    for (int i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& child = root.GetChild(i).GetGameObject();
        // Only direct children are looked at, once; a man parented here later is not in the list.
        if (child.GetComponent<PlayerNavigation>() != nullptr) {
            people.emplace_back(&child);
        }
    }
}

void Squad::Attack() {
    for (const engine::Ref<engine::GameObject>& man : people) {
        // An empty handle or an object without PlayerNavigation is skipped and stays in the list,
        // so the size of people is not a count of men able to fight.
        if (PlayerNavigation* navigation = man ? man->GetComponent<PlayerNavigation>() : nullptr) {
            navigation->Fight(PlayerController::playerTransform.Get());
        }
    }
}

void Squad::Fear() {
    for (const engine::Ref<engine::GameObject>& man : people) {
        if (PlayerNavigation* navigation = man ? man->GetComponent<PlayerNavigation>() : nullptr) {
            navigation->WinMove();
        }
    }
}

void SquadMoving::FixedUpdate() {
    const Game* game = Game::Instance();
    engine::CharacterController* mover = controller.Get();
    if (game == nullptr || game->state != State::GameIsRunning || mover == nullptr) {
        return;
    }
    // Speed is in units per second, so the step is scaled by the fixed delta: 5 units per second
    // over a 0.02 s step moves 0.1.
    mover->Move(GetTransform().Forward() * speed * engine::Time::FixedDeltaTime());
}

void Squad::Reflect(engine::TypeBuilder<Squad>& type) {
    type.Field("people", &Squad::people);
}

void SquadMoving::Reflect(engine::TypeBuilder<SquadMoving>& type) {
    type.Field("controller", &SquadMoving::controller).Field("speed", &SquadMoving::speed);
}
