/*
 * Renders whole frames on the GL renderer and checks chosen pixels for lighting, sky, fog, shader
 * variants, skinning, blending, shadows, text and viewports. A test fills the fixture's frame
 * description with items, renders it and reads the image back, mostly by projecting a world
 * position to the pixel where it should appear. Frame items point at meshes, materials and bone
 * matrices owned by the test, so these must live until the last render. The comparisons allow a
 * tolerance, or only ask which of two colours is closer, where the exact shade isn't fixed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "tests/engine/render/gl_test_context.h"

namespace engine {
namespace {

using testing::DumpImage;
using testing::RenderToImage;

// Shared by Draw and Pixel, which must agree: Pixel projects for a square image of this size.
constexpr int Size = 96;

// The weights add up to 1, so white has luminance 1 and the shadow test can use plain fractions of
// white.
float Luminance(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

float Distance(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class SceneRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SIZESHIFT_REQUIRE_GL();
        // The camera looks along +z, so smaller z is nearer, and the face of a box that it sees is
        // the one at its lowest z.
        frame.camera.SetPose({0.0f, 0.0f, -5.0f}, math::Identity());
        frame.camera.fieldOfView = 60.0f;
        frame.light.direction = Vector3(-1.0f, 0.0f, 0.0f);  // from +x towards -x
        frame.light.color = Color::White();
        frame.light.intensity = 1.0f;
        // Sky and ground are equal, so ambient light doesn't depend on which way a face points,
        // and brightness differences come from the directional light.
        frame.ambient.sky = frame.ambient.ground = Color(0.2f, 0.2f, 0.2f);
    }

    // Finds the pixel at which a world point appears, dropping the fraction. Use it only on images
    // from Draw and for points inside the view; nothing here checks the range. It ignores depth,
    // so the point must lie on the surface that is really visible there.
    Color Pixel(const Image& image, const Vector3& world) const {
        const Vector3 screen = frame.camera.WorldToScreenPoint(world, Vector2(Size, Size));
        return image.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    Image Draw(const std::string& name) {
        Image image = RenderToImage(frame, Size, Size);
        DumpImage(image, name);
        return image;
    }

    FrameDescription frame;
    Mesh box{meshes::Box(Vector3(2.0f))};
    Mesh quad{meshes::Quad(Vector2(4.0f))};
};

TEST_F(SceneRenderTest, RedBoxIsBrighterOnTheSideFacingTheLight) {
    Material red("Lit");
    red.SetMainColor(Color(1.0f, 0.1f, 0.1f));
    red.SetFloat("_RimStrength", 0.0f);
    frame.items.push_back({&box, &red, math::TRS({0, 0, 0}, math::Euler(0, 45, 0), Vector3(1.0f))});
    const Image image = Draw("lit_box");

    // The face turned towards +x (right on screen) is lit; the one towards -x is in shadow.
    const Color lit = Pixel(image, {0.6f, 0.0f, -0.9f});
    // Turned by 45 degrees, the box shows two faces that meet at an edge near z = -1.41. At x =
    // 0.6 or -0.6 their surface is at about z = -0.81, so the sampled points lie just in front of
    // it, one on either side of the edge.
    const Color shadow = Pixel(image, {-0.6f, 0.0f, -0.9f});
    EXPECT_GT(lit.r, shadow.r + 0.25f);
    EXPECT_GT(lit.r, lit.g * 3.0f) << "the lit face stays red";
    EXPECT_GT(shadow.r, shadow.b) << "ambient keeps the shadow side red";
}

TEST_F(SceneRenderTest, SkyGradientRunsFromHorizonToTop) {
    frame.sky.top = Color(0.1f, 0.3f, 0.9f);
    frame.sky.horizon = Color(0.9f, 0.9f, 0.8f);
    frame.sky.bottom = Color(0.4f, 0.4f, 0.4f);
    const Image image = Draw("sky");
    // With no items and a level camera, the horizon falls on the middle row. Row 0 is the bottom
    // of the image.
    const Color horizon = image.GetPixel(Size / 2, Size / 2);
    const Color top = image.GetPixel(Size / 2, Size - 1);
    const Color bottom = image.GetPixel(Size / 2, 0);
    EXPECT_LT(Distance(horizon, frame.sky.horizon), 0.1f);
    // The image is square with a 60 degree field of view, so its top row looks only about 30
    // degrees up. The gradient need not be complete there, hence the test for the nearer colour.
    EXPECT_LT(Distance(top, frame.sky.top), Distance(top, frame.sky.horizon));
    EXPECT_LT(Distance(bottom, frame.sky.bottom), Distance(bottom, frame.sky.horizon));
}

TEST_F(SceneRenderTest, FogBlendsDistantObjectsTowardTheFogColour) {
    Material red("Unlit");
    red.SetMainColor(Color(1.0f, 0.0f, 0.0f));
    frame.clear = ClearMode::SolidColor;
    frame.clearColor = Color::Black();
    // Fog runs from 10 to 30. Seen from z = -5, the front faces are 6, 18 and 46 deep: before the
    // start, between the limits and past the end. A linear ramp gives the middle box (18 - 10) /
    // 20 = 0.4 fog.
    frame.fog = FogSettings{true, Color(0.2f, 0.8f, 0.3f), 10.0f, 30.0f};
    // The sideways offsets keep the boxes from covering one another on screen.
    const Vector3 nearPosition(-2.0f, 0.0f, 2.0f);
    const Vector3 middlePosition(0.0f, 0.0f, 15.0f);
    const Vector3 farPosition(12.0f, 0.0f, 45.0f);
    frame.items.push_back({&box, &red, math::TRS(nearPosition, math::Identity(), Vector3(1.0f))});
    frame.items.push_back({&box, &red, math::TRS(middlePosition, math::Identity(), Vector3(2.0f))});
    frame.items.push_back({&box, &red, math::TRS(farPosition, math::Identity(), Vector3(4.0f))});
    const Image image = Draw("fog");

    // Samples the front face, not the centre: half of the 2-unit box times its scale, so 1, 2 and
    // 4 towards the camera.
    const Color nearColor = Pixel(image, nearPosition - Vector3(0, 0, 1));
    const Color middleColor = Pixel(image, middlePosition - Vector3(0, 0, 2));
    const Color farColor = Pixel(image, farPosition - Vector3(0, 0, 4));
    EXPECT_LT(Distance(nearColor, Color(1, 0, 0)), 0.05f) << "inside the fog start";
    EXPECT_LT(Distance(farColor, frame.fog.color), 0.05f) << "beyond the fog end";
    EXPECT_GT(middleColor.r, 0.2f);
    EXPECT_GT(middleColor.g, 0.2f) << "half way, half fogged";
}

TEST_F(SceneRenderTest, RenderTextureReadBackKeepsSizeAndOrientation) {
    Material white("Unlit");
    frame.clear = ClearMode::SolidColor;
    frame.clearColor = Color(0.0f, 0.0f, 1.0f);
    frame.camera.SetPose({0.0f, 0.0f, -10.0f}, math::Identity());
    // A box in the upper half of the view: read-back rows run from the bottom.
    frame.items.push_back({&box, &white, math::TRS({0.0f, 3.0f, 0.0f}, math::Identity(), Vector3(1.0f))});
    // Width and height differ, so swapping them would show. Pixel can't be used here because it
    // assumes the square size.
    const Image image = RenderToImage(frame, 40, 24);
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 24);
    const Vector3 screen = frame.camera.WorldToScreenPoint({0.0f, 3.0f, -1.0f}, Vector2(40, 24));
    EXPECT_GT(screen.y, 12.0f);
    EXPECT_LT(
        Distance(image.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y)), Color::White()),
        0.05f);
    // The mirrored row must show background: with 24 rows, row 18 mirrors to row 5. An upside-down
    // read-back would swap the two results.
    EXPECT_LT(Distance(image.GetPixel(static_cast<int>(screen.x), 24 - 1 - static_cast<int>(screen.y)),
                       Color(0, 0, 1)),
              0.05f);
}

TEST_F(SceneRenderTest, KeywordVariantsCompileAndSwitch) {
    ShaderSource source;
    std::string error;
    ASSERT_TRUE(ShaderLibrary::Parse(R"(
@pass
@vertex
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
uniform mat4 uModel;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
@fragment
void main() {
#if defined(MAKE_GREEN) && defined(MAKE_BLUE)
    fragColor = vec4(0.0, 1.0, 1.0, 1.0);
#elif defined(MAKE_GREEN)
    fragColor = vec4(0.0, 1.0, 0.0, 1.0);
#elif defined(MAKE_BLUE)
    fragColor = vec4(0.0, 0.0, 1.0, 1.0);
#else
    fragColor = vec4(1.0, 0.0, 0.0, 1.0);
#endif
}
)",
                                     "Test/Keywords", source, error))
        << error;
    ShaderLibrary::Register(source);
    Material material("Test/Keywords");
    frame.items.push_back({&quad, &material, Matrix4(1.0f)});

    struct Case {
        bool green;
        bool blue;
        Color expected;
    };
    // Neighbouring cases change the keywords on one material, so each render has to pick its
    // variant anew. The last case repeats the first and checks the way back to a variant that was
    // already used.
    const Case cases[] = {
        {false, false, Color(1, 0, 0)}, {true, false, Color(0, 1, 0)},  {true, true, Color(0, 1, 1)},
        {false, true, Color(0, 0, 1)},  {false, false, Color(1, 0, 0)},
    };
    for (const Case& c : cases) {
        material.SetKeyword("MAKE_GREEN", c.green);
        material.SetKeyword("MAKE_BLUE", c.blue);
        const Image image = RenderToImage(frame, 16, 16);
        EXPECT_LT(Distance(image.GetPixel(8, 8), c.expected), 0.02f)
            << "keywords '" << material.VariantKey() << "'";
    }
}

TEST_F(SceneRenderTest, TextureKeywordMultipliesByTheMainTexture) {
    Material material("Unlit");
    material.SetTexture("_MainTex", Texture::FromImage(Image(2, 2, Color(0.0f, 0.0f, 1.0f))));
    frame.items.push_back({&quad, &material, Matrix4(1.0f)});
    // The blue texture is already set but must have no effect until the keyword is enabled.
    // Afterwards white times blue gives blue. The item points at the material, so it need not be
    // submitted again.
    EXPECT_LT(Distance(RenderToImage(frame, 16, 16).GetPixel(8, 8), Color::White()), 0.02f);
    material.EnableKeyword("USE_TEXTURE");
    EXPECT_LT(Distance(RenderToImage(frame, 16, 16).GetPixel(8, 8), Color(0, 0, 1)), 0.02f);
}

TEST_F(SceneRenderTest, BonePaletteMovesTheVerticesOfItsBone) {
    MeshData data;
    // The last argument is the bone index that the appended vertices follow.
    data.Append(meshes::Box(Vector3(1.0f)), math::TRS({-1.5f, 0, 0}, math::Identity(), Vector3(1.0f)), 0);
    data.Append(meshes::Box(Vector3(1.0f)), math::TRS({1.5f, 0, 0}, math::Identity(), Vector3(1.0f)), 1);
    Mesh twoBones(data);
    Material white("Unlit");
    frame.clear = ClearMode::SolidColor;
    // Bone 0 is the identity and bone 1 lifts by 1.5. The right box then spans y from 1 to 2
    // instead of -0.5 to 0.5, which leaves y = -0.3 empty. The clear colour keeps its default,
    // which the last check expects to be black.
    const Matrix4 bones[2] = {Matrix4(1.0f), math::TRS({0.0f, 1.5f, 0.0f}, math::Identity(), Vector3(1.0f))};
    frame.items.push_back({&twoBones, &white, Matrix4(1.0f), bones, 2});
    const Image image = Draw("bones");
    EXPECT_LT(Distance(Pixel(image, {-1.5f, 0.0f, -0.5f}), Color::White()), 0.05f) << "bone 0 stays";
    EXPECT_LT(Distance(Pixel(image, {1.5f, 1.5f, -0.5f}), Color::White()), 0.05f) << "bone 1 moved up";
    EXPECT_LT(Distance(Pixel(image, {1.5f, -0.3f, -0.5f}), Color::Black()), 0.05f)
        << "bone 1 left its rest place";
}

TEST_F(SceneRenderTest, NewMaterialAtTheAddressOfAnOldOneIsBoundAfresh) {
    std::optional<Material> material;  // one storage: the second material takes the first's address
    material.emplace("Unlit");
    material->SetMainColor(Color(1, 0, 0));
    frame.items.push_back({&quad, &*material, Matrix4(1.0f)});
    EXPECT_LT(Distance(RenderToImage(frame, 16, 16).GetPixel(8, 8), Color(1, 0, 0)), 0.02f);
    material.reset();
    // The item still holds the same pointer, now to a different material. A renderer that
    // recognised materials by address alone would keep the red values and fail the check below.
    material.emplace("Unlit");
    material->SetMainColor(Color(0, 0, 1));
    EXPECT_LT(Distance(RenderToImage(frame, 16, 16).GetPixel(8, 8), Color(0, 0, 1)), 0.02f);
}

TEST_F(SceneRenderTest, TransparentItemsBlendBackToFrontWhateverTheirOrder) {
    Material red("Unlit");
    red.SetMainColor(Color(1.0f, 0.0f, 0.0f, 0.5f));
    red.SetRenderQueue(RenderQueue::Transparent);
    Material blue("Unlit");
    blue.SetMainColor(Color(0.0f, 0.0f, 1.0f, 0.5f));
    blue.SetRenderQueue(RenderQueue::Transparent);
    frame.clear = ClearMode::SolidColor;
    frame.clearColor = Color::Black();
    // Submitted near first: sorting must still draw the far (red) quad first.
    frame.items.push_back({&quad, &blue, math::TRS({0, 0, 0}, math::Identity(), Vector3(1.0f))});
    frame.items.push_back({&quad, &red, math::TRS({0, 0, 2}, math::Identity(), Vector3(1.0f))});
    // Drawn in the order submitted, the two colours would swap their weights: r = 0.5 and b =
    // 0.25.
    const Color c = RenderToImage(frame, 16, 16).GetPixel(8, 8);
    // far red over black, then near blue: r = 0.25, b = 0.5.
    EXPECT_NEAR(c.r, 0.25f, 0.03f);
    EXPECT_NEAR(c.b, 0.5f, 0.03f);
}

TEST_F(SceneRenderTest, BlobShadowDarkensTheGroundUnderItsCentreOnly) {
    Mesh ground(meshes::Plane(20.0f, 20.0f));
    Material white("Unlit");
    // Six units up and six back with a 45 degree downward tilt, so the origin, where the shadow
    // lies, falls in the middle of the image.
    frame.camera.SetPose({0.0f, 6.0f, -6.0f}, math::Euler(45, 0, 0));
    frame.items.push_back({&ground, &white, Matrix4(1.0f)});
    frame.shadows.push_back({{0.0f, 0.0f, 0.0f}, 1.0f, 0.6f});
    const Image image = Draw("blob_shadow");
    // The samples lie at distances 0, 0.9 and 2 from the centre: in the middle, just inside the
    // rim of a disc of radius 1, and well outside it. Darkening white by 0.6 leaves 0.4, below the
    // limit of 0.6.
    const float centre = Luminance(Pixel(image, {0.0f, 0.0f, 0.0f}));
    const float edge = Luminance(Pixel(image, {0.9f, 0.0f, 0.0f}));
    const float outside = Luminance(Pixel(image, {2.0f, 0.0f, 0.0f}));
    EXPECT_LT(centre, 0.6f);
    EXPECT_LT(centre, edge) << "the disc is soft, darkest in the middle";
    EXPECT_GT(outside, 0.98f);
}

TEST_F(SceneRenderTest, UnknownShaderDrawsMagentaAndIsReportedOnce) {
    // Set up before the material exists, so the message is caught whether it comes from creating
    // the material or from drawing with it.
    LogCapture capture;
    Log::SetEchoToStderr(false);
    Material broken("No/Such/Shader");
    frame.items.push_back({&quad, &broken, Matrix4(1.0f)});
    const Image first = RenderToImage(frame, 16, 16);
    // Draws the same broken material again; the count below must stay at 1.
    RenderToImage(frame, 16, 16);
    Log::SetEchoToStderr(true);
    EXPECT_LT(Distance(first.GetPixel(8, 8), Color(1, 0, 1)), 0.02f);
    EXPECT_EQ(capture.Count("No/Such/Shader"), 1);
}

TEST_F(SceneRenderTest, ShaderThatFailsToCompileDrawsAsAnErrorWithTheCompilerMessage) {
    ShaderSource source;
    std::string error;
    // Parsing succeeds although the GLSL is wrong, because the undefined name comes to light only
    // when the shader is compiled. The error is therefore expected after registration, while the
    // capture is active.
    ASSERT_TRUE(ShaderLibrary::Parse("@fragment\nvoid main() { fragColor = undefinedThing; }\n",
                                     "Test/Broken", source, error));
    ShaderLibrary::Register(source);
    LogCapture capture;
    Log::SetEchoToStderr(false);
    Material material("Test/Broken");
    frame.items.push_back({&quad, &material, Matrix4(1.0f)});
    const Image image = RenderToImage(frame, 16, 16);
    Log::SetEchoToStderr(true);
    EXPECT_LT(Distance(image.GetPixel(8, 8), Color(1, 0, 1)), 0.02f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Test/Broken"));
    // The name occurs in the shader text, not in the shader's name, so finding it shows that the
    // log carries details of the compile error.
    EXPECT_TRUE(capture.Contains("undefinedThing"));
}

TEST_F(SceneRenderTest, ParticlesAndWorldTextDrawAtTheirWorldPositions) {
    frame.clear = ClearMode::SolidColor;
    frame.clearColor = Color::Black();
    frame.billboards.push_back({{-1.5f, 0.0f, 0.0f}, Vector2(1.0f), 0.0f, Color(1, 1, 0), nullptr, false});
    frame.texts.push_back({"88", nullptr, {1.5f, 0.0f, 0.0f}, math::Identity(), true, 1.2f, Color(0, 1, 1)});
    const Image image = Draw("particles_text");
    const Color puff = Pixel(image, {-1.5f, 0.0f, 0.0f});
    EXPECT_GT(puff.r, 0.5f);
    EXPECT_GT(puff.g, 0.5f);
    int cyan = 0;
    // Counts clearly cyan pixels in the right half instead of testing fixed positions, since the
    // exact shape of the digits isn't known here.
    for (int y = 0; y < Size; ++y) {
        for (int x = Size / 2; x < Size; ++x) {
            const Color c = image.GetPixel(x, y);
            cyan += c.g > 0.5f && c.b > 0.5f && c.r < 0.2f ? 1 : 0;
        }
    }
    EXPECT_GT(cyan, 20) << "the digits show on the right";
    EXPECT_LT(Pixel(image, {0.0f, 1.8f, 0.0f}).g, 0.05f) << "nothing between and above them";
}

TEST_F(SceneRenderTest, CameraViewportLimitsDrawingToItsRectangle) {
    Material white("Unlit");
    frame.clear = ClearMode::SolidColor;
    frame.clearColor = Color(0, 0, 1);
    // The right half of a 32-pixel-wide target, columns 16 to 31. The samples at columns 4 and 28
    // lie well away from the border.
    frame.camera.viewport = Rect{0.5f, 0.0f, 0.5f, 1.0f};
    RenderTexture target(32, 16, 24);
    Renderer& renderer = testing::GlTestContext::GetRenderer();
    // Clears the whole target to red first, so the blue clear of the camera can be told apart from
    // pixels it must leave alone.
    renderer.Clear(Color(1, 0, 0), &target);
    renderer.Render(frame, &target);
    Image image;
    ASSERT_TRUE(renderer.ReadPixels(&target, image));
    EXPECT_LT(Distance(image.GetPixel(4, 8), Color(1, 0, 0)), 0.02f) << "left half untouched";
    EXPECT_LT(Distance(image.GetPixel(28, 8), Color(0, 0, 1)), 0.02f) << "right half cleared";
}

}  // namespace
}  // namespace engine
