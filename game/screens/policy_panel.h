#pragma once
// The privacy-policy gate of the first launch: shown at start until the policy is accepted; the
// home screen, the currency display and the ad consent wait for PolicyAccepted.

#include "engine/core/object.h"
#include "game/ui/kit/panel.h"

namespace engine::ui {
class Button;
}

class PolicyPanel : public Panel {
    ENGINE_COMPONENT(PolicyPanel)
public:
    engine::Ref<engine::ui::Button> acceptButton;

    // Binds the accept button.
    void Awake() override;

    void OnAcceptButtonClicked();

protected:
    void Start() override;

private:
    void TryShow();
};
