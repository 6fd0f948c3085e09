/*
 * Ends a man in one of two ways. A collider tagged GigantLeg crushes him at once: the hub is told,
 * two marks are left where he stood, the crush feedback plays and his object goes. Destroy only
 * starts a timer and leaves no mark. isDestroy guards the first way, so a second leg collider does
 * not report him again.
 */
#include "game/gameplay/crowd/player_destroyer.h"

#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "game/audio/feedback_event_manager.h"
#include "game/flow/events.h"
#include "game/flow/game.h"

void PlayerDestroyer::OnTriggerEnter(engine::Collider& other) {
    if (isDestroy || !other.CompareTag("GigantLeg")) {
        return;
    }
    if (Events* hub = Events::Instance()) {
        hub->ManDestroyed(&GetGameObject());
    }
    isDestroy = true;
    Leave(bloodTemplate);
    Leave(bloodParticles);
    if (FeedbackEventManager* feedback = FeedbackEventManager::instance.Get()) {
        feedback->PlayFeedback(FeedbackEventData::FeedbackEventType::OrganCrush);
    }
    engine::Destroy(GetGameObject());
}

void PlayerDestroyer::Leave(engine::Template* mark) const {
    if (mark == nullptr) {
        return;
    }
    // A template that fails with ContentError costs only its own mark: the exception ends here, so
    // OnTriggerEnter still goes on to destroy the man.
    try {
        const engine::Transform& own = mark->Prototype().GetTransform();
        const engine::Vector3 man = GetTransform().Position();
        const Game* game = Game::Instance();
        // A man at (3, 0.4, 12) and a template at height 0.02 put the mark at (3, 0.02, 12).
        engine::Instantiate(*mark, engine::Vector3(man.x, own.LocalPosition().y, man.z), own.LocalRotation(),
                            game != nullptr ? &game->GetTransform() : nullptr);
    } catch (const engine::ContentError& error) {
        engine::Log::Error(std::string("PlayerDestroyer could not leave its blood behind: ") + error.what());
    }
}

void PlayerDestroyer::Destroy() {
    Invoke<&PlayerDestroyer::DestroyNow>(DestroyDelay);
}

void PlayerDestroyer::DestroyNow() {
    engine::Destroy(GetGameObject());
}

void PlayerDestroyer::Reflect(engine::TypeBuilder<PlayerDestroyer>& type) {
    type.Field("bloodTemplate", &PlayerDestroyer::bloodTemplate)
        .Field("bloodParticles", &PlayerDestroyer::bloodParticles)
        .Field("isDestroy", &PlayerDestroyer::isDestroy);
}
