#pragma once
// The settings of each effect of the mobile post-processing pass. Each one pushes its values to
// the shader globals and switches its keyword on the post-processing material; the material's
// shader composites every effect whose keyword is on. Settings reach the material only when the
// feature reloads them, so a later change of a field waits for the next reload.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/enum_info.h"

namespace engine {
class Material;
}

// The values a designer may give a setting, both ends included. Content outside them is refused.
template <class T>
struct SettingRange {
    T min;
    T max;
    [[nodiscard]] constexpr bool Contains(T value) const { return value >= min && value <= max; }
};

class PostprocessSettings {
public:
    static constexpr std::string_view NoKeyword = "NO_KEYWORD";

    PostprocessSettings() = default;
    virtual ~PostprocessSettings() = default;

    bool enabled = false;
    std::string shader_keyword = std::string(NoKeyword);

    // Every effect overrides this; the base only reports that the effect forgot to.
    virtual void SetPropertiesToMaterial(engine::Material* material);

protected:
    explicit PostprocessSettings(std::string_view keyword) : shader_keyword(keyword) {}
    PostprocessSettings(const PostprocessSettings&) = default;
    PostprocessSettings& operator=(const PostprocessSettings&) = default;

    // Switches the keyword on the material, when there is one.
    void SetKeyword(engine::Material* material, bool on) const;
};

// Blurs the working copy before the other effects; it has no keyword of its own.
class BlurSettings final : public PostprocessSettings {
public:
    static constexpr std::string_view BlurOffset = "_BlurOffset";
    static constexpr SettingRange<int> IterationsRange{0, 10};
    static constexpr SettingRange<float> OffsetRange{0.0f, 5.0f};
    static constexpr SettingRange<int> DownsampleRange{1, 4};

    BlurSettings() = default;

    int iterations = 1;
    float offset = 1.0f;
    int downsample = 4;

    // Writes the offset only for a count other than one: one iteration keeps the shader's default.
    void SetPropertiesToMaterial(engine::Material* material) override;
};

class BloomSettings final : public PostprocessSettings {
public:
    enum class BloomQuality : int32_t { Low = 0, Medium = 1, High = 2 };

    static constexpr std::string_view Keyword = "USE_BLOOM";
    static constexpr std::string_view BloomIntensity = "_BloomIntensity";
    static constexpr std::string_view BloomThreshold = "_BloomThreshold";
    static constexpr std::string_view BloomOffset = "_BloomOffset";
    static constexpr SettingRange<float> IntensityRange{0.0f, 10.0f};
    static constexpr SettingRange<float> OffsetRange{1.0f, 2.0f};
    static constexpr SettingRange<float> ThresholdRange{0.25f, 1.0f};

    BloomSettings() : PostprocessSettings(Keyword) {}

    BloomQuality quality = BloomQuality::Medium;
    float intensity = 1.0f;
    float offset = 1.0f;
    float threshold = 0.775f;

    void SetPropertiesToMaterial(engine::Material* material) override;
};

class ChromaticAberrationSettings final : public PostprocessSettings {
public:
    static constexpr std::string_view Keyword = "USE_ABERRATION";
    static constexpr std::string_view AberrationOffset = "_AberrationOffset";
    static constexpr SettingRange<float> OffsetRange{0.0f, 1.0f};
    // The setting's 0 to 1 becomes a shift of up to half a percent of the screen.
    static constexpr float OffsetScale = 0.005f;

    ChromaticAberrationSettings() : PostprocessSettings(Keyword) {}

    float offset = 1.0f;

    void SetPropertiesToMaterial(engine::Material* material) override;
};

class ColorAdjustmentSettings final : public PostprocessSettings {
public:
    static constexpr std::string_view Keyword = "USE_ADJUSTMENTS";
    static constexpr std::string_view Contrast = "_Contrast";
    static constexpr std::string_view Brightness = "_Brightness";
    static constexpr std::string_view Saturation = "_Saturation";
    static constexpr SettingRange<float> SaturationRange{0.0f, 1.2f};
    static constexpr SettingRange<float> ContrastRange{0.0f, 1.2f};
    static constexpr SettingRange<float> BrightnessRange{-1.0f, 1.0f};

    ColorAdjustmentSettings() : PostprocessSettings(Keyword) {}

    float saturation = 1.0f;
    float contrast = 1.0f;
    float brightness = 0.0f;

    void SetPropertiesToMaterial(engine::Material* material) override;
};

class VignetteSettings final : public PostprocessSettings {
public:
    static constexpr std::string_view Keyword = "USE_VIGNETTE";
    static constexpr std::string_view VignetteRadius = "_VignetteRadius";
    static constexpr std::string_view VignetteIntensity = "_VignetteIntensity";
    static constexpr std::string_view VignetteColor = "_VignetteColor";
    static constexpr SettingRange<float> IntensityRange{0.0f, 1.0f};
    static constexpr SettingRange<float> RadiusRange{0.0f, 1.0f};

    VignetteSettings() : PostprocessSettings(Keyword) {}

    engine::Color color = engine::Color::Black();
    float intensity = 1.0f;
    float radius = 1.0f;

    void SetPropertiesToMaterial(engine::Material* material) override;
};

class GrainSettings final : public PostprocessSettings {
public:
    static constexpr std::string_view Keyword = "USE_GRAIN";
    static constexpr std::string_view GrainIntensity = "_GrainIntensity";
    static constexpr std::string_view GrainColor = "_GrainColor";
    static constexpr SettingRange<float> IntensityRange{0.0f, 1.0f};

    GrainSettings() : PostprocessSettings(Keyword) {}

    engine::Color color = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    float intensity = 0.5f;

    void SetPropertiesToMaterial(engine::Material* material) override;
};

// Draws a line where the camera's depth jumps, at the silhouettes of things.
class ScreenDepthOutlineSettings final : public PostprocessSettings {
public:
    static constexpr std::string_view Keyword = "USE_SCREEN_OUTLINE";
    static constexpr std::string_view ScreenOutlineOffset = "_ScreenOutlineOffset";
    static constexpr std::string_view ScreenOutlineThreshold = "_ScreenOutlineThreshold";
    static constexpr std::string_view ScreenOutlineColor = "_ScreenOutlineColor";
    static constexpr SettingRange<float> OffsetRange{0.0f, 0.025f};
    static constexpr SettingRange<float> ThresholdRange{0.0f, 0.01f};

    ScreenDepthOutlineSettings() : PostprocessSettings(Keyword) {}

    engine::Color color = engine::Color::Black();
    float offset = 0.01f;
    float threshold = 0.0001f;

    void SetPropertiesToMaterial(engine::Material* material) override;
};

// One instance of each effect.
struct MobilePostprocessingSettings {
    ChromaticAberrationSettings chromaticAbberationSettings;
    ScreenDepthOutlineSettings outlineSettings;
    BlurSettings blurSettings;
    BloomSettings bloomSettings;
    ColorAdjustmentSettings adjustmentsSettings;
    GrainSettings grainSettings;
    VignetteSettings vignetteSettings;
};

ENGINE_REFLECT_ENUM(BloomSettings::BloomQuality, Low, Medium, High);
