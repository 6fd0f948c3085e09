/*
 * Queues the post-processing pass for camera frames and defines how its settings are read from and
 * written to JSON. Create builds the pass and pushes the settings to the material; AddRenderPasses
 * calls it if there is no pass yet, then gives the pass the current camera target and queues it.
 * The JSON half is built in layers: a member list per effect pairs each key with a read and a
 * write function, SettingsCodec turns a list into a FieldCodec, and the codec of the whole
 * settings record relies on those of the effects.
 */
#include "game/rendering/mobile_postprocessing_renderer_feature.h"

#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/record_codec.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/reflection.h"
#include "game/rendering/postprocess_settings.h"

MobilePostprocessingRendererFeature::MobilePostprocessingRendererFeature() = default;
MobilePostprocessingRendererFeature::~MobilePostprocessingRendererFeature() = default;

void MobilePostprocessingRendererFeature::Create() {
    // The pass keeps the material pointer and the event it is given here, so a later change to
    // either field needs another Create. That replaces the old pass and leaves pointers obtained
    // from RenderPass() dangling.
    renderPass = std::make_unique<MobilePostprocessingRenderPass>(postprocessMaterial, settings);
    renderPass->renderPassEvent = renderPassEvent;
    ReloadMaterialProperties();
}

// The pass reads its switches, iterations and quality directly from the settings, but values
// pushed to the material have to be pushed again after an edit, by calling this.
void MobilePostprocessingRendererFeature::ReloadMaterialProperties() {
    // Base-class pointers let one loop serve all seven effects. An effect left out of this array
    // would not have its values pushed here.
    PostprocessSettings* const order[] = {
        &settings.blurSettings,     &settings.chromaticAbberationSettings,
        &settings.bloomSettings,    &settings.adjustmentsSettings,
        &settings.vignetteSettings, &settings.grainSettings,
        &settings.outlineSettings,
    };
    for (PostprocessSettings* effect : order) {
        effect->SetPropertiesToMaterial(postprocessMaterial);
    }
}

void MobilePostprocessingRendererFeature::AddRenderPasses(engine::Renderer& renderer,
                                                          engine::RenderingData& renderingData) {
    (void)renderingData;
    // Checked before Create, so this path never builds a pass without a material. The error is
    // logged again on each call until one is set.
    if (postprocessMaterial == nullptr) {
        engine::Log::Error("Missing postprocess material");
        return;
    }
    // Covers a feature that is asked for its pass before Create has been called.
    if (renderPass == nullptr) {
        Create();
    }
    // One pass object serves every camera, so its target is set again on each call. The queue gets
    // a raw pointer while the feature keeps ownership, so the feature must stay alive until the
    // queued pass has run.
    renderPass->Setup(renderer.CameraColorTarget(), engine::RenderTargetHandle::CameraTarget());
    renderer.EnqueuePass(renderPass.get());
}

// These are the spellings an asset can use for renderPassEvent, such as
// "AfterRenderingTransparents".
ENGINE_REFLECT_ENUM(engine::RenderPassEvent, BeforeRendering, BeforeRenderingOpaques, AfterRenderingOpaques,
                    BeforeRenderingSkybox, AfterRenderingSkybox, BeforeRenderingTransparents,
                    AfterRenderingTransparents, BeforeRenderingPostProcessing, AfterRenderingPostProcessing,
                    AfterRendering);

namespace {

using engine::FieldCodec;
using engine::ReadContext;
using engine::RecordMember;

// Formats a range bound for an error message. A stream prints 0.5 as "0.5", where std::to_string
// would give "0.500000".
template <class T>
std::string Text(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A member of an effect's settings, possibly declared on the base class.
template <class R, class M>
RecordMember<R> Setting(std::string name, M R::*member) {
    // The name is the JSON key. Both lambdas capture the member pointer by value, so they stay
    // valid in the static lists after this function returns.
    return {std::move(name),
            [member](const nlohmann::json& j, R& record, ReadContext& c) {
                FieldCodec<M>::Read(j, record.*member, c);
            },
            [member](const R& record, nlohmann::json& out) { FieldCodec<M>::Write(record.*member, out); }};
}

// A number a designer may set only within its range.
template <class R, class M>
RecordMember<R> Setting(std::string name, M R::*member, SettingRange<M> range) {
    return {std::move(name),
            [member, range](const nlohmann::json& j, R& record, ReadContext& c) {
                // Read into a local, so the range check comes before the record is changed.
                M value{};
                FieldCodec<M>::Read(j, value, c);
                // Only reading checks the range; a value set in code is written out as it is. With
                // a range of 1 to 8 and a 12 in the asset, the message is "expected a value from 1
                // to 8, found 12".
                if (!range.Contains(value)) {
                    c.Fail("expected a value from " + Text(range.min) + " to " + Text(range.max) +
                           ", found " + j.dump());
                }
                record.*member = value;
            },
            [member](const R& record, nlohmann::json& out) { FieldCodec<M>::Write(record.*member, out); }};
}

template <class R>
RecordMember<R> Enabled() {
    // The template arguments must be spelled out. For a flag inherited from a base class,
    // &R::enabled is a pointer to a member of the base, and deduction would build a RecordMember
    // of the base, which does not fit a list for R.
    return Setting<R, bool>("enabled", &R::enabled);
}

// Reads and writes one settings record through its member list.
template <class R, class List>
struct SettingsCodec {
    // List supplies the record's name and its members, so an effect needs only such a struct and a
    // FieldCodec specialisation derived from this one.
    static std::string Name() { return std::string(List::RecordName); }
    static void Read(const nlohmann::json& j, R& record, ReadContext& c) {
        // The last argument describes the record in words; for BlurMembers it is "the blur
        // settings".
        engine::ReadRecord(j, record, c, List::Members(), "the " + std::string(List::RecordName));
    }
    static void Write(const R& record, nlohmann::json& out) {
        engine::WriteRecord(record, out, List::Members());
    }
};

// The pattern of the member lists below: the strings are the JSON keys, so renaming one stops it
// matching existing assets. The vector is built on the first call, and later calls return a
// reference to the same one.
struct BlurMembers {
    static constexpr std::string_view RecordName = "blur settings";
    static const std::vector<RecordMember<BlurSettings>>& Members() {
        using S = BlurSettings;
        static const std::vector<RecordMember<S>> members = {
            Enabled<S>(),
            Setting("iterations", &S::iterations, S::IterationsRange),
            Setting("offset", &S::offset, S::OffsetRange),
            Setting("downsample", &S::downsample, S::DownsampleRange),
        };
        return members;
    }
};

struct BloomMembers {
    static constexpr std::string_view RecordName = "bloom settings";
    static const std::vector<RecordMember<BloomSettings>>& Members() {
        using S = BloomSettings;
        // Quality is written out by hand because it is checked against the enum's names, which the
        // ranged Setting cannot do.
        static const std::vector<RecordMember<S>> members = {
            Enabled<S>(),
            {"quality",
             [](const nlohmann::json& j, S& settings, ReadContext& c) {
                 FieldCodec<S::BloomQuality>::Read(j, settings.quality, c);
                 // A value without an enumerator name is reported here. Without this check it
                 // would match no case in RecordBloom, which would then draw the medium chain.
                 if (engine::EnumName(settings.quality).empty()) {
                     c.Fail("expected Low, Medium or High, found " + j.dump());
                 }
             },
             [](const S& settings, nlohmann::json& out) {
                 FieldCodec<S::BloomQuality>::Write(settings.quality, out);
             }},
            Setting("intensity", &S::intensity, S::IntensityRange),
            Setting("offset", &S::offset, S::OffsetRange),
            Setting("threshold", &S::threshold, S::ThresholdRange),
        };
        return members;
    }
};

struct AberrationMembers {
    static constexpr std::string_view RecordName = "chromatic aberration settings";
    static const std::vector<RecordMember<ChromaticAberrationSettings>>& Members() {
        using S = ChromaticAberrationSettings;
        static const std::vector<RecordMember<S>> members = {
            Enabled<S>(),
            Setting("offset", &S::offset, S::OffsetRange),
        };
        return members;
    }
};

struct AdjustmentMembers {
    static constexpr std::string_view RecordName = "colour adjustment settings";
    static const std::vector<RecordMember<ColorAdjustmentSettings>>& Members() {
        using S = ColorAdjustmentSettings;
        // Each number is checked against its own range alone; no rule ties the three together.
        static const std::vector<RecordMember<S>> members = {
            Enabled<S>(),
            Setting("saturation", &S::saturation, S::SaturationRange),
            Setting("contrast", &S::contrast, S::ContrastRange),
            Setting("brightness", &S::brightness, S::BrightnessRange),
        };
        return members;
    }
};

struct VignetteMembers {
    static constexpr std::string_view RecordName = "vignette settings";
    static const std::vector<RecordMember<VignetteSettings>>& Members() {
        using S = VignetteSettings;
        // The colour uses the Setting without a range, here and in the two lists below, so
        // whatever its codec reads is stored unchecked.
        static const std::vector<RecordMember<S>> members = {
            Enabled<S>(),
            Setting("color", &S::color),
            Setting("intensity", &S::intensity, S::IntensityRange),
            Setting("radius", &S::radius, S::RadiusRange),
        };
        return members;
    }
};

struct GrainMembers {
    static constexpr std::string_view RecordName = "grain settings";
    static const std::vector<RecordMember<GrainSettings>>& Members() {
        using S = GrainSettings;
        static const std::vector<RecordMember<S>> members = {
            Enabled<S>(),
            Setting("color", &S::color),
            Setting("intensity", &S::intensity, S::IntensityRange),
        };
        return members;
    }
};

struct OutlineMembers {
    static constexpr std::string_view RecordName = "screen outline settings";
    static const std::vector<RecordMember<ScreenDepthOutlineSettings>>& Members() {
        using S = ScreenDepthOutlineSettings;
        // S names a different record in each list, so S::OffsetRange and S::ThresholdRange are the
        // outline's own here, not those of bloom.
        static const std::vector<RecordMember<S>> members = {
            Enabled<S>(),
            Setting("color", &S::color),
            Setting("offset", &S::offset, S::OffsetRange),
            Setting("threshold", &S::threshold, S::ThresholdRange),
        };
        return members;
    }
};

}  // namespace

// The specialisations stand outside the unnamed namespace because they must be declared in a
// namespace that encloses engine::FieldCodec. They come before AllSettingsMembers because its
// Setting calls use these codecs, and a specialisation has to be declared before its first use.
template <>
struct engine::FieldCodec<BlurSettings> : SettingsCodec<BlurSettings, BlurMembers> {};
template <>
struct engine::FieldCodec<BloomSettings> : SettingsCodec<BloomSettings, BloomMembers> {};
template <>
struct engine::FieldCodec<ChromaticAberrationSettings>
    : SettingsCodec<ChromaticAberrationSettings, AberrationMembers> {};
template <>
struct engine::FieldCodec<ColorAdjustmentSettings>
    : SettingsCodec<ColorAdjustmentSettings, AdjustmentMembers> {};
template <>
struct engine::FieldCodec<VignetteSettings> : SettingsCodec<VignetteSettings, VignetteMembers> {};
template <>
struct engine::FieldCodec<GrainSettings> : SettingsCodec<GrainSettings, GrainMembers> {};
template <>
struct engine::FieldCodec<ScreenDepthOutlineSettings>
    : SettingsCodec<ScreenDepthOutlineSettings, OutlineMembers> {};

namespace {

// Nests the seven effect records. No ranges appear here because each effect's codec checks its own
// numbers. The keys repeat the field names letter for letter, chromaticAbberationSettings
// included, and an asset must spell them the same way.
struct AllSettingsMembers {
    static constexpr std::string_view RecordName = "post-processing settings";
    static const std::vector<RecordMember<MobilePostprocessingSettings>>& Members() {
        using S = MobilePostprocessingSettings;
        static const std::vector<RecordMember<S>> members = {
            Setting("chromaticAbberationSettings", &S::chromaticAbberationSettings),
            Setting("outlineSettings", &S::outlineSettings),
            Setting("blurSettings", &S::blurSettings),
            Setting("bloomSettings", &S::bloomSettings),
            Setting("adjustmentsSettings", &S::adjustmentsSettings),
            Setting("grainSettings", &S::grainSettings),
            Setting("vignetteSettings", &S::vignetteSettings),
        };
        return members;
    }
};

}  // namespace

// Derives from SettingsCodec like the effects' codecs, and must precede Reflect, whose settings
// field has this type.
template <>
struct engine::FieldCodec<MobilePostprocessingSettings>
    : SettingsCodec<MobilePostprocessingSettings, AllSettingsMembers> {};

void MobilePostprocessingRendererFeature::Reflect(
    engine::TypeBuilder<MobilePostprocessingRendererFeature>& type) {
    using F = MobilePostprocessingRendererFeature;
    // These names are the top-level keys of the asset. A new effect needs no line here: it joins
    // through AllSettingsMembers, its own codec and the array in ReloadMaterialProperties.
    type.Field("postprocessMaterial", &F::postprocessMaterial)
        .Field("renderPassEvent", &F::renderPassEvent)
        .Field("settings", &F::settings);
}
