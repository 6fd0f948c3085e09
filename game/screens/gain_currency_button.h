#pragma once
// A button that grants currencyGain for a watched rewarded ad. Its label's authored text is a
// format with "{0}" for the amount (not localized). Each enabling after the first announces the ad
// lure; an ad that was not watched leaves the click pending, so a later watched ad of the same
// source still pays, once.

#include <string_view>

#include "engine/core/object.h"
#include "engine/scene/component.h"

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
    void OnDestroy() override;
    void OnEnable() override;

    void OnButtonClicked();

    [[nodiscard]] bool WasShown() const { return wasShown; }
    [[nodiscard]] bool IsClicked() const { return isClicked; }

private:
    void OnAdFinished(const AdFinished& e);
    [[nodiscard]] int Gain() const;

    engine::Ref<engine::ui::Button> button;
    bool wasShown = false;
    bool isClicked = false;
};
