#pragma once
// The currency display of the menus: shown once the policy is accepted and after every level,
// hidden while a level runs.

#include "game/ui/kit/panel.h"

class CurrencyPanel : public Panel {
    ENGINE_COMPONENT(CurrencyPanel)
public:
    void Awake() override;
    void OnDestroy() override;

    // Shows at once when the policy has been accepted.
    virtual void TryShow();

protected:
    void Start() override;

private:
    void OnPolicyAccepted();
    void OnLevelStarted();
    void OnLevelFinished();
};
