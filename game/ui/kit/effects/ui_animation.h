#pragma once
// The base of the UI effects that screens start with Play and end with Stop. At start an effect
// plays when autoPlay is set and stops otherwise.

#include "engine/scene/component.h"

class UIAnimation : public engine::Component {
    ENGINE_COMPONENT(UIAnimation)
public:
    bool autoPlay = false;

    virtual void Play();
    virtual void Stop();

    [[nodiscard]] bool IsPlaying() const { return isPlaying; }

    void Start() override;

protected:
    bool isPlaying = false;
};
