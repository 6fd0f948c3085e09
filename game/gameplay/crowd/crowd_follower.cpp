/*
 * Recomputes the crowd root's place from the giant's each fixed step, without smoothing.
 */
#include "game/gameplay/crowd/crowd_follower.h"

#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "game/gameplay/giant/player_moving.h"

void CrowdFollower::FixedUpdate() {
    const engine::Transform* giant = PlayerMoving::movingTransform.Get();
    if (giant == nullptr) {
        return;
    }
    engine::Transform& self = GetTransform();
    const engine::Vector3 at = giant->Position();
    // A giant at z 40 with offset z -6 puts the root at z 34; y is the root's own.
    const engine::Vector3 wanted(at.x + offset.x, self.Position().y, at.z + offset.z);
    if (wanted != self.Position()) {
        self.SetPosition(wanted);
    }
}

void CrowdFollower::Reflect(engine::TypeBuilder<CrowdFollower>& type) {
    type.Field("offset", &CrowdFollower::offset);
}
