/*
 * Turns a click on one of three buttons into a pair of link variables and tries their two
 * addresses in turn. Awake ties each button to its pair, so a click ends in Open, which checks the
 * pair and starts OpenRoutine. The focus and pause callbacks write isPaused, and the routine reads
 * it after its wait to decide whether the web address is still needed.
 */
#include "game/screens/social_media_buttons.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "game/core/variables.h"

void SocialMediaButtons::Awake() {
    using Link = StringVariable* SocialMediaButtons::*;
    // The click handler holds member pointers instead of the variables themselves, so the links
    // are looked up at click time and one assigned after Awake still counts. An unset button is
    // skipped.
    const auto bind = [this](engine::ui::Button* button, Link appUrl, Link webUrl) {
        if (button != nullptr) {
            Keep(button->OnClick().Subscribe([this, appUrl, webUrl] { Open(this->*appUrl, this->*webUrl); }));
        }
    };
    bind(twitterButton.Get(), &SocialMediaButtons::twitterAppUrl, &SocialMediaButtons::twitterUrl);
    bind(facebookButton.Get(), &SocialMediaButtons::facebookAppUrl, &SocialMediaButtons::facebookUrl);
    bind(instagramButton.Get(), &SocialMediaButtons::instagramAppUrl, &SocialMediaButtons::instagramUrl);
    if (engine::Application::IsMobilePlatform()) {
        for (const char* scheme : AppSchemes) {
            engine::Application::AllowUrlScheme(scheme);
        }
    }
}

void SocialMediaButtons::OnApplicationFocus(bool focused) {
    // Focus and pause share one flag with opposite senses: focused == false and paused == true
    // both set it, and the later callback wins.
    isPaused = !focused;
}

void SocialMediaButtons::OnApplicationPause(bool paused) {
    isPaused = paused;
}

void SocialMediaButtons::Open(const StringVariable* appUrl, const StringVariable* webUrl) {
    // The routine needs a Value from both variables, so one missing link keeps the other from
    // opening too.
    if (appUrl == nullptr || webUrl == nullptr) {
        engine::Log::Error("SocialMediaButtons on '" + GetGameObject().Path() +
                           "' lacks a link variable for the clicked network: nothing opens.");
        return;
    }
    // The texts go in by value because the coroutine runs on after this call returns and needs its
    // own copies.
    StartCoroutine(OpenRoutine(appUrl->Value, webUrl->Value));
}

engine::Routine SocialMediaButtons::OpenRoutine(std::string appUrl, std::string webUrl) {
    engine::Application::OpenURL(appUrl);
    co_await engine::WaitForSeconds(1.0f);
    if (isPaused) {
        isPaused = false;
    } else {
        engine::Application::OpenURL(webUrl);
    }
}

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
