/*
 * Translates each effect's settings into a material keyword and shader globals. An effect sets its
 * keyword first, even when it is off, so that a reload also clears an effect switched off since
 * the last one. Its globals are written only while it is on; otherwise they keep their last
 * values.
 */
#include "game/rendering/postprocess_settings.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/shader_globals.h"

using engine::ShaderGlobals;

void PostprocessSettings::SetPropertiesToMaterial(engine::Material* material) {
    (void)material;
    engine::Log::Error("Postprocess settings of keyword" + shader_keyword +
                       " are not have implemented body of SetPropertiesToMaterial function");
}

// Without a material only the keyword is skipped; the callers still write their globals.
void PostprocessSettings::SetKeyword(engine::Material* material, bool on) const {
    if (material != nullptr) {
        material->SetKeyword(shader_keyword, on);
    }
}

// No keyword is touched here: the render pass itself reads the switch and the iteration count to
// decide whether to blur.
void BlurSettings::SetPropertiesToMaterial(engine::Material* material) {
    (void)material;
    if (enabled && iterations != 1) {
        ShaderGlobals::SetFloat(BlurOffset, offset);
    }
}

void BloomSettings::SetPropertiesToMaterial(engine::Material* material) {
    SetKeyword(material, enabled);
    if (!enabled) {
        return;
    }
    ShaderGlobals::SetFloat(BloomIntensity, intensity);
    ShaderGlobals::SetFloat(BloomThreshold, threshold);
    ShaderGlobals::SetFloat(BloomOffset, offset);
}

void ChromaticAberrationSettings::SetPropertiesToMaterial(engine::Material* material) {
    // A zero offset would shift nothing, so it counts as off and saves the shader the work.
    const bool on = enabled && offset > 0.0f;
    SetKeyword(material, on);
    if (on) {
        // An offset of 0.5 is sent as 0.0025, the full 1 as 0.005.
        ShaderGlobals::SetFloat(AberrationOffset, offset * OffsetScale);
    }
}

void ColorAdjustmentSettings::SetPropertiesToMaterial(engine::Material* material) {
    SetKeyword(material, enabled);
    if (!enabled) {
        return;
    }
    ShaderGlobals::SetFloat(Contrast, contrast);
    ShaderGlobals::SetFloat(Brightness, brightness);
    ShaderGlobals::SetFloat(Saturation, saturation);
}

void VignetteSettings::SetPropertiesToMaterial(engine::Material* material) {
    // At zero intensity the keyword goes off even if the effect is enabled.
    const bool on = enabled && intensity > 0.0f;
    SetKeyword(material, on);
    if (!on) {
        return;
    }
    // The shader grows the clear middle with the radius; it takes it negated.
    ShaderGlobals::SetFloat(VignetteRadius, -radius);
    ShaderGlobals::SetFloat(VignetteIntensity, intensity);
    ShaderGlobals::SetColor(VignetteColor, color);
}

void GrainSettings::SetPropertiesToMaterial(engine::Material* material) {
    const bool on = enabled && intensity > 0.0f;
    SetKeyword(material, on);
    if (!on) {
        return;
    }
    ShaderGlobals::SetFloat(GrainIntensity, intensity);
    ShaderGlobals::SetColor(GrainColor, color);
}

void ScreenDepthOutlineSettings::SetPropertiesToMaterial(engine::Material* material) {
    // Only the offset can switch the outline off; a threshold of zero is valid and still sent.
    const bool on = enabled && offset > 0.0f;
    SetKeyword(material, on);
    if (!on) {
        return;
    }
    // The offset is sent negated, so the default 0.01 arrives as -0.01.
    ShaderGlobals::SetFloat(ScreenOutlineOffset, -offset);
    ShaderGlobals::SetFloat(ScreenOutlineThreshold, threshold);
    ShaderGlobals::SetColor(ScreenOutlineColor, color);
}
