#pragma once
// The look of a scene: hemispheric ambient light, distance fog and the sky gradient. One per
// scene (the first enabled one counts); without one, the renderer's defaults apply.

#include "engine/render/frame.h"
#include "engine/scene/component.h"

namespace engine {

class RenderSettings : public Component {
    ENGINE_COMPONENT(RenderSettings)

public:
    ~RenderSettings() override;

    [[nodiscard]] static RenderSettings* Current();

    [[nodiscard]] AmbientLight Ambient() const { return {ambientSkyColor, ambientGroundColor}; }
    void SetAmbient(const AmbientLight& value);
    [[nodiscard]] FogSettings Fog() const { return {fog, fogColor, fogStartDistance, fogEndDistance}; }
    void SetFog(const FogSettings& value);
    [[nodiscard]] SkyGradient Sky() const { return {skyTopColor, skyHorizonColor, skyBottomColor}; }
    void SetSky(const SkyGradient& value);

    void OnEnable() override;
    void OnDisable() override;

private:
    Color ambientSkyColor = AmbientLight{}.sky;
    Color ambientGroundColor = AmbientLight{}.ground;
    bool fog = false;
    Color fogColor = FogSettings{}.color;
    float fogStartDistance = FogSettings{}.start;
    float fogEndDistance = FogSettings{}.end;
    Color skyTopColor = SkyGradient{}.top;
    Color skyHorizonColor = SkyGradient{}.horizon;
    Color skyBottomColor = SkyGradient{}.bottom;
};

}  // namespace engine
