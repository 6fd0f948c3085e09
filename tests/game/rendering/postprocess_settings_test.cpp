/*
 * Checks how effect settings reach the shader: SetPropertiesToMaterial switches a keyword on the
 * material and writes values to the shader globals. One parameterised test runs a table of cases,
 * each naming an effect, the changes to its defaults and the outcome expected. Separate tests
 * cover blur, the base class, and the moment at which the feature passes its settings on. The
 * globals are shared by the whole process, so the fixture clears them around each test; otherwise
 * a check that nothing was written would find values of an earlier one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/shader_globals.h"
#include "game/rendering/mobile_postprocessing_renderer_feature.h"
#include "game/rendering/postprocess_settings.h"

namespace {

using engine::ShaderGlobals;

class PostprocessSettingsTest : public testing::Test {
protected:
    void SetUp() override { ShaderGlobals::Clear(); }
    void TearDown() override { ShaderGlobals::Clear(); }
};

// One row of the table. The configure function changes settings that start at their defaults, so
// anything it leaves alone is tested at its default value.
struct KeywordCase {
    std::string name;
    // Returns a reference into the settings it is given, as the base type, so one test body can
    // handle every effect.
    std::function<PostprocessSettings&(MobilePostprocessingSettings&)> effect;
    std::function<void(MobilePostprocessingSettings&)> configure;
    // Whether the keyword is on after the call. An enabled effect can still expect false here,
    // when its strength is zero.
    bool keywordOn;
    // The globals written, with the first value of each; nothing else may be written.
    std::map<std::string, float> globals;
};

class SettingsKeywordTest : public PostprocessSettingsTest,
                            public testing::WithParamInterface<KeywordCase> {};

TEST_P(SettingsKeywordTest, EachEffectSwitchesItsKeywordAndWritesItsGlobalsOnlyWhenOn) {
    const KeywordCase& c = GetParam();
    MobilePostprocessingSettings settings;
    c.configure(settings);
    PostprocessSettings& effect = c.effect(settings);
    engine::Material material("Unlit");
    // Starting with the keyword on makes the off cases prove that it is switched off, and not
    // merely never switched on.
    material.EnableKeyword(effect.shader_keyword);  // left on by an earlier reload

    effect.SetPropertiesToMaterial(&material);

    EXPECT_EQ(material.IsKeywordEnabled(effect.shader_keyword), c.keywordOn);
    // Goes through the globals of all keyword effects, not just those of the effect under test, so
    // an effect that writes a global of another one is caught too.
    for (const char* name : {"_BloomIntensity", "_BloomThreshold", "_BloomOffset", "_AberrationOffset",
                             "_Contrast", "_Brightness", "_Saturation", "_VignetteRadius",
                             "_VignetteIntensity", "_VignetteColor", "_GrainIntensity", "_GrainColor",
                             "_ScreenOutlineOffset", "_ScreenOutlineThreshold", "_ScreenOutlineColor"}) {
        const auto expected = c.globals.find(name);
        if (expected == c.globals.end()) {
            EXPECT_EQ(ShaderGlobals::Find(name), nullptr) << name << " was written";
        } else {
            // An ASSERT, so a missing global ends the test before its value is read.
            ASSERT_NE(ShaderGlobals::Find(name), nullptr) << name << " was not written";
            // Numbers and colours are both read as vectors: a number is in x, and a colour is
            // compared by its red channel alone.
            EXPECT_FLOAT_EQ(ShaderGlobals::GetVector(name).x, expected->second) << name;
        }
    }
}

// Turns a pointer to a member of a concrete settings type into the one function type that
// KeywordCase stores. E is deduced from the member, so each row just names it.
template <class E>
std::function<PostprocessSettings&(MobilePostprocessingSettings&)> Effect(
    E MobilePostprocessingSettings::*member) {
    // The explicit return type matters: without it the lambda would return a copy of the member
    // instead of a reference to it.
    return
        [member](MobilePostprocessingSettings& settings) -> PostprocessSettings& { return settings.*member; };
}

using S = MobilePostprocessingSettings;

// An effect that is disabled, or enabled with zero strength, must switch its keyword off and write
// nothing. An effect that is on must write exactly the globals listed, some of them scaled or
// negated on the way.
INSTANTIATE_TEST_SUITE_P(
    Effects, SettingsKeywordTest,
    testing::Values(
        KeywordCase{"BloomOff", Effect(&S::bloomSettings), [](S&) {}, false, {}},
        KeywordCase{"BloomOn",
                    Effect(&S::bloomSettings),
                    [](S& s) {
                        s.bloomSettings.enabled = true;
                        // The three bloom values are different from one another, so two globals
                        // that were swapped would fail.
                        s.bloomSettings.intensity = 2.5f;
                        s.bloomSettings.threshold = 0.5f;
                        s.bloomSettings.offset = 1.5f;
                    },
                    true,
                    {{"_BloomIntensity", 2.5f}, {"_BloomThreshold", 0.5f}, {"_BloomOffset", 1.5f}}},
        KeywordCase{"AdjustmentsOff", Effect(&S::adjustmentsSettings), [](S&) {}, false, {}},
        KeywordCase{"AdjustmentsOn",
                    Effect(&S::adjustmentsSettings),
                    [](S& s) {
                        s.adjustmentsSettings.enabled = true;
                        s.adjustmentsSettings.saturation = 0.5f;
                        s.adjustmentsSettings.contrast = 1.1f;
                        // A negative brightness is valid and reaches the global unchanged.
                        s.adjustmentsSettings.brightness = -0.25f;
                    },
                    true,
                    {{"_Saturation", 0.5f}, {"_Contrast", 1.1f}, {"_Brightness", -0.25f}}},
        KeywordCase{"AberrationWithZeroOffset",
                    Effect(&S::chromaticAbberationSettings),
                    [](S& s) {
                        s.chromaticAbberationSettings.enabled = true;
                        // Enabled with zero offset counts as off, since the effect would not be
                        // visible.
                        s.chromaticAbberationSettings.offset = 0.0f;
                    },
                    false,
                    {}},
        KeywordCase{"AberrationScaled",
                    Effect(&S::chromaticAbberationSettings),
                    [](S& s) {
                        s.chromaticAbberationSettings.enabled = true;
                        // The global gets the setting divided by 200: 0.6 / 200 = 0.003.
                        s.chromaticAbberationSettings.offset = 0.6f;
                    },
                    true,
                    {{"_AberrationOffset", 0.003f}}},
        KeywordCase{"VignetteWithZeroIntensity",
                    Effect(&S::vignetteSettings),
                    [](S& s) {
                        s.vignetteSettings.enabled = true;
                        s.vignetteSettings.intensity = 0.0f;
                    },
                    false,
                    {}},
        KeywordCase{"VignetteRadiusNegated",
                    Effect(&S::vignetteSettings),
                    [](S& s) {
                        s.vignetteSettings.enabled = true;
                        s.vignetteSettings.intensity = 0.5f;
                        // The shader receives the radius negated, so 0.7 is expected as -0.7,
                        // while the intensity goes through as it is.
                        s.vignetteSettings.radius = 0.7f;
                        // Only red is above zero, so the comparison of the first value sees 0.2.
                        s.vignetteSettings.color = engine::Color(0.2f, 0.0f, 0.0f, 1.0f);
                    },
                    true,
                    {{"_VignetteRadius", -0.7f}, {"_VignetteIntensity", 0.5f}, {"_VignetteColor", 0.2f}}},
        KeywordCase{"VignetteDisabled", Effect(&S::vignetteSettings), [](S&) {}, false, {}},
        KeywordCase{"GrainWithZeroIntensity",
                    Effect(&S::grainSettings),
                    [](S& s) {
                        s.grainSettings.enabled = true;
                        s.grainSettings.intensity = 0.0f;
                    },
                    false,
                    {}},
        KeywordCase{"GrainOn",
                    Effect(&S::grainSettings),
                    [](S& s) {
                        s.grainSettings.enabled = true;
                        // The intensity is not set here, so the 0.5 expected below is the default.
                        s.grainSettings.color = engine::Color(0.3f, 0.3f, 0.3f, 1.0f);
                    },
                    true,
                    {{"_GrainIntensity", 0.5f}, {"_GrainColor", 0.3f}}},
        KeywordCase{"OutlineWithZeroOffset",
                    Effect(&S::outlineSettings),
                    [](S& s) {
                        s.outlineSettings.enabled = true;
                        s.outlineSettings.offset = 0.0f;
                    },
                    false,
                    {}},
        KeywordCase{"OutlineOffsetNegated",
                    Effect(&S::outlineSettings),
                    [](S& s) {
                        s.outlineSettings.enabled = true;
                        // Negated like the vignette radius: 0.02 becomes -0.02. The threshold
                        // keeps its sign.
                        s.outlineSettings.offset = 0.02f;
                        // The colour is left alone, so the expected 0 is the red channel of the
                        // default outline colour.
                        s.outlineSettings.threshold = 0.005f;
                    },
                    true,
                    {{"_ScreenOutlineOffset", -0.02f},
                     {"_ScreenOutlineThreshold", 0.005f},
                     {"_ScreenOutlineColor", 0.0f}}}),
    [](const testing::TestParamInfo<KeywordCase>& param) { return param.param.name; });

TEST_F(PostprocessSettingsTest, BlurWritesItsOffsetOnlyWhenEnabledWithOtherThanOneIteration) {
    struct Case {
        bool enabled;
        int iterations;
        bool written;
    };
    // The odd pair is one and zero: an enabled blur with one iteration writes no offset, while
    // zero iterations does write it, even though the pass then draws no blur.
    for (const Case& c :
         {Case{true, 1, false}, Case{false, 3, false}, Case{true, 3, true}, Case{true, 0, true}}) {
        // The cases share one test, so a global written by one round would otherwise still be
        // there in the next.
        ShaderGlobals::Clear();
        BlurSettings blur;
        blur.enabled = c.enabled;
        blur.iterations = c.iterations;
        blur.offset = 2.0f;
        engine::Material material("Unlit");
        blur.SetPropertiesToMaterial(&material);
        // Checks only whether the offset exists, not its value.
        EXPECT_EQ(ShaderGlobals::Find(BlurSettings::BlurOffset) != nullptr, c.written)
            << "enabled " << c.enabled << ", iterations " << c.iterations;
        EXPECT_TRUE(material.Keywords().empty()) << "blur has no keyword";
    }
}

TEST_F(PostprocessSettingsTest, TheBaseSettingsOnlyReportThatTheEffectHasNoBody) {
    engine::LogCapture log;
    // An effect that does not override SetPropertiesToMaterial ends up in this base version. It
    // only logs, and the keyword in the message is the base default, NO_KEYWORD.
    PostprocessSettings base;
    engine::Material material("Unlit");
    base.SetPropertiesToMaterial(&material);
    // The text is matched word for word, so rewording the message in the base class means changing
    // it here too.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Postprocess settings of keywordNO_KEYWORD are not have implemented body of "
                             "SetPropertiesToMaterial function"));
    EXPECT_TRUE(material.Keywords().empty());
}

TEST_F(PostprocessSettingsTest, ChangedSettingsReachTheMaterialOnlyAtTheNextReload) {
    engine::Material material("Unlit");
    MobilePostprocessingRendererFeature feature;
    feature.postprocessMaterial = &material;
    feature.settings.vignetteSettings.enabled = true;
    feature.settings.vignetteSettings.intensity = 0.3f;
    // Create passes the settings on once; from here the material and globals hold a snapshot.
    feature.Create();
    EXPECT_TRUE(material.IsKeywordEnabled(VignetteSettings::Keyword));

    feature.settings.vignetteSettings.intensity = 0.9f;
    feature.settings.bloomSettings.enabled = true;
    // The old 0.3 is still in place although the setting is already 0.9, and the bloom keyword has
    // not followed either.
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat(VignetteSettings::VignetteIntensity), 0.3f);
    EXPECT_FALSE(material.IsKeywordEnabled(BloomSettings::Keyword));

    // The same settings object is read again, so both changes arrive together without a second
    // Create.
    feature.ReloadMaterialProperties();
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat(VignetteSettings::VignetteIntensity), 0.9f);
    EXPECT_TRUE(material.IsKeywordEnabled(BloomSettings::Keyword));
}

TEST_F(PostprocessSettingsTest, WithoutAMaterialTheSettingsStillReachTheGlobals) {
    // The material is left at its default on purpose. Keywords live on a material, but globals do
    // not, so Create must get past the missing one and still write the bloom values.
    MobilePostprocessingRendererFeature feature;
    feature.settings.bloomSettings.enabled = true;
    feature.settings.bloomSettings.intensity = 4.0f;
    feature.Create();
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat(BloomSettings::BloomIntensity), 4.0f);
}

}  // namespace
