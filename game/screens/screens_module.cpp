/*
 * Registers the screens and their widgets with the engine, adds the click methods that content can
 * bind by text, and hooks the collection screen's static state into the engine's state reset.
 * Everything happens in one function that creates no screen: it only fills registries. The reset
 * is handed over as a function to be run later, so its assignments do not take place during
 * registration.
 */
#include "game/screens/screens_module.h"

#include "engine/core/state_reset.h"
#include "engine/scene/reflection.h"
#include "game/screens/back_to_home_button.h"
#include "game/screens/button_click_binding.h"
#include "game/screens/collection/collection_element.h"
#include "game/screens/collection/collection_panel.h"
#include "game/screens/collection/collection_section.h"
#include "game/screens/collection/collection_tab.h"
#include "game/screens/collection/preview_generator.h"
#include "game/screens/collection/shop_notification.h"
#include "game/screens/collection/unlock_button.h"
#include "game/screens/combo_multiplier_counter.h"
#include "game/screens/currency_counter.h"
#include "game/screens/currency_panel.h"
#include "game/screens/developer_panel.h"
#include "game/screens/developer_tools.h"
#include "game/screens/gain_currency_button.h"
#include "game/screens/home_panel.h"
#include "game/screens/hypercasual_template_example.h"
#include "game/screens/level_index_display.h"
#include "game/screens/level_panel.h"
#include "game/screens/level_progress_bar.h"
#include "game/screens/level_summary_panel.h"
#include "game/screens/level_transition_panel.h"
#include "game/screens/onboarding.h"
#include "game/screens/policy_links_buttons.h"
#include "game/screens/policy_panel.h"
#include "game/screens/rate_panel.h"
#include "game/screens/revive_panel.h"
#include "game/screens/revive_price_label.h"
#include "game/screens/reward_collectible_subpanel.h"
#include "game/screens/reward_currency_subpanel.h"
#include "game/screens/reward_panel.h"
#include "game/screens/reward_progress_bar.h"
#include "game/screens/reward_subpanel.h"
#include "game/screens/score_counter.h"
#include "game/screens/settings_app_version.h"
#include "game/screens/settings_panel.h"
#include "game/screens/size_button_pulse.h"
#include "game/screens/social_media_buttons.h"
#include "game/screens/toast_collectible_unlocked.h"
#include "game/screens/toast_save_failed.h"
#include "game/screens/track_progress.h"

// Registration is a flat run of calls, one per class, because the class is a template argument. A
// new screen or widget needs both its header above and a line here.
void RegisterScreenTypes() {
    engine::RegisterType<HomePanel>();
    engine::RegisterType<HypercasualTemplateExample>();
    engine::RegisterType<LevelPanel>();
    engine::RegisterType<SizeButtonPulse>();
    engine::RegisterType<Onboarding>();
    engine::RegisterType<CurrencyPanel>();
    engine::RegisterType<LevelTransitionPanel>();
    engine::RegisterType<PolicyPanel>();
    engine::RegisterType<CurrencyCounter>();
    engine::RegisterType<ScoreCounter>();
    engine::RegisterType<ComboMultiplierCounter>();
    engine::RegisterType<LevelProgressBar>();
    // The two level index displays are separate classes, so registering one does not cover the
    // other.
    engine::RegisterType<LevelIndexDisplay>();
    engine::RegisterType<LevelIndexDisplaySceneObject>();
    engine::RegisterType<BackToHomeButton>();
    engine::RegisterType<BackHomeButtonHider>();
    engine::RegisterType<ButtonClickBinding>();
    engine::RegisterType<TrackProgress>();
    // Five methods are paired with a text in the form "Class.Method". The compiler checks the
    // member pointer but not the text, so a typing error in the text still builds. Content that
    // names a method has to use exactly this text.
    ClickMethods::Add<&HomePanel::OnPlayButtonClicked>("HomePanel.OnPlayButtonClicked");
    ClickMethods::Add<&LevelPanel::OnBigButtonClicked>("LevelPanel.OnBigButtonClicked");
    ClickMethods::Add<&LevelPanel::OnSmallButtonClicked>("LevelPanel.OnSmallButtonClicked");
    ClickMethods::Add<&PolicyPanel::OnAcceptButtonClicked>("PolicyPanel.OnAcceptButtonClicked");
    ClickMethods::Add<&BackToHomeButton::Click>("BackToHomeButton.Click");
    engine::RegisterType<LevelSummaryPanel>();
    // This class has pure virtual methods, so no object of exactly this class can exist. The entry
    // can only describe the type; concrete rewards need entries of their own.
    engine::RegisterType<RewardSubpanel>();
    engine::RegisterType<CurrencyRewardSubpanel>();
    engine::RegisterType<CollectibleRewardSubpanel>();
    engine::RegisterType<RewardPanel>();
    // RewardProgressBar also reflects its shakeAnimation reference, on top of what its ProgressBar
    // base describes.
    engine::RegisterType<RewardProgressBar>();
    engine::RegisterType<GainCurrencyButton>();
    engine::RegisterType<RevivePanel>();
    engine::RegisterType<RevivePriceLabel>();
    engine::RegisterType<SettingsPanel>();
    // The button is registered apart from SettingsPanel because it is a component of its own: it
    // raises a request event and holds no reference to the panel.
    engine::RegisterType<SettingsButton>();
    engine::RegisterType<PolicyButton>();
    engine::RegisterType<TermsButton>();
    engine::RegisterType<DeveloperPanel>();
    engine::RegisterType<DeveloperButton>();
    engine::RegisterType<DeveloperModeToggle>();
    engine::RegisterType<DeveloperModeVisibility>();
    engine::RegisterType<ClearPrefsButton>();
    engine::RegisterType<LevelSelectSlider>();
    engine::RegisterType<DeveloperToolsSlot>();
    engine::RegisterType<AppVersionDisplay>();
    engine::RegisterType<CollectibleUnlockedToast>();
    engine::RegisterType<SaveFailedToast>();
    engine::RegisterType<RatePanel>();
    engine::RegisterType<SocialMediaButtons>();
    engine::RegisterType<CollectionPanel>();
    engine::RegisterType<CollectionSection>();
    engine::RegisterType<CollectionElement>();
    engine::RegisterType<CollectionTab>();
    engine::RegisterType<CollectionPreviewGenerator>();
    // The two unlock buttons are distinct classes with a static isBlock each, which is why the
    // reset below clears the flag twice.
    engine::RegisterType<UnlockRandomCollectibleButton>();
    engine::RegisterType<UnlockRandomCollectibleButton1>();
    engine::RegisterType<ShopButtonNotification>();
    // Static members outlive the scene objects that use them, so values from an earlier run would
    // carry over without this step. The lambda captures nothing and reaches the statics by class
    // name, so it depends on no live panel or button. A new static on the collection screen that
    // must not carry over belongs in here too.
    engine::StateReset::Add("collection screen", [] {
        // Empties the shared panel reference first, so that it does not go on naming a panel from
        // before the reset.
        CollectionPanel::instance.Reset();
        // The cost is a static of the first button class; for the second class only the flag is
        // cleared here.
        UnlockRandomCollectibleButton::cost = 0;
        UnlockRandomCollectibleButton::isBlock = false;
        UnlockRandomCollectibleButton1::isBlock = false;
    });
}
