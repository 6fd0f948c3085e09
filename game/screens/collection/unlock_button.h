#pragma once
// The random unlock buttons of the collection screen: for a fixed price in soft currency each
// unlocks a random locked skin of its section, after the featured border has hopped across the
// locked skins in a slowing roulette. Creating a button also grants its form's default skin,
// silently. UnlockRandomCollectibleButton serves the big form (Currency) and publishes its price
// for the shop notification; UnlockRandomCollectibleButton1 serves the small form
// (RewardProgress). Each has its own class-wide block flag, set while its roulette runs, which
// the collection elements read.

#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "game/core/events/collectible_type.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class Collectible;
class IntVariable;
class SavableChanged;

class RandomUnlockButton : public engine::Component {
    ENGINE_COMPONENT(RandomUnlockButton)
public:
    // The price in soft currency.
    IntVariable* currencyCost = nullptr;
    // Its text, localized, is the format of the price label: "{0}" receives the price.
    engine::Ref<engine::ui::Text> currencyCostLabel;
    // Active while the button cannot be used.
    engine::Ref<engine::ui::Image> inactiveOverlay;
    // Enabled while the roulette runs; it covers the screen so that nothing else can be touched.
    engine::Ref<engine::ui::Image> inputBlocker;

    // Time from the first hop to the last, and the iterations that build the hops; fixed.
    const float animationDuration = 4.0f;
    const float animationJumpsCount = 30.0f;

    void Awake() override;
    void OnEnable() override;
    // A roulette cut short (the button switched off while it runs) draws its prize at once, so the
    // price taken is never lost.
    void OnDisable() override;
    void OnDestroy() override;

    // Interactable exactly when a skin is left to unlock and the currency covers the price.
    void UpdateButton();
    // Takes the price at once, then runs the unlock routine.
    void OnButtonClicked();
    // The hop sequence: passes over the unlockable skins in random order, a refill of the pool
    // between passes taking one of the iterations.
    [[nodiscard]] std::vector<engine::Ref<Collectible>> GenerateJumps() const;
    // Unlocks the skin and features it, which makes it the one worn.
    void Unlock(Collectible& collectible);

    // The skins of the button's type, and those that were locked when it was created (less the
    // ones it has unlocked since).
    [[nodiscard]] const std::vector<engine::Ref<Collectible>>& Collectibles() const { return collectibles; }
    [[nodiscard]] const std::vector<engine::Ref<Collectible>>& UnlockableCollectibles() const {
        return unlockableCollectibles;
    }

protected:
    [[nodiscard]] virtual CollectibleType UnlockedType() const = 0;
    [[nodiscard]] virtual std::string_view DefaultSkin() const = 0;
    virtual void PublishCost(int price) { (void)price; }
    virtual void SetBlock(bool blocked) = 0;

private:
    engine::Routine UnlockRoutine();
    engine::Routine HopRoutine();
    void BeginAnimation();
    void DrawPrize();
    void EndAnimation();
    void OnSavableChanged();
    [[nodiscard]] int Price() const;

    std::vector<engine::Ref<Collectible>> collectibles;
    std::vector<engine::Ref<Collectible>> unlockableCollectibles;
    engine::Ref<engine::ui::Button> button;
    bool listening = false;
    bool animating = false;
};

class UnlockRandomCollectibleButton final : public RandomUnlockButton {
    ENGINE_COMPONENT(UnlockRandomCollectibleButton)
public:
    // The price read when the button was created; the shop notification compares with it.
    static inline int cost = 0;
    static inline bool isBlock = false;

protected:
    [[nodiscard]] CollectibleType UnlockedType() const override { return CollectibleType::Currency; }
    [[nodiscard]] std::string_view DefaultSkin() const override { return "BigDefault"; }
    void PublishCost(int price) override { cost = price; }
    void SetBlock(bool blocked) override { isBlock = blocked; }
};

class UnlockRandomCollectibleButton1 final : public RandomUnlockButton {
    ENGINE_COMPONENT(UnlockRandomCollectibleButton1)
public:
    static inline bool isBlock = false;

protected:
    [[nodiscard]] CollectibleType UnlockedType() const override { return CollectibleType::RewardProgress; }
    [[nodiscard]] std::string_view DefaultSkin() const override { return "SmallDefault"; }
    void SetBlock(bool blocked) override { isBlock = blocked; }
};
