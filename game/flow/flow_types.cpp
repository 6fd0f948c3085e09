#include "game/flow/flow_types.h"

#include "engine/scene/reflect.h"
#include "game/flow/events.h"
#include "game/flow/game.h"

void Events::Reflect(engine::TypeBuilder<Events>& type) {
    (void)type;
}

void Game::Reflect(engine::TypeBuilder<Game>& type) {
    type.Field("state", &Game::state)
        .Field("canvas", &Game::canvas)
        .Field("healthSlider", &Game::healthSlider)
        .Field("revivePosition", &Game::revivePosition)
        .Field("isRevive", &Game::isRevive)
        .Field("passedGatesCount", &Game::passedGatesCount);
}

void RegisterFlowTypes() {
    engine::RegisterType<Events>();
    engine::RegisterType<Game>();
}
