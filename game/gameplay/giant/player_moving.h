#pragma once
// The giant's own forward run along its local z, the speed pad boost, the climb over a wall and
// the move back to the revive point.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

class PlayerMoving : public engine::Component {
    ENGINE_COMPONENT(PlayerMoving)
public:
    // Units per second; set by the template.
    float speed = 0.0f;
    // Translation per second in the object's own axes; only z is ever set.
    engine::Vector3 direction{0.0f};
    // False while the climbing routine runs.
    bool isMoving = true;

    // The transform of the most recently created PlayerMoving; the cameras follow it.
    static inline engine::Ref<engine::Transform> movingTransform;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void OnClimbing();
    void OnSpeedIncreased();
    void OnReviveUsed();

private:
    engine::Routine Climbing();
};
