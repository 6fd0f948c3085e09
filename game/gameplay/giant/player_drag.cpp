/*
 * Moves its object sideways by the finger's travel, with press, hold and release handled in that
 * order inside one fixed step. The press stores a starting point, the hold measures from it and
 * moves it on, and the release sets touchPosition to zero, the mark for no starting point.
 */
#include "game/gameplay/giant/player_drag.h"

#include "engine/input/input.h"
#include "engine/scene/reflection.h"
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
    const engine::Vector2 screen = engine::Input::MousePosition();
    const auto point = giant::WorldPointAt(screen);
    // The press comes before the hold, so the first step of a touch measures from its own screen
    // point and not from where the last touch ended.
    if (engine::Input::GetMouseButtonDown(0) && point) {
        touchPosition = *point;
        touchScreenPosition = screen;
    }
    if (engine::Input::GetMouseButton(0) && point) {
        deltaPosition = touchPosition == engine::Vector3(0.0f)
                            ? engine::Vector3(0.0f)
                            : giant::DragDelta(screen, touchScreenPosition);
        giant::SteerX(GetTransform(), deltaPosition.x, lineDistance);
        touchPosition = *point;
        touchScreenPosition = screen;
    }
    // The release needs no world point, so the reset also happens where WorldPointAt finds none.
    if (engine::Input::GetMouseButtonUp(0)) {
        touchPosition = engine::Vector3(0.0f);
    }
}

void PlayerDrag::OnLevelWin() {
    if (Game* game = Game::Instance()) {
        game->state = State::InMenu;
    }
}

void PlayerDrag::Reflect(engine::TypeBuilder<PlayerDrag>& type) {
    type.Field("lineDistance", &PlayerDrag::lineDistance)
        .Field("touchPosition", &PlayerDrag::touchPosition)
        .Field("deltaPosition", &PlayerDrag::deltaPosition);
}
