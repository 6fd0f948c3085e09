#include "sdk/ad_mediation/mediation_views.h"

#include <cmath>

// GCC 12 reports a false out-of-bounds copy in the field codecs' type names when it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "engine/scene/reflect.h"
#pragma GCC diagnostic pop
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/ad_mediation/ad_mediation_types.h"
#include "sdk/ad_mediation/stand_in.h"

namespace sdk {

void MediationAdView::Reflect(engine::TypeBuilder<MediationAdView>& type) {
    type.Field("kindLabel", &MediationAdView::kindLabel)
        .Field("countdown", &MediationAdView::countdown)
        .Field("rewardLabel", &MediationAdView::rewardLabel)
        .Field("progress", &MediationAdView::progress)
        .Field("closeButton", &MediationAdView::closeButton)
        .Field("mascot", &MediationAdView::mascot);
}

void MediationAdView::Awake() {
    if (engine::ui::Button* button = closeButton.Get()) {
        // Bound to this view as owner, so the listener is dropped once the view is destroyed.
        button->OnClick().AddListener(*this, [] { AdMediationStandIn::CloseAd(); });
    }
    // Fills the widgets now, so they don't show their built-in contents until the first Update.
    Refresh();
}

void MediationAdView::Update() {
    Refresh();
}

// Derives every widget from the current ad's elapsed time and flags, keeping no state between
// calls. With no ad showing it returns early and the widgets keep their last values.
void MediationAdView::Refresh() {
    const AdMediationStandIn::ShowingAd* ad = AdMediationStandIn::Showing();
    if (ad == nullptr) {
        return;
    }
    const bool rewarded = ad->format == AdFormat::Rewarded;
    const float closableAt =
        rewarded ? AdMediationStandIn::AdSeconds : AdMediationStandIn::InterstitialClosableAfter;
    // Rounds up so that a started second still counts, and clamps at 0 once the ad may be closed.
    // At 1.2 s elapsed an interstitial gives ceil(2 - 1.2) = 1 and a rewarded ad ceil(5 - 1.2) =
    // 4.
    const int secondsToClose = static_cast<int>(std::ceil(std::max(0.0f, closableAt - ad->elapsed)));
    if (engine::ui::Text* label = kindLabel.Get()) {
        label->SetText(rewarded ? "Rewarded test ad" : "Test ad");
    }
    if (engine::ui::Text* label = countdown.Get()) {
        label->GetGameObject().SetActive(!ad->Closable());
        label->SetText(std::to_string(secondsToClose));
    }
    if (engine::ui::Text* label = rewardLabel.Get()) {
        label->GetGameObject().SetActive(rewarded);
        label->SetText(ad->rewardGranted ? "Reward earned!"
                                         : "Reward in " + std::to_string(secondsToClose) + " s");
    }
    if (engine::ui::Image* bar = progress.Get()) {
        // Measured against the full ad length for both formats, so an interstitial becomes
        // closable with the bar at 2 / 5 = 0.4.
        bar->SetFillAmount(std::min(1.0f, ad->elapsed / AdMediationStandIn::AdSeconds));
    }
    if (engine::ui::Button* button = closeButton.Get()) {
        button->GetGameObject().SetActive(ad->Closable());
    }
    if (engine::GameObject* bouncing = mascot.Get()) {
        // Width and height move in opposite directions between 0.94 and 1.06, a squash and stretch
        // that repeats about every 1.05 s of ad time.
        const float beat = std::sin(ad->elapsed * 6.0f);
        bouncing->GetTransform().SetLocalScale(
            engine::Vector3(1.0f + 0.06f * beat, 1.0f - 0.06f * beat, 1.0f));
    }
}

void MediationDebuggerView::Reflect(engine::TypeBuilder<MediationDebuggerView>& type) {
    type.Field("report", &MediationDebuggerView::report)
        .Field("closeButton", &MediationDebuggerView::closeButton);
}

void MediationDebuggerView::Awake() {
    if (engine::ui::Button* button = closeButton.Get()) {
        button->OnClick().AddListener(*this, [this] { engine::Destroy(GetGameObject()); });
    }
    Update();
}

// Builds the report on each call but touches the label only when the text differs from the last
// one, which spares needless text updates.
void MediationDebuggerView::Update() {
    std::string text = AdMediationStandIn::Report();
    if (text != shown) {
        shown = std::move(text);
        if (engine::ui::Text* label = report.Get()) {
            label->SetText(shown);
        }
    }
}

void RegisterAdMediationTypes() {
    engine::RegisterType<MediationAdView>();
    engine::RegisterType<MediationDebuggerView>();
}

}  // namespace sdk
