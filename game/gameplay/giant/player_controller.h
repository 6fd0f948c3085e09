#pragma once
// Finger steering of the giant with a sideways lean of its body, the switch that suspends it
// while climbing, and the class-wide handles the rest of the game reads: the player's hit
// transform and the giant's current size.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"
#include "game/core/events/scale.h"
#include "game/flow/events.h"

class PlayerController : public engine::Component {
    ENGINE_COMPONENT(PlayerController)
public:
    // The visual body that leans while steering.
    engine::Ref<engine::Transform> wrapper;
    // Stands for the player as a target.
    engine::Ref<engine::Transform> hitTransform;
    // Half-width of the steering corridor.
    float lineDistance = 4.0f;
    // World point under the finger at the previous step; zero while no finger is down.
    engine::Vector3 touchPosition{0.0f};
    engine::Vector3 deltaPosition{0.0f};
    bool isDrag = true;

    // hitTransform of the most recently created controller; squads aim at it.
    static inline engine::Ref<engine::Transform> playerTransform;
    // The giant's size as every size test reads it; each new controller starts it at Average. It
    // is the hub's, so that the HUD sets it without knowing the giant.
    static inline Scale& scale = Events::GiantScale;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void OnLevelWin();
    void OnClimbing();
    void OnEndClimbing();

private:
    void Tilt(float yawDegrees);

    engine::TweenHandle tilt;
};
