/*
 * Swaps the scene's fog colour and sky for the level's own while enabled. The saved look is both
 * the backup and the sign that a swap is in force.
 */
#include "game/rendering/level_theme.h"

#include "engine/render/components/render_settings.h"
#include "engine/scene/reflect.h"

void LevelTheme::Reflect(engine::TypeBuilder<LevelTheme>& type) {
    type.Field("fogColor", &LevelTheme::fogColor)
        .Field("skyTopColor", &LevelTheme::skyTopColor)
        .Field("skyHorizonColor", &LevelTheme::skyHorizonColor)
        .Field("skyBottomColor", &LevelTheme::skyBottomColor);
}

void LevelTheme::OnEnable() {
    engine::RenderSettings* settings = engine::RenderSettings::Current();
    if (settings == nullptr || previous) {
        return;
    }
    // Saved before anything is written; only the fog's colour is replaced, so its other settings
    // stay the scene's.
    previous = Look{settings->Fog(), settings->Sky()};
    engine::FogSettings fog = previous->fog;
    fog.color = fogColor;
    settings->SetFog(fog);
    settings->SetSky({skyTopColor, skyHorizonColor, skyBottomColor});
}

void LevelTheme::OnDisable() {
    engine::RenderSettings* settings = engine::RenderSettings::Current();
    if (settings != nullptr && previous) {
        settings->SetFog(previous->fog);
        settings->SetSky(previous->sky);
    }
    // Cleared even when there are no render settings, so the next enable saves afresh.
    previous.reset();
}
