#pragma once
// Fills the HUD's progress slider with the share of the track the giant has run, from where it
// stood at the level start to the level's finish line, while the level runs. The game requires
// no progress of its own, so without this the HUD bar would never move.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Slider;
}

class TrackProgress : public engine::Component {
    ENGINE_COMPONENT(TrackProgress)
public:
    // The slider on the same object, found at creation.
    engine::Ref<engine::ui::Slider> slider;
    float startZ = 0.0f;
    float finishZ = 0.0f;
    // A finish was found at the level start.
    bool hasFinish = false;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnLevelStarted();
};
