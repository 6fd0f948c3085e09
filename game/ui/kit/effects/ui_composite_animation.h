#pragma once
// Drives every other effect on its object and below it as one: Play and Stop pass on to each, in
// the order they were found. Its own playing flag never changes.

#include <vector>

#include "engine/core/object.h"
#include "game/ui/kit/effects/ui_animation.h"

class UICompositeAnimation : public UIAnimation {
    ENGINE_COMPONENT(UICompositeAnimation)
public:
    // Found on creation, inactive ones included, without this one.
    std::vector<engine::Ref<UIAnimation>> animations;

    void Awake() override;
    void Play() override;
    void Stop() override;
};
