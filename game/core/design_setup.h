#pragma once
// The asset that lists the game's main variables in one place for designers. No component reads
// them through it: each user holds its own reference to the same variable asset.

#include "engine/scene/component.h"
#include "game/core/asset_singleton.h"
#include "game/core/variables.h"

class DesignSetup : public AssetSingleton<DesignSetup> {
    ENGINE_ASSET(DesignSetup)
public:
    // Where the asset is kept; the lookup searches the whole content folder.
    static constexpr const char* ResourcesFolder = "DesignSetup";

private:
    StringVariable* facebookUrl = nullptr;
    StringVariable* facebookAppUrl = nullptr;
    StringVariable* instagramUrl = nullptr;
    StringVariable* instagramAppUrl = nullptr;
    StringVariable* twitterUrl = nullptr;
    StringVariable* twitterAppUrl = nullptr;
    StringVariable* policyUrl = nullptr;
    StringVariable* termsUrl = nullptr;
    StringVariable* supprotEmail = nullptr;
    IntVariable* getCurrencyValue = nullptr;
    IntVariable* unlockCost = nullptr;
    FloatVariable* scoreToCurrencyMultipier = nullptr;
    CurveVariable* scoreToRewardMultiplierCurve = nullptr;
};
