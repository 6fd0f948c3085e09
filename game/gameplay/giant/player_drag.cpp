#include "game/gameplay/giant/player_drag.h"

#include "engine/input/input.h"
#include "engine/scene/transform.h"
#include "game/flow/game.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/giant/finger_steering.h"

void PlayerDrag::Awake() {
    Keep(RequireHub("PlayerDrag").LevelWin.Subscribe<&PlayerDrag::OnLevelWin>(this));
}

void PlayerDrag::FixedUpdate() {
    const Game* game = Game::Instance();
    if (game == nullptr || game->state != State::GameIsRunning) {
        return;
    }
    const auto point = giant::PointerWorldPoint();
    if (engine::Input::GetMouseButtonDown(0) && point) {
        touchPosition = *point;
    }
    if (engine::Input::GetMouseButton(0) && point) {
        deltaPosition = giant::DragDelta(*point, touchPosition);
        giant::SteerX(GetTransform(), deltaPosition.x, lineDistance);
        touchPosition = *point;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        touchPosition = engine::Vector3(0.0f);
    }
}

void PlayerDrag::OnLevelWin() {
    if (Game* game = Game::Instance()) {
        game->state = State::InMenu;
    }
}
