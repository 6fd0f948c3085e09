/*
 * Reacts to each CollectibleUnlocked event by showing the panel and, if everything needed is
 * there, by floating the collectible's preview above the giant. The panel's OnShow then starts
 * HideAfter, which closes the toast again.
 */
#include "game/screens/toast_collectible_unlocked.h"

#include "engine/scene/reflection.h"
#include "game/collection/collectible.h"
#include "game/core/events/collection_events.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/ui/kit/effects/feedback_image.h"

void CollectibleUnlockedToast::Awake() {
    Keep(CollectibleUnlocked::Subscribe<&CollectibleUnlockedToast::OnCollectibleUnlocked>(this));
}

void CollectibleUnlockedToast::OnCollectibleUnlocked(const CollectibleUnlocked& e) {
    Show(true);
    FeedbackImage* floating = skinFloat.Get();
    const Collectible* collectible = e.Collectible.Get();
    engine::Transform* giant = PlayerController::playerTransform.Get();
    // The toast has already been told to show, so a missing image, collectible or giant costs only
    // the floating picture.
    if (floating == nullptr || collectible == nullptr || giant == nullptr) {
        return;
    }
    if (auto preview = collectible->Preview()) {
        floating->Show(std::move(preview), giant->Position() + engine::Vector3(0.0f, skinFloatHeight, 0.0f));
    }
}

void CollectibleUnlockedToast::OnShow() {
    Panel::OnShow();
    // The old wait must end before a new one starts. With a duration of 3 s and a second show 2 s
    // after the first, the old routine would hide the toast after only 1 s.
    StopAllCoroutines();
    StartCoroutine(HideAfter(showDuration));
}

engine::Routine CollectibleUnlockedToast::HideAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Hide(true);
}

void CollectibleUnlockedToast::Reflect(engine::TypeBuilder<CollectibleUnlockedToast>& type) {
    type.Base<Panel>()
        .Field("showDuration", &CollectibleUnlockedToast::showDuration)
        .Field("skinFloat", &CollectibleUnlockedToast::skinFloat)
        .Field("skinFloatHeight", &CollectibleUnlockedToast::skinFloatHeight);
}
