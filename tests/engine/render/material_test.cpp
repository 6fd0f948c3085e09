/*
 * Tests shader text from parsing to generated stage source, the registry of shaders by name,
 * materials that layer their own values over a shader's defaults, and the global shader values.
 * Parsing fills a ShaderSource, registering makes it findable by name, and a material refers to
 * its shader by that name. The registry and the globals are static state shared by the tests in
 * the program, so tests register under their own names and clear the globals. Version counters are
 * only compared as greater than before, never as exact counts.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/shader_globals.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

TEST(ShaderParseTest, ReadsPropertiesPassesStatesAndCommonCode) {
    ShaderSource shader;
    std::string error;
    // The text covers both extremes: the first pass gives only a fragment stage and leaves its
    // states alone, the second sets each state and both stages. The comment before the first
    // section must be accepted, although code there is an error.
    ASSERT_TRUE(ShaderLibrary::Parse(R"(// a post-processing shader
@properties
_Intensity = 0.5
_Tint = 1 0.5 0.25 1
_BloomTex = black
_MainTex = white
@common
uniform float _Intensity;
@pass Composite
@fragment
void main() { fragColor = vec4(_Intensity); }
@pass Blur
@blend additive
@cull off
@ztest off
@zwrite off
@vertex
void main() { gl_Position = vec4(0.0); }
@fragment
void main() { fragColor = vec4(1.0); }
)",
                                     "Test/Parse", shader, error))
        << error;
    ASSERT_EQ(shader.passes.size(), 2u);
    EXPECT_EQ(shader.passes[0].name, "Composite");
    // A pass without state directives equals a default-constructed PassState.
    EXPECT_EQ(shader.passes[0].state, PassState{});
    EXPECT_TRUE(shader.passes[0].vertex.empty()) << "a full-screen pass";
    EXPECT_EQ(shader.passes[1].state, (PassState{BlendMode::Additive, CullMode::Off, false, false}));
    EXPECT_NE(shader.common.find("uniform float _Intensity;"), std::string::npos);
    ASSERT_EQ(shader.properties.size(), 4u);
    // The form of the value decides the type: one number makes a float, four make a vector, and
    // the words black and white name a texture.
    EXPECT_EQ(shader.FindProperty("_Intensity")->type, PropertyType::Float);
    EXPECT_EQ(shader.FindProperty("_Tint")->value, Vector4(1, 0.5f, 0.25f, 1));
    EXPECT_TRUE(shader.FindProperty("_BloomTex")->blackTexture);
    EXPECT_FALSE(shader.FindProperty("_MainTex")->blackTexture);

    const std::string fragment =
        ShaderLibrary::StageSource(shader, shader.passes[0], true, {"USE_BLOOM", "USE_GRAIN"});
    // rfind with position 0 can match only at the very start, so this is a prefix test. GLSL ES
    // requires the version directive before anything else, so the keyword defines have to follow
    // it.
    EXPECT_EQ(fragment.rfind("#version 300 es\n", 0), 0u) << "the version line comes first";
    EXPECT_NE(fragment.find("#define USE_BLOOM 1"), std::string::npos);
    EXPECT_NE(fragment.find("#define USE_GRAIN 1"), std::string::npos);
    // The third argument selects the stage, true for fragment and false for vertex. This pass has
    // no vertex code, so the built-in vertex stage is returned.
    EXPECT_NE(ShaderLibrary::StageSource(shader, shader.passes[0], false, {}).find("gl_VertexID"),
              std::string::npos)
        << "the default vertex stage draws a full-screen triangle";
}

TEST(ShaderParseTest, BadTextIsRefusedWithItsLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"void main() {}\n", "line 1: code outside a section"},
        {"@fragment\nvoid main() {}\n@shading\n", "line 3: unknown section @shading"},
        {"@blend alpha\n@fragment\nx\n", "line 1: @blend must follow @pass"},
        {"@pass\n@blend sometimes\n@fragment\nx\n", "line 2: unknown value 'sometimes' for @blend"},
        {"@properties\n_Color = red\n@fragment\nx\n", "line 2: the value of '_Color' must be 1 or 4 numbers"},
        {"@properties\n_Offset = 1 2\n@fragment\nx\n",
         "line 2: the value of '_Offset' must be 1 or 4 numbers"},
        {"@properties\njust words\n", "line 2: expected 'name = value'"},
        {"@common\nfloat x;\n", "has no pass"},
        {"@pass\n@vertex\nvoid main() {}\n", "pass 0 has no @fragment code"},
    };
    for (const Case& c : cases) {
        ShaderSource shader;
        std::string error;
        EXPECT_FALSE(ShaderLibrary::Parse(c.text, "Test/Bad", shader, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
        EXPECT_NE(error.find("Test/Bad"), std::string::npos) << "names the shader";
    }
}

TEST(ShaderParseTest, RegisteringAgainReplacesInPlaceAndBumpsTheVersion) {
    ShaderSource first;
    std::string error;
    // Code without a @pass line still yields one pass, which is what the copy of passes[0] below
    // depends on.
    ASSERT_TRUE(ShaderLibrary::Parse("@fragment\nvoid main() { fragColor = vec4(1.0); }\n", "Test/Replace",
                                     first, error));
    ShaderLibrary::Register(first);
    const ShaderSource* registered = ShaderLibrary::Find("Test/Replace");
    ASSERT_NE(registered, nullptr);
    // Copied out now because registered points at the live entry, whose version changes with the
    // next Register.
    const uint32_t version = registered->version;
    ShaderSource second = first;
    second.passes.push_back(second.passes[0]);
    ShaderLibrary::Register(second);
    // The address must stay the same, so a pointer obtained from Find keeps working and sees the
    // new passes after a shader is replaced.
    EXPECT_EQ(ShaderLibrary::Find("Test/Replace"), registered);
    EXPECT_EQ(registered->passes.size(), 2u);
    EXPECT_GT(registered->version, version);
    EXPECT_EQ(ShaderLibrary::Find("Test/Unknown"), nullptr);
    // Found without this test registering it.
    EXPECT_NE(ShaderLibrary::Find("Lit"), nullptr);
}

TEST(MaterialTest, ValuesComeFromTheMaterialThenTheShaderDefaults) {
    Material material("Lit");
    EXPECT_EQ(material.GetMainColor(), Color::White()) << "Lit's default colour";
    EXPECT_FLOAT_EQ(material.GetFloat("_Wrap"), 0.5f);
    EXPECT_TRUE(material.HasProperty("_Wrap"));
    EXPECT_FALSE(material.HasProperty("_Nothing"));
    // A name that neither the material nor the shader knows is not an error: colours read as white
    // and floats as 0.
    EXPECT_EQ(material.GetColor("_Nothing"), Color::White());
    EXPECT_FLOAT_EQ(material.GetFloat("_Nothing"), 0.0f);
    material.SetFloat("_Wrap", 0.2f);
    material.SetColor("_Color", Color(1, 0, 0, 1));
    material.SetVector("_Offset", Vector4(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(material.GetFloat("_Wrap"), 0.2f);
    EXPECT_EQ(material.GetMainColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(material.GetVector("_Offset"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(material.PassCount(), 1);
    // A material may name a shader that does not exist; it then has no passes to draw.
    EXPECT_EQ(Material("No/Such").PassCount(), 0);
}

TEST(MaterialTest, CopiesAreIndependentInstances) {
    Material shared("Lit");
    shared.SetName("Giant");
    shared.SetMainColor(Color(0, 1, 0));
    shared.EnableKeyword("USE_TEXTURE");
    shared.SetRenderQueue(RenderQueue::Transparent);
    // The copy takes over name, keywords and queue; the edits after it must not reach back into
    // the original.
    Material instance(shared);
    instance.SetMainColor(Color(0, 0, 1));
    instance.DisableKeyword("USE_TEXTURE");
    EXPECT_EQ(shared.GetMainColor(), Color(0, 1, 0));
    EXPECT_TRUE(shared.IsKeywordEnabled("USE_TEXTURE"));
    EXPECT_EQ(instance.Name(), "Giant");
    EXPECT_EQ(instance.Queue(), RenderQueue::Transparent);
    EXPECT_FALSE(instance.IsKeywordEnabled("USE_TEXTURE"));
}

TEST(MaterialTest, KeywordsStaySortedUniqueAndNameTheVariant) {
    Material material("Test/Any");
    const uint32_t before = material.Version();
    material.EnableKeyword("USE_VIGNETTE");
    material.EnableKeyword("USE_BLOOM");
    // Repeating a keyword adds no second entry, and the empty keyword is ignored. Sorting makes
    // the variant key independent of the order of enabling, so equal sets share one key.
    material.EnableKeyword("USE_VIGNETTE");
    material.EnableKeyword("");
    EXPECT_EQ(material.Keywords(), (std::vector<std::string>{"USE_BLOOM", "USE_VIGNETTE"}));
    EXPECT_EQ(material.VariantKey(), "USE_BLOOM USE_VIGNETTE");
    material.DisableKeyword("USE_BLOOM");
    // Disabling a keyword that was never enabled changes nothing in the key.
    material.DisableKeyword("USE_GRAIN");
    EXPECT_EQ(material.VariantKey(), "USE_VIGNETTE");
    EXPECT_GT(material.Version(), before);
}

TEST(MaterialTest, LerpBlendsColoursAndFloatsPresentOnBothSides) {
    Material current("Lit");
    current.SetColor("_Color", Color(1, 0, 0, 1));
    current.SetFloat("_Glow", 0.0f);
    current.SetFloat("_OnlyHere", 7.0f);
    Material target("Lit");
    target.SetColor("_Color", Color(0, 0, 1, 1));
    target.SetFloat("_Glow", 1.0f);
    target.SetFloat("_OnlyThere", 3.0f);
    target.SetTexture("_MainTex", Texture::White());

    // Blending from itself, as a per-step tint blend does.
    current.Lerp(current, target, 0.25f);
    // A quarter of the way from red to blue: red is 1 + (0 - 1) * 0.25 = 0.75 and blue is 0.25.
    // Source and destination are the same object here, so Lerp must not read a value it has
    // already overwritten.
    EXPECT_EQ(current.GetMainColor(), Color(0.75f, 0, 0.25f, 1));
    EXPECT_FLOAT_EQ(current.GetFloat("_Glow"), 0.25f);
    EXPECT_FLOAT_EQ(current.GetFloat("_OnlyHere"), 7.0f);
    EXPECT_FALSE(current.FindProperty("_OnlyThere") != nullptr) << "nothing to blend from";
    EXPECT_EQ(current.GetTexture("_MainTex"), nullptr) << "textures are not blended";
    // Starts from the already blended colour, yet a factor of 1 lands exactly on the target.
    current.Lerp(current, target, 1.0f);
    EXPECT_EQ(current.GetMainColor(), Color(0, 0, 1, 1));
}

TEST(ShaderGlobalsTest, StoresValuesByNameAndCountsChanges) {
    // The globals outlive a single test, so values set elsewhere are removed first.
    ShaderGlobals::Clear();
    const uint32_t version = ShaderGlobals::Version();
    ShaderGlobals::SetFloat("_BlurOffset", 1.5f);
    ShaderGlobals::SetColor("_VignetteColor", Color(0.1f, 0.2f, 0.3f, 1.0f));
    ShaderGlobals::SetVector("_Anything", Vector4(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_BlurOffset"), 1.5f);
    // A colour is readable as a vector with the same four components.
    EXPECT_EQ(ShaderGlobals::GetVector("_VignetteColor"), Vector4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(ShaderGlobals::Find("_Anything")->type, PropertyType::Vector);
    EXPECT_EQ(ShaderGlobals::Find("_Missing"), nullptr);
    EXPECT_GT(ShaderGlobals::Version(), version);
    ShaderGlobals::Clear();
    EXPECT_EQ(ShaderGlobals::Find("_BlurOffset"), nullptr);
}

}  // namespace
}  // namespace engine
