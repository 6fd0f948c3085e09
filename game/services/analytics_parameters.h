#pragma once
// The global parameters of every analytics record, registered at start in this order: "Currency"
// and "LevelIndex" from the saved game state, and, only when the content has a collection,
// "UnlockProgress": the share of the collection's skins (those of a type other than None) that
// is unlocked, with two decimals ("0.25"), or "NaN" for a collection of None skins only.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

class Collectible;

class TemplateAnalyticsParameters : public engine::Component {
    ENGINE_COMPONENT(TemplateAnalyticsParameters)
public:
    // Takes the skins to count; none without a collection.
    void Awake() override;
    // Registers the parameters, once every component exists to hear them.
    void Start() override;

    [[nodiscard]] std::string CalculateUnlockProgress() const;
    [[nodiscard]] static std::string CalculateUnlockProgress(
        const std::vector<engine::Ref<Collectible>>& unlocks);

private:
    std::vector<engine::Ref<Collectible>> unlocks;
    bool hasCollection = false;
};
