#pragma once
// A post-processing volume: an effect blended over the camera's finished frame by its weight
// (0 none, 1 full). The effect it carries is a colour laid over the screen, so fading the weight
// from 1 to 0 flashes the screen (the camera blink). The strongest enabled volume counts.

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {

class PostProcessVolume : public Component {
    ENGINE_COMPONENT(PostProcessVolume)

public:
    ~PostProcessVolume() override;
    [[nodiscard]] static const std::vector<PostProcessVolume*>& EnabledVolumes();

    [[nodiscard]] float Weight() const { return weight; }
    void SetWeight(float value);
    [[nodiscard]] Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    // The colour laid over the frame: the effect's colour with its alpha times the weight.
    [[nodiscard]] Color Overlay() const { return color.WithAlpha(color.a * weight); }

    void OnEnable() override;
    void OnDisable() override;

private:
    float weight = 1.0f;
    Color color = Color(1.0f, 1.0f, 1.0f, 0.85f);
};

}  // namespace engine
