/*
 * Picks one of two message objects from the result of a finished ad and shows the panel with it.
 * The text is chosen before Show, and OnShow asks for the hide at once, so no timer is involved.
 */
#include "game/services/ads_messages.h"

#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "game/core/events/ad_events.h"

void AdsMessages::Awake() {
    Keep(AdFinished::Subscribe<&AdsMessages::OnAdFinished>(this));
}

void AdsMessages::OnAdFinished(const AdFinished& finished) {
    // A rewarded ad that ended as Watched or Skipped returns here, as does an interstitial that
    // was NotReady, before the panel is touched.
    if (finished.AdType != AdType::Rewarded ||
        (finished.AdResult != AdResult::NoConnection && finished.AdResult != AdResult::NotReady)) {
        return;
    }
    const bool noConnection = finished.AdResult == AdResult::NoConnection;
    if (engine::GameObject* message = noConnectionMessage.Get()) {
        // Both objects are set on each pass, so the text of an earlier failure does not stay
        // beside the new one.
        message->SetActive(noConnection);
    }
    if (engine::GameObject* message = notReadyMessage.Get()) {
        message->SetActive(!noConnection);
    }
    Show(true);
}

void AdsMessages::OnShow() {
    Panel::OnShow();
    Hide(true);
}

void AdsMessages::Reflect(engine::TypeBuilder<AdsMessages>& type) {
    type.Base<Panel>()
        .Field("notReadyMessage", &AdsMessages::notReadyMessage)
        .Field("noConnectionMessage", &AdsMessages::noConnectionMessage);
}
