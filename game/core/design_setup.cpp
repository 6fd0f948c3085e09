/*
 * Binds the variable references of DesignSetup, which are private and null by default, to the
 * names reflection knows them by.
 */
#include "game/core/design_setup.h"

#include "engine/scene/reflection.h"

void DesignSetup::Reflect(engine::TypeBuilder<DesignSetup>& type) {
    // Each string stands apart from the member pointer beside it: renaming a member forces a
    // change to the pointer only, and the reflected name stays as written.
    type.Field("facebookUrl", &DesignSetup::facebookUrl)
        .Field("facebookAppUrl", &DesignSetup::facebookAppUrl)
        .Field("instagramUrl", &DesignSetup::instagramUrl)
        .Field("instagramAppUrl", &DesignSetup::instagramAppUrl)
        .Field("twitterUrl", &DesignSetup::twitterUrl)
        .Field("twitterAppUrl", &DesignSetup::twitterAppUrl)
        .Field("policyUrl", &DesignSetup::policyUrl)
        .Field("termsUrl", &DesignSetup::termsUrl)
        .Field("supprotEmail", &DesignSetup::supprotEmail)
        .Field("getCurrencyValue", &DesignSetup::getCurrencyValue)
        .Field("unlockCost", &DesignSetup::unlockCost)
        .Field("scoreToCurrencyMultipier", &DesignSetup::scoreToCurrencyMultipier)
        .Field("scoreToRewardMultiplierCurve", &DesignSetup::scoreToRewardMultiplierCurve);
}
