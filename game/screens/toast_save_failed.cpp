#include "game/screens/toast_save_failed.h"

#include "engine/platform/preference_store.h"
#include "engine/scene/reflection.h"

void SaveFailedToast::Update() {
    // Saves happen outside the bus (each change, each retry of the run loop): the store's own
    // state is the one place that knows the outcome of the last one.
    const bool failed = engine::PreferenceStore::LastSaveFailed();
    if (failed && !failing) {
        Show(true);
    }
    failing = failed;
}

void SaveFailedToast::OnShow() {
    Panel::OnShow();
    StopAllCoroutines();
    StartCoroutine(HideAfter(showDuration));
}

engine::Routine SaveFailedToast::HideAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    Hide(true);
}

void SaveFailedToast::Reflect(engine::TypeBuilder<SaveFailedToast>& type) {
    type.Base<Panel>().Field("showDuration", &SaveFailedToast::showDuration);
}
