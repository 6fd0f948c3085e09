#pragma once
// One reward the reward panel can offer. The panel takes the first eligible subpanel of its list
// when it opens, shows and initializes it, and claims it when the player accepts; the claim calls
// onComplete once its own animation is over.

#include <functional>

#include "game/ui/kit/panel.h"

class RewardSubpanel : public Panel {
    ENGINE_COMPONENT(RewardSubpanel)
public:
    [[nodiscard]] virtual bool IsEligible() const = 0;
    virtual void Initialize() = 0;
    virtual void Claim(std::function<void()> onComplete) = 0;
};
