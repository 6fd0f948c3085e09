/*
 * Turns the animator's position in the walk cycle into a running count of landings and asks for a
 * shake when that count rises between two updates. Reach is tested here, and the trigger then
 * applies its own sideways limit.
 */
#include "game/camera/footstep_shake.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/render/components/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "game/camera/camera_shake_trigger.h"
#include "game/flow/game.h"

void FootstepShake::Start() {
    if (!shakeTrigger) {
        shakeTrigger = GetGameObject().GetComponent<CameraShakeTrigger>();
    }
}

void FootstepShake::Update() {
    const engine::Animator* walk = animator.Get();
    CameraShakeTrigger* trigger = shakeTrigger.Get();
    const Game* game = Game::Instance();
    // A figure that walks on the spot behind a menu shakes nothing.
    if (walk == nullptr || trigger == nullptr || stepsPerCycle <= 0 || game == nullptr ||
        game->state == State::InMenu || !walk->IsInState(state)) {
        // Forgets the count, so the first update after the walk resumes just records a new one and
        // does not shake for steps already past.
        landed.reset();
        return;
    }
    // With 2 steps and an offset of 0.25, a time of 0.2 gives floor(-0.1) + 1 = 0 and 0.25 gives
    // 1: the first foot has landed.
    const float count = std::floor(walk->NormalizedTime() * static_cast<float>(stepsPerCycle) -
                                   stepOffset * static_cast<float>(stepsPerCycle)) + 1.0f;
    // Several landings within one long frame cause a single shake.
    if (landed && count > *landed && WithinReach()) {
        trigger->ShakeGetCloser(intensity);
    }
    // Stored out of reach as well, so a missed step is not made up for when the camera comes
    // closer.
    landed = count;
}

bool FootstepShake::WithinReach() const {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return false;
    }
    const engine::Vector3 apart = camera->GetTransform().Position() - GetTransform().Position();
    // Compares squares to spare the root; a distance of exactly reach still counts.
    return apart.x * apart.x + apart.y * apart.y + apart.z * apart.z <= reach * reach;
}

void FootstepShake::Reflect(engine::TypeBuilder<FootstepShake>& type) {
    type.Field("animator", &FootstepShake::animator)
        .Field("shakeTrigger", &FootstepShake::shakeTrigger)
        .Field("state", &FootstepShake::state)
        .Field("stepsPerCycle", &FootstepShake::stepsPerCycle)
        .Field("stepOffset", &FootstepShake::stepOffset)
        .Field("intensity", &FootstepShake::intensity)
        .Field("reach", &FootstepShake::reach);
}
