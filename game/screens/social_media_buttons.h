#pragma once
// Three buttons that open the game's account on a social network: first in the network's app
// (its deep link), and one second later (game time) on the web page unless the application lost
// focus or was paused meanwhile, which means the app took over. Phones let the networks' deep
// links through; the desktop refuses them, so it always falls through to the web page.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

class StringVariable;

namespace engine::ui {
class Button;
}

class SocialMediaButtons : public engine::Component {
    ENGINE_COMPONENT(SocialMediaButtons)
public:
    // The deep-link schemes phones let through for the app links.
    static constexpr const char* AppSchemes[] = {"twitter", "fb", "instagram"};

    engine::Ref<engine::ui::Button> twitterButton;
    engine::Ref<engine::ui::Button> facebookButton;
    engine::Ref<engine::ui::Button> instagramButton;
    StringVariable* twitterAppUrl = nullptr;
    StringVariable* facebookAppUrl = nullptr;
    StringVariable* instagramAppUrl = nullptr;
    StringVariable* twitterUrl = nullptr;
    StringVariable* facebookUrl = nullptr;
    StringVariable* instagramUrl = nullptr;
    bool isPaused = false;

    void Awake() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    // Opens the app link, then after 1 s the web address unless the application lost focus.
    void Open(const StringVariable* appUrl, const StringVariable* webUrl);

private:
    engine::Routine OpenRoutine(std::string appUrl, std::string webUrl);
};
