#pragma once
// A plainer finger steering: no lean and no climbing switch, and the press and release are only
// seen in fixed steps of a running level.

#include "engine/core/math.h"
#include "engine/scene/component.h"

class PlayerDrag : public engine::Component {
    ENGINE_COMPONENT(PlayerDrag)
public:
    float lineDistance = 4.0f;
    engine::Vector3 touchPosition{0.0f};
    engine::Vector3 deltaPosition{0.0f};

    void Awake() override;
    void FixedUpdate() override;

    void OnLevelWin();

private:
    // Where touchPosition was taken on the screen, converted again at the next step.
    engine::Vector2 touchScreenPosition{0.0f};
};
