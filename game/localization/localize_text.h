#pragma once
// Treats the text that content gave the label on its object as a localization key and shows the
// key's text instead, again whenever the language changes while it is enabled.

#include <string>

#include "engine/scene/component.h"

class LocalizeText : public engine::Component {
    ENGINE_COMPONENT(LocalizeText)

public:
    void OnEnable() override;

    // Sets the label's text from the key, which is read from the label the first time.
    void Localize();
    [[nodiscard]] const std::string& Key() const { return key; }

private:
    void OnLocalizationChanged();

    std::string key;
    bool keyRead = false;
};
