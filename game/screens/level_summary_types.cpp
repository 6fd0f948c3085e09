/*
 * Describes the fields of the summary, reward and revive screen classes to the engine's reflection
 * and registers those classes in one call. Each Reflect body names its base, where it has one to
 * describe, and then pairs a field name with a member pointer. Nothing is registered until
 * RegisterLevelSummaryTypes runs, so that call has to come before anything looks these types up. A
 * class added to this group needs both a Reflect body and a line in that function.
 */
#include "game/screens/level_summary_types.h"

// GCC 12 reports a false out-of-bounds copy in the field codecs' type names when it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "engine/scene/reflect.h"
#pragma GCC diagnostic pop
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/variables.h"
#include "game/ui/kit/counter.h"
#include "game/ui/kit/effects/ui_animation.h"
#include "game/screens/gain_currency_button.h"
#include "game/screens/level_summary_panel.h"
#include "game/screens/revive_panel.h"
#include "game/screens/revive_price_label.h"
#include "game/screens/reward_collectible_subpanel.h"
#include "game/screens/reward_currency_subpanel.h"
#include "game/screens/reward_panel.h"
#include "game/screens/reward_progress_bar.h"
#include "game/screens/reward_subpanel.h"

// The field names are plain strings, independent of the C++ identifiers: renaming a member leaves
// its exposed name as it was, and changing the string changes the name data must use. The sequence
// handle, ad request, offer and leaving flag are left out, being state of one showing that Show
// and OnShow set up again.
void LevelSummaryPanel::Reflect(engine::TypeBuilder<LevelSummaryPanel>& type) {
    type.Base<Panel>()
        .Field("nextLevelButtonBasicGroup", &LevelSummaryPanel::nextLevelButtonBasicGroup)
        .Field("nextLevelButtonBasic", &LevelSummaryPanel::nextLevelButtonBasic)
        .Field("multiplyCurrencyButtonGroup", &LevelSummaryPanel::multiplyCurrencyButtonGroup)
        .Field("multiplyCurrencyButton", &LevelSummaryPanel::multiplyCurrencyButton)
        .Field("declineCurrencyButtonGroup", &LevelSummaryPanel::declineCurrencyButtonGroup)
        .Field("declineCurrencyButton", &LevelSummaryPanel::declineCurrencyButton)
        .Field("scoreToCurrencyMultiplier", &LevelSummaryPanel::scoreToCurrencyMultiplier)
        .Field("scoreToRewardProgressMultiplierCurve",
               &LevelSummaryPanel::scoreToRewardProgressMultiplierCurve)
        .Field("currencyCounter", &LevelSummaryPanel::currencyCounter)
        .Field("currencyAnimation", &LevelSummaryPanel::currencyAnimation)
        .Field("conversionAnimationDelay", &LevelSummaryPanel::conversionAnimationDelay)
        .Field("conversionAnimationDuration", &LevelSummaryPanel::conversionAnimationDuration)
        .Field("buttonsAnimationDuration", &LevelSummaryPanel::buttonsAnimationDuration)
        .Field("declineAnimationDelay", &LevelSummaryPanel::declineAnimationDelay);
}

// Adds no fields, but is the link through which the two concrete subpanels below reach what Panel
// describes.
void RewardSubpanel::Reflect(engine::TypeBuilder<RewardSubpanel>& type) {
    type.Base<Panel>();
}

// The base given is RewardSubpanel rather than Panel, so the description follows the chain one
// step at a time; naming Panel here would bypass anything later added to RewardSubpanel.
void CurrencyRewardSubpanel::Reflect(engine::TypeBuilder<CurrencyRewardSubpanel>& type) {
    type.Base<RewardSubpanel>()
        .Field("currencyRewardCount", &CurrencyRewardSubpanel::currencyRewardCount)
        .Field("currencyCounter", &CurrencyRewardSubpanel::currencyCounter)
        .Field("currencyAnimation", &CurrencyRewardSubpanel::currencyAnimation)
        .Field("rewardAnimationDuration", &CurrencyRewardSubpanel::rewardAnimationDuration);
}

// Has its own rewardAnimationDuration, separate from the field of the same name in
// CurrencyRewardSubpanel; the shared base describes neither, so a change to one does not carry
// over to the other.
void CollectibleRewardSubpanel::Reflect(engine::TypeBuilder<CollectibleRewardSubpanel>& type) {
    type.Base<RewardSubpanel>()
        .Field("previewImage", &CollectibleRewardSubpanel::previewImage)
        .Field("rewardAnimationDuration", &CollectibleRewardSubpanel::rewardAnimationDuration);
}

// Mind the word order in the basic claim pair: the group is claimRewardButtonBasicGroup but the
// button is claimRewardBasicButton. The strings follow the members exactly, so data has to use
// both spellings as they stand.
void RewardPanel::Reflect(engine::TypeBuilder<RewardPanel>& type) {
    type.Base<Panel>()
        .Field("subpanels", &RewardPanel::subpanels)
        .Field("claimRewardButtonGroup", &RewardPanel::claimRewardButtonGroup)
        .Field("claimRewardButton", &RewardPanel::claimRewardButton)
        .Field("claimRewardButtonBasicGroup", &RewardPanel::claimRewardButtonBasicGroup)
        .Field("claimRewardBasicButton", &RewardPanel::claimRewardBasicButton)
        .Field("declineRewardButtonGroup", &RewardPanel::declineRewardButtonGroup)
        .Field("declineRewardButton", &RewardPanel::declineRewardButton)
        .Field("subtitleLockedText", &RewardPanel::subtitleLockedText)
        .Field("subtitleUnlockedText", &RewardPanel::subtitleUnlockedText)
        .Field("buttonsAnimationDuration", &RewardPanel::buttonsAnimationDuration)
        .Field("declineAnimationDelay", &RewardPanel::declineAnimationDelay);
}

// Only the shake animation is added here; whatever ProgressBar describes comes in through the
// base.
void RewardProgressBar::Reflect(engine::TypeBuilder<RewardProgressBar>& type) {
    type.Base<ProgressBar>().Field("shakeAnimation", &RewardProgressBar::shakeAnimation);
}

// No Base call, unlike the panels above, so these two fields are all this description offers.
// RevivePriceLabel below does the same with its single field.
void GainCurrencyButton::Reflect(engine::TypeBuilder<GainCurrencyButton>& type) {
    type.Field("currencyGain", &GainCurrencyButton::currencyGain)
        .Field("currencyGainLabel", &GainCurrencyButton::currencyGainLabel);
}

// The price, the offer duration and the decline delay are exposed beside the buttons, so they can
// be set as data without touching the code.
void RevivePanel::Reflect(engine::TypeBuilder<RevivePanel>& type) {
    type.Base<Panel>()
        .Field("declineReviveButtonBasic", &RevivePanel::declineReviveButtonBasic)
        .Field("reviveButton", &RevivePanel::reviveButton)
        .Field("reviveButtonCurrency", &RevivePanel::reviveButtonCurrency)
        .Field("declineReviveButton", &RevivePanel::declineReviveButton)
        .Field("buttonGroup", &RevivePanel::buttonGroup)
        .Field("revivePrice", &RevivePanel::revivePrice)
        .Field("countdownRing", &RevivePanel::countdownRing)
        .Field("offerDuration", &RevivePanel::offerDuration)
        .Field("delayedDeclines", &RevivePanel::delayedDeclines)
        .Field("declineDelay", &RevivePanel::declineDelay);
}

void RevivePriceLabel::Reflect(engine::TypeBuilder<RevivePriceLabel>& type) {
    type.Field("panel", &RevivePriceLabel::panel);
}

// Covers all nine classes described above. RewardSubpanel comes before the two classes that name
// it as their base; keep a new base ahead of its derived types in the same way.
void RegisterLevelSummaryTypes() {
    engine::RegisterType<LevelSummaryPanel>();
    engine::RegisterType<RewardSubpanel>();
    engine::RegisterType<CurrencyRewardSubpanel>();
    engine::RegisterType<CollectibleRewardSubpanel>();
    engine::RegisterType<RewardPanel>();
    engine::RegisterType<RewardProgressBar>();
    engine::RegisterType<GainCurrencyButton>();
    engine::RegisterType<RevivePanel>();
    engine::RegisterType<RevivePriceLabel>();
}
