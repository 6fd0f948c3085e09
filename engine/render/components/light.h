#pragma once
// The directional light of the scene: it shines along its object's forward axis (+z). The first
// enabled light on an active object lights every camera's frame.

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {

class Light : public Component {
    ENGINE_COMPONENT(Light)

public:
    ~Light() override;

    [[nodiscard]] static Light* Main();

    [[nodiscard]] Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    [[nodiscard]] float Intensity() const { return intensity; }
    void SetIntensity(float value) { intensity = value; }
    [[nodiscard]] Vector3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Color color = Color(1.0f, 0.96f, 0.9f);
    float intensity = 0.8f;
};

}  // namespace engine
