/*
 * Lists the classes that may appear in a save, pairing each with the tag name written for it. The
 * registry runs this on its first lookup, and the order does not matter because lookups compare
 * names or types.
 */
#include "game/core/savables.h"

#include "game/core/savable_registry.h"

namespace SaveSystem::Internal {

void RegisterGameSavables() {
    // The string is what stored saves contain: changing it makes existing entries unknown, so they
    // are skipped on loading. A class left out of this list makes SavableSet::Get throw when it
    // has to create one.
    SavableRegistry::Register<LevelIndexSavable>("LevelIndexSavable");
    SavableRegistry::Register<CurrencySavable>("CurrencySavable");
    SavableRegistry::Register<RewardProgressSavable>("RewardProgressSavable");
    SavableRegistry::Register<PolicyAcceptedSavable>("PolicyAcceptedSavable");
    SavableRegistry::Register<CollectionSavable>("CollectionSavable");
    SavableRegistry::Register<LastUnlockedCollectibleSavable>("LastUnlockedCollectibleSavable");
    SavableRegistry::Register<PlayerSkeenSavable>("PlayerSkeenSavable");
    SavableRegistry::Register<SmallSkeenSavable>("SmallSkeenSavable");
    SavableRegistry::Register<AudioSettingSavable>("AudioSettingSavable");
    SavableRegistry::Register<MusicSettingSavable>("MusicSettingSavable");
    SavableRegistry::Register<VibrationsSettingSavable>("VibrationsSettingSavable");
    SavableRegistry::Register<DeveloperModeSavable>("DeveloperModeSavable");
    SavableRegistry::Register<FakeAdsSavable>("FakeAdsSavable");
}

}  // namespace SaveSystem::Internal
