#include "game/screens/toast_collectible_unlocked.h"

#include "game/core/events/collection_events.h"

void CollectibleUnlockedToast::Awake() {
    CollectibleUnlocked::AddListener<&CollectibleUnlockedToast::OnCollectibleUnlocked>(this);
}

void CollectibleUnlockedToast::OnDestroy() {
    CollectibleUnlocked::RemoveListener<&CollectibleUnlockedToast::OnCollectibleUnlocked>(this);
}

void CollectibleUnlockedToast::OnCollectibleUnlocked() {
    Show(true);
}

void CollectibleUnlockedToast::OnShow() {
    Panel::OnShow();
    StopAllCoroutines();
    StartCoroutine(HideAfter(showDuration));
}

engine::Routine CollectibleUnlockedToast::HideAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Hide(true);
}
