#pragma once
// Keeps the crowd's root a fixed offset behind the running giant, every fixed step. The men,
// children of the root, are carried along; its height stays where the level put it, so a
// climbing giant does not lift the crowd's centre off the track.

#include "engine/core/math.h"
#include "engine/scene/component.h"

class CrowdFollower : public engine::Component {
    ENGINE_COMPONENT(CrowdFollower)
public:
    // From the giant (PlayerMoving::movingTransform) to the crowd's root, in x and z.
    engine::Vector3 offset{0.0f, 0.0f, -6.0f};

    void FixedUpdate() override;
};
