/*
 * Pays currency for a watched rewarded ad. A click makes gainAd request the ad, the outcome comes
 * back through AdFinished, and gainAd's answer to that event decides whether currency is added.
 * Label and payment both take the amount from Gain, but the label is filled once, at creation,
 * while the payment reads the variable when the ad ends.
 */
#include "game/screens/gain_currency_button.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/core/saved_counts.h"
#include "game/core/variables.h"
#include "game/localization/text_format.h"
#include "game/core/events/ad_events.h"

void GainCurrencyButton::Awake() {
    if (currencyGain == nullptr) {
        engine::Log::Warning("GainCurrencyButton on '" + GetGameObject().Path() +
                             "' has no currencyGain variable: a watched ad grants nothing.");
    }
    if (engine::ui::Text* label = currencyGainLabel.Get()) {
        // The authored text is the format and the result replaces it, so this works only once per
        // label: with a gain of 50, "+{0}" becomes "+50" and the placeholder is gone.
        label->SetText(TextFormat::Format(label->GetText(), Gain()));
    }
    button = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* target = button.Get()) {
        Keep(target->OnClick().Subscribe([this] { OnButtonClicked(); }));
    } else {
        engine::Log::Warning("GainCurrencyButton on '" + GetGameObject().Path() +
                             "' finds no Button on its object: it cannot be clicked.");
    }
    Keep(AdFinished::Subscribe<&GainCurrencyButton::OnAdFinished>(this));
}

void GainCurrencyButton::OnEnable() {
    if (wasShown) {
        AdLureShown::Raise(std::string(AdSourceId));
    }
    wasShown = true;
}

// A second request while the first is pending would end at once as NotReady (an ad is already on
// screen) and take the place of the real result.
void GainCurrencyButton::OnButtonClicked() {
    if (!gainAd.Pending()) {
        gainAd.Request();
    }
}

void GainCurrencyButton::OnAdFinished(const AdFinished& e) {
    // Any answer other than Watched leaves the currency as it is.
    if (gainAd.Answer(e) != AdResult::Watched) {
        return;
    }
    ChangeCurrency(Gain());
}

int GainCurrencyButton::Gain() const {
    // Without a variable the gain is 0: the label shows 0 and a watched ad adds 0, so the callers
    // need no null check.
    return currencyGain != nullptr ? currencyGain->Value : 0;
}

void GainCurrencyButton::Reflect(engine::TypeBuilder<GainCurrencyButton>& type) {
    type.Field("currencyGain", &GainCurrencyButton::currencyGain)
        .Field("currencyGainLabel", &GainCurrencyButton::currencyGainLabel);
}
