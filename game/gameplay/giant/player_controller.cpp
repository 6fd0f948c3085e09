/*
 * Turns finger movement into sideways steering in two stages: Update catches press and release
 * once per frame, and FixedUpdate moves the giant by the drag since the last stored point. Both
 * share touchPosition and touchScreenPosition; a zero touchPosition means there is no starting
 * point, and such a step adds no motion. The climbing events switch isDrag, which stops the
 * steering but not the tracking of press and release. A level win puts the game in the menu state,
 * and the state test then ends the steering.
 */
#include "game/gameplay/giant/player_controller.h"

#include "engine/input/input.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "game/flow/game.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/giant/finger_steering.h"

void PlayerController::Awake() {
    // scale and playerTransform are static and outlive the controller, so both are set anew here.
    scale = Scale::Average;
    playerTransform = hitTransform;
    isDrag = true;
    Events& hub = RequireHub("PlayerController");
    Keep(hub.LevelWin.Subscribe<&PlayerController::OnLevelWin>(this));
    Keep(hub.Climbing.Subscribe<&PlayerController::OnClimbing>(this));
    Keep(hub.EndClimbing.Subscribe<&PlayerController::OnEndClimbing>(this));
}

// Press and release are followed every frame whatever the run state, so a finger that went down
// before the run and stays down moves the giant by the whole way on the first running step.
void PlayerController::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector2 screen = engine::Input::MousePosition();
        if (const auto point = giant::WorldPointAt(screen)) {
            touchPosition = *point;
            touchScreenPosition = screen;
        }
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        // The body is straightened here because FixedUpdate returns early once no button is held.
        Tilt(0.0f);
        touchPosition = engine::Vector3(0.0f);
    }
}

void PlayerController::FixedUpdate() {
    const Game* game = Game::Instance();
    if (game == nullptr || game->state != State::GameIsRunning || !isDrag ||
        !engine::Input::GetMouseButton(0)) {
        return;
    }
    const engine::Vector2 screen = engine::Input::MousePosition();
    const auto point = giant::WorldPointAt(screen);
    if (!point) {
        return;
    }
    // touchPosition serves only as the mark for a starting point; the distance itself comes from
    // the two screen points.
    deltaPosition = touchPosition == engine::Vector3(0.0f) ? engine::Vector3(0.0f)
                                                           : giant::DragDelta(screen, touchScreenPosition);
    // Zero motion starts no tween, so a finger held still keeps the last lean until it is lifted.
    if (deltaPosition.x < 0.0f) {
        Tilt(-30.0f);
    } else if (deltaPosition.x > 0.0f) {
        Tilt(30.0f);
    }
    // Also without motion: a giant pushed out of the corridor snaps back while a finger is down.
    giant::SteerX(GetTransform(), deltaPosition.x, lineDistance);
    // Stored after the move so that the next step measures only new motion: a finger going from
    // 100 to 130 to 150 is measured as 100 to 130, then 130 to 150.
    touchPosition = *point;
    touchScreenPosition = screen;
}

void PlayerController::Tilt(float yawDegrees) {
    engine::Transform* body = wrapper.Get();
    if (body == nullptr) {
        return;
    }
    // The running lean is stopped first, or two tweens would turn the body towards different
    // angles at once.
    tilt.Kill();
    tilt = engine::DOLocalRotate(*body, engine::Vector3(0.0f, yawDegrees, 0.0f), 0.3f);
}

void PlayerController::OnLevelWin() {
    if (Game* game = Game::Instance()) {
        game->state = State::InMenu;
    }
}

void PlayerController::OnClimbing() {
    isDrag = false;
}

void PlayerController::OnEndClimbing() {
    isDrag = true;
}

void PlayerController::Reflect(engine::TypeBuilder<PlayerController>& type) {
    type.Field("wrapper", &PlayerController::wrapper)
        .Field("hitTransform", &PlayerController::hitTransform)
        .Field("lineDistance", &PlayerController::lineDistance)
        .Field("touchPosition", &PlayerController::touchPosition)
        .Field("deltaPosition", &PlayerController::deltaPosition)
        .Field("isDrag", &PlayerController::isDrag);
}
