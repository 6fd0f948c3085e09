#pragma once
// A level's sky and fog: while the level is in the scene, the scene's render settings take its
// colours; when the level goes, they get back the ones they had, so a level without a theme looks
// as the scene does.

#include <optional>

#include "engine/core/color.h"
#include "engine/render/frame.h"
#include "engine/scene/component.h"

class LevelTheme : public engine::Component {
    ENGINE_COMPONENT(LevelTheme)
public:
    engine::Color fogColor{0.804f, 0.922f, 1.0f, 1.0f};
    engine::Color skyTopColor{0.369f, 0.722f, 1.0f, 1.0f};
    engine::Color skyHorizonColor{0.804f, 0.922f, 1.0f, 1.0f};
    engine::Color skyBottomColor{0.957f, 0.98f, 1.0f, 1.0f};

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Look {
        engine::FogSettings fog;
        engine::SkyGradient sky;
    };
    std::optional<Look> previous;  // what the render settings showed before this level
};
