/*
 * Pays out a fixed currency prize. Initialize runs the counter up to the amount for display only;
 * the balance changes in Claim, which then starts a sequence that plays the effect, waits and
 * reports completion to the caller.
 */
#include "game/screens/reward_currency_subpanel.h"

#include "engine/scene/reflection.h"
#include "engine/tween/tweens.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/core/saved_counts.h"
#include "game/screens/reward_subpanel.h"
#include "game/ui/kit/counter.h"
#include "game/ui/kit/effects/ui_animation.h"

// The amount counts up from nothing as the subpanel opens, so the prize reads as a gain.
void CurrencyRewardSubpanel::Initialize() {
    if (Counter* counter = currencyCounter.Get()) {
        // The order matters: Initialize gives the starting value and Set the target, so the
        // default prize counts from 0 to 1000.
        counter->Initialize(0);
        counter->Set(currencyRewardCount);
    }
}

void CurrencyRewardSubpanel::Claim(std::function<void()> onComplete) {
    // Paid before the sequence starts, so the prize does not depend on the effect or the wait
    // running to their end.
    ChangeCurrency(currencyRewardCount);
    rewardSequence.Kill(false);
    rewardSequence = engine::Tweens::Sequence()
                         .AppendCallback([this] {
                             if (UIAnimation* animation = currencyAnimation.Get()) {
                                 animation->Play();
                             }
                         })
                         .AppendInterval(rewardAnimationDuration)
                         .AppendCallback([done = std::move(onComplete)] {
                             if (done) {
                                 done();
                             }
                         })
                         .SetTarget(*this);
}

void CurrencyRewardSubpanel::Reflect(engine::TypeBuilder<CurrencyRewardSubpanel>& type) {
    type.Base<RewardSubpanel>()
        .Field("currencyRewardCount", &CurrencyRewardSubpanel::currencyRewardCount)
        .Field("currencyCounter", &CurrencyRewardSubpanel::currencyCounter)
        .Field("currencyAnimation", &CurrencyRewardSubpanel::currencyAnimation)
        .Field("rewardAnimationDuration", &CurrencyRewardSubpanel::rewardAnimationDuration);
}
