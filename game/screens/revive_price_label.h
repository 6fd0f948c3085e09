#pragma once
// The price on the currency revive button. The label on its object holds a localization key whose
// text has "{0}" for the revive panel's price; it is shown whenever the label is enabled and again
// whenever the language changes while it is.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Text;
}

class RevivePanel;

class RevivePriceLabel : public engine::Component {
    ENGINE_COMPONENT(RevivePriceLabel)
public:
    engine::Ref<RevivePanel> panel;

    void OnEnable() override;
    void OnDisable() override;

    void Refresh();

private:
    void OnLocalizationChanged();

    engine::Ref<engine::ui::Text> label;
    std::string key;
    bool keyRead = false;
};
