#pragma once
// A random skin of the giant's small form. On creation it lists the RewardProgress collectibles of
// the collection that are still locked (none without a collection asset, which makes it
// ineligible); Initialize picks one at random and shows its preview; the claim unlocks it, takes
// it off the list and completes rewardAnimationDuration seconds later.

#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween_handle.h"
#include "game/screens/reward_subpanel.h"

namespace engine::ui {
class Image;
}

class Collectible;

class CollectibleRewardSubpanel : public RewardSubpanel {
    ENGINE_COMPONENT(CollectibleRewardSubpanel)
public:
    engine::Ref<engine::ui::Image> previewImage;
    float rewardAnimationDuration = 1.0f;

    void Awake() override;

    [[nodiscard]] bool IsEligible() const override;
    void Initialize() override;
    void Claim(std::function<void()> onComplete) override;

    [[nodiscard]] const std::vector<engine::Ref<Collectible>>& UnlockableCollectibles() const {
        return unlockableCollectibles;
    }
    [[nodiscard]] Collectible* RandomCollectible() const { return randomCollectible.Get(); }

private:
    std::vector<engine::Ref<Collectible>> unlockableCollectibles;
    engine::Ref<Collectible> randomCollectible;
    engine::SequenceHandle rewardSequence;
};
