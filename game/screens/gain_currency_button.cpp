#include "game/screens/gain_currency_button.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/core/variables.h"
#include "game/localization/text_format.h"
#include "game/core/events/ad_events.h"

void GainCurrencyButton::Awake() {
    if (currencyGain == nullptr) {
        engine::Log::Warning("GainCurrencyButton on '" + GetGameObject().Path() +
                             "' has no currencyGain variable: a watched ad grants nothing.");
    }
    if (engine::ui::Text* label = currencyGainLabel.Get()) {
        label->SetText(TextFormat::Format(label->GetText(), Gain()));
    }
    button = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* target = button.Get()) {
        target->OnClick().AddListener(*this, [this] { OnButtonClicked(); });
    } else {
        engine::Log::Warning("GainCurrencyButton on '" + GetGameObject().Path() +
                             "' finds no Button on its object: it cannot be clicked.");
    }
    AdFinished::AddListener<&GainCurrencyButton::OnAdFinished>(this);
}

void GainCurrencyButton::OnDestroy() {
    AdFinished::RemoveListener<&GainCurrencyButton::OnAdFinished>(this);
}

void GainCurrencyButton::OnEnable() {
    if (wasShown) {
        AdLureShown::Raise(std::string(AdSourceId));
    }
    wasShown = true;
}

// Pending before the request: an ad controller that answers at once (an empty ad unit) delivers
// its AdFinished inside this Raise.
void GainCurrencyButton::OnButtonClicked() {
    isClicked = true;
    AdRequested::Raise(AdType::Rewarded, std::string(AdSourceId), true);
}

void GainCurrencyButton::OnAdFinished(const AdFinished& e) {
    if (e.SourceId != AdSourceId || e.AdResult != AdResult::Watched || !isClicked) {
        return;
    }
    CurrencySavable& currency = *GameState::Default().Get<CurrencySavable>();
    currency.SetValue(currency.Value() + Gain());
    isClicked = false;
}

int GainCurrencyButton::Gain() const {
    return currencyGain != nullptr ? currencyGain->Value : 0;
}
