/*
 * Describes the fields of the settings, policy, developer, rating, social and toast classes to the
 * engine and registers those classes. The Reflect functions only declare: they name a base where
 * there is one and pair texts with member pointers. RegisterSettingsScreenTypes is the entry point
 * and covers the same fifteen classes whose Reflect functions stand above it, so a class added
 * here needs both parts.
 */
#include "game/screens/settings_types.h"

// GCC 12 reports a false out-of-bounds copy in the field codecs' type names when it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "engine/scene/reflect.h"
#pragma GCC diagnostic pop
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/variables.h"
#include "game/screens/developer_panel.h"
#include "game/screens/developer_tools.h"
#include "game/screens/policy_links_buttons.h"
#include "game/screens/rate_panel.h"
#include "game/screens/settings_app_version.h"
#include "game/screens/settings_panel.h"
#include "game/screens/social_media_buttons.h"
#include "game/screens/toast_collectible_unlocked.h"
#include "game/ui/kit/effects/feedback_image.h"

// These three texts also appear in the warnings SettingsPanel logs for a missing toggle. Keep both
// in step, or a warning will name a field that cannot be found.
void SettingsPanel::Reflect(engine::TypeBuilder<SettingsPanel>& type) {
    type.Base<Panel>()
        .Field("musicSettingToggle", &SettingsPanel::musicSettingToggle)
        .Field("audioSettingToggle", &SettingsPanel::audioSettingToggle)
        .Field("vibrationsSettingToggle", &SettingsPanel::vibrationsSettingToggle);
}

// The button reflects nothing because it has no fields to set; its click only raises an event. The
// cast to void silences the unused parameter warning.
void SettingsButton::Reflect(engine::TypeBuilder<SettingsButton>& type) {
    (void)type;
}

void PolicyButton::Reflect(engine::TypeBuilder<PolicyButton>& type) {
    // The address is reflected as a field, so it can be set as data without a change to the code.
    // The terms button below does the same with a field of its own.
    type.Field("policyUrl", &PolicyButton::policyUrl);
}

void TermsButton::Reflect(engine::TypeBuilder<TermsButton>& type) {
    type.Field("termsUrl", &TermsButton::termsUrl);
}

void DeveloperPanel::Reflect(engine::TypeBuilder<DeveloperPanel>& type) {
    // Panel is named as the base although no field is added, so that the class is still described
    // as a Panel.
    type.Base<Panel>();
}

void DeveloperButton::Reflect(engine::TypeBuilder<DeveloperButton>& type) {
    (void)type;
}

// Besides the required count and the timeout, the members counter and lastClicked are reflected.
// They are thus visible under these names to whatever reads the description, so renaming or
// retyping them is more than a private change.
void DeveloperModeToggle::Reflect(engine::TypeBuilder<DeveloperModeToggle>& type) {
    type.Field("requiredClicksCount", &DeveloperModeToggle::requiredClicksCount)
        .Field("timeout", &DeveloperModeToggle::timeout)
        .Field("counter", &DeveloperModeToggle::counter)
        .Field("lastClicked", &DeveloperModeToggle::lastClicked);
}

void DeveloperModeVisibility::Reflect(engine::TypeBuilder<DeveloperModeVisibility>& type) {
    (void)type;
}

void ClearPrefsButton::Reflect(engine::TypeBuilder<ClearPrefsButton>& type) {
    (void)type;
}

// The slider and its label are reflected together with two further members, isInitialized and
// rangeFromLevelsManager. The order of the calls is the order in which the fields are declared to
// the builder.
void LevelSelectSlider::Reflect(engine::TypeBuilder<LevelSelectSlider>& type) {
    type.Field("slider", &LevelSelectSlider::slider)
        .Field("levelIndexLabel", &LevelSelectSlider::levelIndexLabel)
        .Field("isInitialized", &LevelSelectSlider::isInitialized)
        .Field("rangeFromLevelsManager", &LevelSelectSlider::rangeFromLevelsManager);
}

void DeveloperToolsSlot::Reflect(engine::TypeBuilder<DeveloperToolsSlot>& type) {
    // The template is reached through a reflected field, so this slot can be given a different one
    // without touching the code.
    type.Field("toolsTemplate", &DeveloperToolsSlot::toolsTemplate);
}

void AppVersionDisplay::Reflect(engine::TypeBuilder<AppVersionDisplay>& type) {
    // This field may stay empty: AppVersionDisplay then looks for a text label on its own object.
    type.Field("text", &AppVersionDisplay::text);
}

// The toast is itself a Panel, so its base is named first and three fields of its own follow.
void CollectibleUnlockedToast::Reflect(engine::TypeBuilder<CollectibleUnlockedToast>& type) {
    type.Base<Panel>()
        .Field("showDuration", &CollectibleUnlockedToast::showDuration)
        .Field("skinFloat", &CollectibleUnlockedToast::skinFloat)
        .Field("skinFloatHeight", &CollectibleUnlockedToast::skinFloatHeight);
}

void RatePanel::Reflect(engine::TypeBuilder<RatePanel>& type) {
    // SupportEmail starts with a capital, unlike the other field names here. The text matches the
    // member's spelling, and a lookup that is sensitive to case needs it exactly so.
    type.Base<Panel>()
        .Field("SupportEmail", &RatePanel::SupportEmail)
        .Field("rateSubmitButton", &RatePanel::rateSubmitButton)
        .Field("rateDeclineButton", &RatePanel::rateDeclineButton)
        .Field("stars", &RatePanel::stars)
        .Field("initialLevel", &RatePanel::initialLevel)
        .Field("useSystemReviewAPI", &RatePanel::useSystemReviewAPI)
        .Field("systemReviewAPIRequestPrepared", &RatePanel::systemReviewAPIRequestPrepared)
        .Field("showScheduled", &RatePanel::showScheduled)
        .Field("currentRating", &RatePanel::currentRating);
}

// Each of the three networks has a button, an app address and a plain address, declared in groups
// by kind and not by network. Adding a network therefore means one line in each group.
void SocialMediaButtons::Reflect(engine::TypeBuilder<SocialMediaButtons>& type) {
    type.Field("twitterButton", &SocialMediaButtons::twitterButton)
        .Field("facebookButton", &SocialMediaButtons::facebookButton)
        .Field("instagramButton", &SocialMediaButtons::instagramButton)
        .Field("twitterAppUrl", &SocialMediaButtons::twitterAppUrl)
        .Field("facebookAppUrl", &SocialMediaButtons::facebookAppUrl)
        .Field("instagramAppUrl", &SocialMediaButtons::instagramAppUrl)
        .Field("twitterUrl", &SocialMediaButtons::twitterUrl)
        .Field("facebookUrl", &SocialMediaButtons::facebookUrl)
        .Field("instagramUrl", &SocialMediaButtons::instagramUrl)
        .Field("isPaused", &SocialMediaButtons::isPaused);
}

// The calls take the class as a template argument, so each class is listed by hand. A Reflect
// function without a line here is not put to use by this function.
void RegisterSettingsScreenTypes() {
    engine::RegisterType<SettingsPanel>();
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
    engine::RegisterType<RatePanel>();
    engine::RegisterType<SocialMediaButtons>();
}
