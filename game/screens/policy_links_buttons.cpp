/*
 * Both buttons route a pointer click through their public Click into one helper, which plays the
 * feedback and opens the address held by the design variable.
 */
#include "game/screens/policy_links_buttons.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "game/core/variables.h"
#include "game/screens/click_feedback.h"

namespace {

void OpenLink(const engine::Component& button, const StringVariable* link, const char* field) {
    PlayClickFeedback();
    // The feedback has already played, so the press is answered even when no variable is set; the
    // field name passed in tells the log which one is missing.
    if (link == nullptr) {
        engine::Log::Error(std::string(button.ClassName()) + " on '" + button.GetGameObject().Path() +
                           "' has no " + field + " variable: there is no page to open.");
        return;
    }
    engine::Application::OpenURL(link->Value);
}

}  // namespace

void PolicyButton::OnPointerClick(engine::ui::PointerEventData&) {
    Click();
}

void PolicyButton::Click() {
    OpenLink(*this, policyUrl, "policyUrl");
}

void TermsButton::OnPointerClick(engine::ui::PointerEventData&) {
    Click();
}

void TermsButton::Click() {
    OpenLink(*this, termsUrl, "termsUrl");
}

void PolicyButton::Reflect(engine::TypeBuilder<PolicyButton>& type) {
    type.Field("policyUrl", &PolicyButton::policyUrl);
}

void TermsButton::Reflect(engine::TypeBuilder<TermsButton>& type) {
    type.Field("termsUrl", &TermsButton::termsUrl);
}
