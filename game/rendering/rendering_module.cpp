/*
 * Adds the level theme, the post-processing feature and its setup component to the engine's type
 * registry in a single call.
 */
#include "game/rendering/rendering_module.h"

#include "engine/scene/reflection.h"
#include "game/rendering/level_theme.h"
#include "game/rendering/mobile_postprocessing_renderer_feature.h"
#include "game/rendering/mobile_postprocessing_setup.h"

void RegisterRenderingTypes() {
    engine::RegisterType<LevelTheme>();
    engine::RegisterType<MobilePostprocessingRendererFeature>();
    engine::RegisterType<MobilePostprocessingSetup>();
}
