#pragma once
// A fixed amount of currency: always eligible. The claim pays at once, plays the coin effect and
// completes rewardAnimationDuration seconds later.

#include "engine/core/object.h"
#include "engine/tween/tween_handle.h"
#include "game/screens/reward_subpanel.h"

class Counter;
class UIAnimation;

class CurrencyRewardSubpanel : public RewardSubpanel {
    ENGINE_COMPONENT(CurrencyRewardSubpanel)
public:
    int currencyRewardCount = 1000;
    engine::Ref<Counter> currencyCounter;
    engine::Ref<UIAnimation> currencyAnimation;
    float rewardAnimationDuration = 2.0f;

    [[nodiscard]] bool IsEligible() const override { return true; }
    // Counts the counter up from 0 to the amount (at once when the counter is not shown).
    void Initialize() override;
    void Claim(std::function<void()> onComplete) override;

private:
    engine::SequenceHandle rewardSequence;
};
