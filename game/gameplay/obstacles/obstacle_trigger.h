#pragma once
// What the obstacles of a level share: they wait for the giant's legs, read the giant's size and
// answer on the hub. Each one acts at its first qualifying contact only, so its flag is set there
// and never cleared within a spawn of the level.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/audio/feedback_placement_data.h"
#include "game/core/events/fail_reason.h"
#include "game/core/events/scale.h"

class PlayerNavigation;
namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

class ObstacleTrigger : public engine::Component {
public:
    // Targets of the delayed answers ("Success after 1 s").
    void RaiseSuccess();
    // Fails for the reason FailLater was given.
    void RaiseLevelFailed();

protected:
    // A trigger entry by one of the giant's leg colliders (tag "GigantLeg").
    [[nodiscard]] static bool IsGiantLeg(const engine::Collider& other);
    // True for the first contact by the giant's legs, which it marks in flag; false for any other.
    [[nodiscard]] static bool FirstLegContact(bool& flag, const engine::Collider& other);
    // The man whose collider (tag "Player") entered, or null for anything else.
    [[nodiscard]] static PlayerNavigation* ManEntering(const engine::Collider& other);
    [[nodiscard]] static Scale GiantScale();
    static void PlayFeedback(FeedbackEventData::FeedbackEventType type);
    // The answer of an obstacle that stops a giant of the wrong size: the death, its feedback and
    // the failure, in this order.
    static void HitAndFail(FailReason reason);
    static void Fail(FailReason reason);
    // Fails after the given seconds, for the reason given now.
    void FailLater(FailReason reason, float seconds);
    // Switches an object of the obstacle off, when there is one.
    static void Deactivate(const engine::Ref<engine::GameObject>& object);
    // Appends the rigid body of every direct child of the component's object (the bricks of a
    // wall, the planks of a bridge); a child without one is reported and left out.
    void CollectPieces(std::vector<engine::Ref<engine::Rigidbody>>& pieces) const;

private:
    FailReason pendingReason = FailReason::TooSmall;
};
