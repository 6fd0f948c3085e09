/*
 * Sells a random locked skin of one type. Awake collects the skins still locked into
 * unlockableCollectibles, the state the rest shares: UpdateButton disables the button when it is
 * empty, the hops and the prize are drawn from it, and Unlock removes the prize from it. A click
 * charges the price first and then starts a coroutine that features random skins at a slowing pace
 * before the prize is drawn. If the object is disabled in between, OnDisable hands out the prize
 * that was paid for.
 */
#include "game/screens/collection/unlock_button.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/collection/collectible.h"
#include "game/collection/collection.h"
#include "game/core/events/collection_events.h"
#include "game/core/events/save_events.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/core/saved_counts.h"
#include "game/core/variables.h"
#include "game/localization/localization_manager.h"
#include "game/localization/text_format.h"

void RandomUnlockButton::Awake() {
    if (currencyCost == nullptr) {
        // Without a price the button would give skins away.
        engine::Log::Error(std::string(ClassName()) + " on '" + GetGameObject().Path() +
                           "' has no currencyCost: set it to the IntVariable of the unlock price. The button "
                           "stays off.");
        GetGameObject().SetActive(false);
        return;
    }
    PublishCost(currencyCost->Value);
    const Collection* collection = Collection::Instance();
    if (collection == nullptr) {
        GetGameObject().SetActive(false);
        return;
    }
    const CollectibleType unlocked = UnlockedType();
    for (Collectible* collectible : collection->Collectibles()) {
        if (collectible == nullptr || collectible->Type() != unlocked) {
            continue;
        }
        collectibles.emplace_back(collectible);
        // Granted at every creation, so the default skin is always owned.
        if (collectible->UniqueId() == DefaultSkin()) {
            // Must happen before the locked skins are gathered below; otherwise the default skin
            // could be drawn as a paid prize.
            collectible->UnlockNoEvent();
        }
    }
    if (engine::ui::Text* label = currencyCostLabel.Get()) {
        // The label's configured text serves as the localization key and is then overwritten with
        // the formatted price, so this step cannot be repeated on the same label.
        label->SetText(
            TextFormat::Format(LocalizationManager::Localize(label->GetText()), currencyCost->Value));
    }
    for (const engine::Ref<Collectible>& collectible : collectibles) {
        if (collectible && !collectible->IsUnlocked()) {
            unlockableCollectibles.push_back(collectible);
        }
    }
    button = GetGameObject().GetComponent<engine::ui::Button>();
    if (engine::ui::Button* found = button.Get()) {
        Keep(found->OnClick().Subscribe([this] { OnButtonClicked(); }));
    } else {
        engine::Log::Error(std::string(ClassName()) + " on '" + GetGameObject().Path() +
                           "' needs a Button on the same object: it cannot be clicked.");
    }
    // The handler takes no argument and re-evaluates the button on every such event, so a changed
    // balance takes effect without the button having to be enabled again.
    Keep(SavableChanged::Subscribe<&RandomUnlockButton::OnSavableChanged>(this));
    listening = true;
}

void RandomUnlockButton::OnDestroy() {
    if (listening) {
        listening = false;
    }
}

void RandomUnlockButton::OnEnable() {
    UpdateButton();
}

void RandomUnlockButton::OnSavableChanged() {
    UpdateButton();
}

int RandomUnlockButton::Price() const {
    return currencyCost != nullptr ? currencyCost->Value : 0;
}

void RandomUnlockButton::UpdateButton() {
    // Both conditions are needed: with no locked skin left a click would charge for nothing. A
    // balance exactly equal to the price is enough.
    const bool usable =
        !unlockableCollectibles.empty() && GameState::Default().Get<CurrencySavable>()->Value() >= Price();
    if (engine::ui::Button* found = button.Get()) {
        found->SetInteractable(usable);
    }
    if (engine::ui::Image* overlay = inactiveOverlay.Get()) {
        overlay->GetGameObject().SetActive(!usable);
    }
}

void RandomUnlockButton::OnButtonClicked() {
    // Charged before the animation, so from here on a prize is owed. The price is widened before
    // it is negated, so the negation cannot overflow.
    ChangeCurrency(-static_cast<int64_t>(Price()));
    StartCoroutine(UnlockRoutine());
}

engine::Routine RandomUnlockButton::UnlockRoutine() {
    BeginAnimation();
    // With a single locked skin the outcome is certain, so the hops are skipped.
    if (unlockableCollectibles.size() > 1) {
        co_await HopRoutine();
    }
    DrawPrize();
    EndAnimation();
}

void RandomUnlockButton::BeginAnimation() {
    // Tells OnDisable that a paid draw is still open; EndAnimation clears it.
    animating = true;
    SetBlock(true);
    if (engine::ui::Image* blocker = inputBlocker.Get()) {
        blocker->SetEnabled(true);
    }
}

void RandomUnlockButton::DrawPrize() {
    if (unlockableCollectibles.empty()) {
        return;
    }
    // Drawn independently of where the hops ended.
    const int pick = engine::Random::Range(0, static_cast<int>(unlockableCollectibles.size()));
    if (Collectible* prize = unlockableCollectibles[static_cast<size_t>(pick)].Get()) {
        Unlock(*prize);
    }
}

void RandomUnlockButton::EndAnimation() {
    if (engine::ui::Image* blocker = inputBlocker.Get()) {
        blocker->SetEnabled(false);
    }
    SetBlock(false);
    animating = false;
}

void RandomUnlockButton::OnDisable() {
    if (!animating) {
        return;
    }
    // The coroutine is stopped first, so it cannot resume and draw a second prize. The draw and
    // the clean-up it would have done then run here directly.
    StopAllCoroutines();
    DrawPrize();
    EndAnimation();
}

std::vector<engine::Ref<Collectible>> RandomUnlockButton::GenerateJumps() const {
    std::vector<engine::Ref<Collectible>> jumps;
    std::vector<engine::Ref<Collectible>> pool;
    for (int r = 0; static_cast<float>(r) < animationJumpsCount; ++r) {
        // The pool makes each locked skin appear once before one repeats. Refilling it uses up a
        // pass of the loop: with 3 locked skins and a count of 8, passes 0 and 4 refill and the
        // other six each add a jump. A skin that ends one pool may also start the next.
        if (pool.empty()) {
            pool = unlockableCollectibles;
            continue;
        }
        const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
        jumps.push_back(pool[static_cast<size_t>(pick)]);
        pool.erase(pool.begin() + pick);
    }
    return jumps;
}

engine::Routine RandomUnlockButton::HopRoutine() {
    const std::vector<engine::Ref<Collectible>> jumps = GenerateJumps();
    const size_t count = jumps.size();
    float previous = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        // A single jump gets progress 0, which avoids dividing by zero.
        const float progress = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        // Squaring the progress makes the gaps grow: 5 jumps over 2 seconds give the times 0,
        // 0.125, 0.5, 1.125 and 2. Each wait follows its jump and covers the difference from the
        // previous time, so with two or more jumps the waits add up to animationDuration.
        const float at = progress * progress * animationDuration;
        CollectionElementFeatured::Raise(jumps[i]);
        co_await engine::WaitForSeconds(at - previous);
        previous = at;
    }
}

void RandomUnlockButton::Unlock(Collectible& collectible) {
    // Removed before Unlock, so that a handler which reaches UpdateButton during that call already
    // sees the shorter list. The reference names the skin itself, not the list entry, and stays
    // valid after the erase.
    std::erase_if(unlockableCollectibles, [&collectible](const engine::Ref<Collectible>& entry) {
        return entry.Get() == &collectible;
    });
    collectible.Unlock();
    // Raised after the unlock, so listeners that check for locked skins, such as the shop button's
    // dot, count this one as owned.
    CollectionElementFeatured::Raise(engine::Ref<Collectible>(&collectible));
}

void RandomUnlockButton::Reflect(engine::TypeBuilder<RandomUnlockButton>& type) {
    type.Field("currencyCost", &RandomUnlockButton::currencyCost)
        .Field("currencyCostLabel", &RandomUnlockButton::currencyCostLabel)
        .Field("inactiveOverlay", &RandomUnlockButton::inactiveOverlay)
        .Field("inputBlocker", &RandomUnlockButton::inputBlocker);
}

void UnlockRandomCollectibleButton::Reflect(engine::TypeBuilder<UnlockRandomCollectibleButton>& type) {
    // The fields come from the base registration; this button adds none of its own.
    type.Base<RandomUnlockButton>();
}

void UnlockRandomCollectibleButton1::Reflect(engine::TypeBuilder<UnlockRandomCollectibleButton1>& type) {
    type.Base<RandomUnlockButton>();
}
