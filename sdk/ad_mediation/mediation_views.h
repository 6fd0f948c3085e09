#pragma once
// The stand-in's screens over the game. The ad screen shows a bright fake advert with the time
// left, a progress bar and a close button once the ad may be closed; the debugger lists the SDK's
// state. Both read the stand-in each frame and draw on their own top-most canvas.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace sdk {

class MediationAdView : public engine::Component {
    ENGINE_COMPONENT(MediationAdView)
public:
    engine::Ref<engine::ui::Text> kindLabel;
    engine::Ref<engine::ui::Text> countdown;
    engine::Ref<engine::ui::Text> rewardLabel;
    engine::Ref<engine::ui::Image> progress;
    engine::Ref<engine::ui::Button> closeButton;
    // Bounces while the ad runs, to make it look alive.
    engine::Ref<engine::GameObject> mascot;

    void Awake() override;
    void Update() override;

private:
    void Refresh();
};

class MediationDebuggerView : public engine::Component {
    ENGINE_COMPONENT(MediationDebuggerView)
public:
    engine::Ref<engine::ui::Text> report;
    engine::Ref<engine::ui::Button> closeButton;

    void Awake() override;
    void Update() override;

private:
    std::string shown;
};

}  // namespace sdk
