/*
 * Offers a random locked skin as a reward. Awake takes a snapshot of the candidates, IsEligible
 * reports whether any remain, Initialize picks one and Claim unlocks that pick. Initialize
 * therefore has to run before Claim, which without a pick unlocks nothing but still completes.
 */
#include "game/screens/reward_collectible_subpanel.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/scene/reflection.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/collection/collectible.h"
#include "game/collection/collection.h"
#include "game/screens/reward_subpanel.h"

void CollectibleRewardSubpanel::Awake() {
    const Collection* collection = Collection::Instance();
    if (collection == nullptr) {
        return;
    }
    for (Collectible* collectible : collection->Collectibles()) {
        if (collectible != nullptr && collectible->Type() == CollectibleType::RewardProgress &&
            !collectible->IsUnlocked()) {
            unlockableCollectibles.emplace_back(collectible);
        }
    }
}

bool CollectibleRewardSubpanel::IsEligible() const {
    return Collection::Instance() != nullptr && !unlockableCollectibles.empty();
}

void CollectibleRewardSubpanel::Initialize() {
    if (unlockableCollectibles.empty()) {
        randomCollectible.Reset();
        return;
    }
    // The pick is used directly as an index, so the upper bound has to be exclusive: three
    // candidates must give 0, 1 or 2. The empty list has already returned above.
    const int pick = engine::Random::Range(0, static_cast<int>(unlockableCollectibles.size()));
    randomCollectible = unlockableCollectibles[static_cast<size_t>(pick)];
    engine::ui::Image* image = previewImage.Get();
    if (image != nullptr && randomCollectible) {
        image->SetSprite(randomCollectible->Preview());
    }
}

void CollectibleRewardSubpanel::Claim(std::function<void()> onComplete) {
    if (Collectible* chosen = randomCollectible.Get()) {
        // Only a claim takes entries off the list, so a skin that was merely previewed can be
        // offered again.
        std::erase_if(unlockableCollectibles,
                      [chosen](const engine::Ref<Collectible>& entry) { return entry.Get() == chosen; });
        chosen->Unlock();
    }
    // Stops a sequence left from an earlier claim before its handle is overwritten below.
    rewardSequence.Kill(false);
    rewardSequence = engine::Tweens::Sequence()
                         .AppendInterval(rewardAnimationDuration)
                         .AppendCallback([done = std::move(onComplete)] {
                             // The callback may be empty, and calling an empty std::function
                             // throws.
                             if (done) {
                                 done();
                             }
                         })
                         .SetTarget(*this);
}

void CollectibleRewardSubpanel::Reflect(engine::TypeBuilder<CollectibleRewardSubpanel>& type) {
    type.Base<RewardSubpanel>()
        .Field("previewImage", &CollectibleRewardSubpanel::previewImage)
        .Field("rewardAnimationDuration", &CollectibleRewardSubpanel::rewardAnimationDuration);
}
