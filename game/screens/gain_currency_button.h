#pragma once
// A button that grants currencyGain for a watched rewarded ad. Its label's authored text is a
// format with "{0}" for the amount (not localized). Each enabling after the first announces the ad
// lure. A click pays at most once: only the first result of its request counts, so the Skipped
// that follows a watched ad, or a result without a click, pays nothing.

#include <string_view>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/services/rewarded_ad_request.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class AdFinished;
class IntVariable;

class GainCurrencyButton : public engine::Component {
    ENGINE_COMPONENT(GainCurrencyButton)
public:
    static constexpr std::string_view AdSourceId = "GainCurrency";

    IntVariable* currencyGain = nullptr;
    engine::Ref<engine::ui::Text> currencyGainLabel;

    // Fills the label, binds the button on the same object and subscribes.
    void Awake() override;
    void OnEnable() override;

    void OnButtonClicked();

    [[nodiscard]] bool WasShown() const { return wasShown; }
    // A click waits for its ad's result.
    [[nodiscard]] bool IsClicked() const { return gainAd.Pending(); }

private:
    void OnAdFinished(const AdFinished& e);
    [[nodiscard]] int Gain() const;

    engine::Ref<engine::ui::Button> button;
    bool wasShown = false;
    RewardedAdRequest gainAd{AdSourceId};
};
