/*
 * Shared helpers for obstacles: recognising who entered a trigger, and answering through the event
 * hub and the feedback manager. A derived trigger typically passes its own flag to
 * FirstLegContact, then raises an answer now or through a delayed call. The hub and the manager
 * are looked up at each use, and a null one simply skips its part.
 */
#include "game/gameplay/obstacles/obstacle_trigger.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "game/audio/feedback_event_manager.h"
#include "game/flow/events.h"
#include "game/gameplay/crowd/player_navigation.h"
#include "game/gameplay/giant/player_controller.h"

void ObstacleTrigger::RaiseSuccess() {
    if (Events* hub = Events::Instance()) {
        hub->Success();
    }
}

void ObstacleTrigger::RaiseLevelFailed() {
    Fail(pendingReason);
}

void ObstacleTrigger::Fail(FailReason reason) {
    if (Events* hub = Events::Instance()) {
        hub->Fail(reason);
    }
}

// The reason waits in a single member until the delayed call reads it, so a second call before
// then replaces the reason for both.
void ObstacleTrigger::FailLater(FailReason reason, float seconds) {
    pendingReason = reason;
    Invoke<&ObstacleTrigger::RaiseLevelFailed>(seconds);
}

bool ObstacleTrigger::IsGiantLeg(const engine::Collider& other) {
    return other.CompareTag("GigantLeg");
}

// Contacts by other colliders leave the flag alone, so a man of the crowd running ahead does not
// use up the obstacle before the giant arrives.
bool ObstacleTrigger::FirstLegContact(bool& flag, const engine::Collider& other) {
    if (flag || !IsGiantLeg(other)) {
        return false;
    }
    flag = true;
    return true;
}

// The tag is on the collider but the component may sit on a parent; a tagged collider without one
// also gives null.
PlayerNavigation* ObstacleTrigger::ManEntering(const engine::Collider& other) {
    return other.CompareTag("Player") ? other.GetComponentInParent<PlayerNavigation>() : nullptr;
}

Scale ObstacleTrigger::GiantScale() {
    return PlayerController::scale;
}

void ObstacleTrigger::PlayFeedback(FeedbackEventData::FeedbackEventType type) {
    if (FeedbackEventManager* feedback = FeedbackEventManager::instance.Get()) {
        feedback->PlayFeedback(type);
    }
}

void ObstacleTrigger::HitAndFail(FailReason reason) {
    Events* hub = Events::Instance();
    if (hub != nullptr) {
        hub->WallHitting();
    }
    PlayFeedback(FeedbackEventData::FeedbackEventType::WallHit);
    if (hub != nullptr) {
        hub->Fail(reason);
    }
}

void ObstacleTrigger::Deactivate(const engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(false);
    }
}

// Looks at direct children only, not deeper ones. Pieces already in the list are kept and not
// compared, so a body that is both listed beforehand and a direct child appears twice.
void ObstacleTrigger::CollectPieces(std::vector<engine::Ref<engine::Rigidbody>>& pieces) const {
    const engine::Transform& self = GetTransform();
    for (int i = 0; i < self.ChildCount(); ++i) {
        engine::GameObject& child = self.GetChild(i).GetGameObject();
        if (engine::Rigidbody* body = child.GetComponent<engine::Rigidbody>()) {
            pieces.emplace_back(body);
        } else {
            engine::Log::Error(std::string(ClassName()) + " on '" + GetGameObject().Path() +
                               "': the child '" + child.GetName() +
                               "' has no Rigidbody and stays in place; give every direct child a kinematic "
                               "Rigidbody.");
        }
    }
}
