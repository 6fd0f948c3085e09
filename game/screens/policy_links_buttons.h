#pragma once
// The buttons that open the privacy policy and the terms of use in the browser, with the click
// feedback. The addresses come from design variables; a missing variable is reported, not opened.

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

class StringVariable;

class PolicyButton : public engine::Component, public engine::ui::IPointerClickHandler {
    ENGINE_COMPONENT(PolicyButton)
public:
    StringVariable* policyUrl = nullptr;

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void Click();
};

class TermsButton : public engine::Component, public engine::ui::IPointerClickHandler {
    ENGINE_COMPONENT(TermsButton)
public:
    StringVariable* termsUrl = nullptr;

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void Click();
};
