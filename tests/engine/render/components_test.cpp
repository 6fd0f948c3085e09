/*
 * Checks the scene side of rendering: cameras, materials, figures, shadows, overlays and content
 * files, mostly without a GPU. Tests build game objects in a headless scene, then ask a component
 * directly or let FrameCollector turn the scene into a FrameDescription and compare its lists with
 * what was placed. The active renderer is shared state: the base fixture installs a null renderer
 * that counts what it is given, and the last fixture swaps in the GLES one. Content tests also
 * point the asset database at a folder of their own and empty the caches before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/components/blob_shadow.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/frame_collector.h"
#include "engine/render/components/light.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/post_process_volume.h"
#include "engine/render/components/render_resources.h"
#include "engine/render/components/render_settings.h"
#include "engine/render/render_module.h"
#include "engine/render/components/text_mesh.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/assets.h"
#include "engine/scene/transform.h"
#include "tests/engine/render/gl_test_context.h"
#include "tests/support/headless_scene.h"

namespace engine {
namespace {

// Gives each test a scene and a null renderer that needs no GPU.
class RenderComponentsTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        RegisterRenderTypes();
        Renderer::SetActive(&null);
    }
    void TearDown() override {
        // The active renderer points to a member of this fixture, so it is cleared before the
        // fixture is destroyed and the pointer dangles.
        Renderer::SetActive(nullptr);
        // A contributor may hold references to a test's local variables. Removing it here also
        // covers a test that left early through a failed assertion, and it runs for tests that
        // added none.
        FrameCollector::RemoveContributor("test");
        HeadlessScene::TearDown();
    }

    // The tag decides whether Camera::Main may choose this camera; the object's name plays no part
    // in it.
    Camera& MakeCamera(const std::string& name, const std::string& tag) {
        GameObject& object = Create(name);
        object.SetTag(tag);
        return *object.AddComponent<Camera>();
    }

    NullRenderer null;
};

TEST_F(RenderComponentsTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& other = MakeCamera("Preview", "Untagged");
    Camera& main = MakeCamera("Main Camera", "MainCamera");
    EXPECT_EQ(Camera::Main(), &main);
    // Tag, enabled component and active object must all hold. Each of the last two is switched off
    // alone, and the untagged camera must not step in.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main.SetEnabled(true);
    main.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    main.GetGameObject().SetActive(true);
    // The untagged camera was created first, so main can only lead the list because its depth of
    // -1 is below 5.
    other.SetDepth(5.0f);
    main.SetDepth(-1.0f);
    const std::vector<Camera*> ordered = Camera::AllCameras();
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered[0], &main) << "ascending depth";
}

TEST_F(RenderComponentsTest, CameraConvertsOverTheScreenOrItsTargetTexture) {
    Camera& camera = MakeCamera("Main Camera", "MainCamera");
    camera.GetTransform().SetPositionAndRotation({1, 5, -10}, math::Euler(20, 10, 0));
    Screen::SetSize(1080, 1920);
    const Vector3 world(2.0f, 1.0f, 8.0f);
    // The screen point has to carry the depth in z as well, or the way back could not tell where
    // along the view ray the point lay.
    const Vector3 screen = camera.WorldToScreenPoint(world);
    const Vector3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
    const Vector3 viewport = camera.WorldToViewportPoint(world);
    // Viewport coordinates are fractions of the screen: 0.5 across a width of 1080 is pixel 540.
    EXPECT_NEAR(viewport.x * 1080.0f, screen.x, 1e-2f);
    EXPECT_NEAR(viewport.y * 1920.0f, screen.y, 1e-2f);
    EXPECT_NEAR(camera.Aspect(), 1080.0f / 1920.0f, 1e-6f);

    // From here on the camera measures by the texture, not by the screen: 300 / 200 gives the
    // aspect of 1.5, and viewport y is the pixel row divided by 200.
    camera.SetTargetTexture(std::make_shared<RenderTexture>(300, 200, 24));
    EXPECT_EQ(camera.PixelWidth(), 300);
    EXPECT_NEAR(camera.Aspect(), 1.5f, 1e-6f);
    EXPECT_NEAR(camera.WorldToViewportPoint(world).y, camera.WorldToScreenPoint(world).y / 200.0f, 1e-5f);
    const Ray ray = camera.ScreenPointToRay(Vector2(camera.WorldToScreenPoint(world)));
    // The cross product of the offset and the ray's direction vanishes exactly when the point lies
    // on the ray's line, so no distance along the ray is needed.
    EXPECT_NEAR(glm::length(glm::cross(world - ray.origin, ray.direction)), 0.0f, 1e-2f)
        << "the ray hits the point";
}

TEST_F(RenderComponentsTest, MaterialInstanceIsMadeOnFirstUseAndLeavesTheSharedOneAlone) {
    Material shared("Lit");
    shared.SetName("Giant Tint");
    shared.SetMainColor(Color(0, 1, 0));
    MeshRenderer& renderer = *Create("Box").AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(&shared);
    // Neither this question nor DrawMaterial may create the instance. Only asking for Material()
    // does, so objects that are merely drawn go on sharing.
    EXPECT_FALSE(renderer.HasMaterialInstance());
    EXPECT_EQ(&renderer.DrawMaterial(), &shared);

    Material* instance = renderer.Material();
    ASSERT_NE(instance, &shared);
    EXPECT_EQ(renderer.Material(), instance) << "made once";
    EXPECT_EQ(instance->Name(), "Giant Tint (Instance)");
    // The instance is a copy, so painting it red must leave the shared material green while this
    // renderer draws the red one.
    instance->SetMainColor(Color(1, 0, 0));
    EXPECT_EQ(shared.GetMainColor(), Color(0, 1, 0));
    EXPECT_EQ(&renderer.DrawMaterial(), instance);
    EXPECT_EQ(renderer.SharedMaterial(), &shared);

    Material other("Unlit");
    renderer.SetMaterial(&other);
    EXPECT_FALSE(renderer.HasMaterialInstance()) << "a new material replaces the instance";
    EXPECT_EQ(&renderer.DrawMaterial(), &other);
    // Even without a material of its own a renderer has something to draw with, and an instance
    // can be made from that default.
    MeshRenderer& plain = *Create("Plain").AddComponent<MeshRenderer>();
    EXPECT_EQ(plain.DrawMaterial().ShaderName(), "Lit") << "no material draws plain white";
    EXPECT_EQ(plain.Material()->Name(), "Default (Instance)");
}

TEST_F(RenderComponentsTest, FrameCollectsTheActiveSceneOnly) {
    Camera& camera = MakeCamera("Main Camera", "MainCamera");
    GameObject& sun = Create("Sun");
    // Pitching by 90 degrees turns the forward axis straight down, which gives the light direction
    // y = -1 checked below.
    sun.GetTransform().SetRotation(math::Euler(90, 0, 0));
    sun.AddComponent<Light>()->SetIntensity(0.5f);
    RenderSettings& settings = *Create("Settings").AddComponent<RenderSettings>();
    settings.SetFog(FogSettings{true, Color(1, 0, 0), 5.0f, 50.0f});

    MeshRenderer& shown = *Create("Shown").AddComponent<MeshRenderer>();
    MeshRenderer& disabled = *Create("Disabled").AddComponent<MeshRenderer>();
    disabled.SetEnabled(false);
    // The child's own renderer stays enabled. It must drop out only because its parent is
    // inactive.
    GameObject& hiddenParent = Create("Hidden");
    Create("Child", &hiddenParent.GetTransform()).AddComponent<MeshRenderer>();
    hiddenParent.SetActive(false);
    GameObject& giant = Create("Giant");
    giant.AddComponent<SkinnedMeshRenderer>()->SetFigure(HumanoidFigure::Giant);
    giant.AddComponent<BlobShadow>();
    Create("Counter").AddComponent<TextMesh>()->SetText("x5");
    // A text that was never set must add nothing to the frame, so only "x5" is counted.
    Create("Empty text").AddComponent<TextMesh>();
    int contributed = 0;
    // Contributors add items that belong to no component and run once per collection. The lambda
    // refers to local variables, and its name is the one the teardown removes.
    FrameCollector::AddContributor("test", [&](const Camera& c, FrameDescription& frame) {
        EXPECT_EQ(&c, &camera);
        ++contributed;
        frame.billboards.push_back(BillboardItem{});
    });

    GameObject& preview = Create("Preview stage");
    // The preview object is active and enabled like the shown one, so only the camera's mask can
    // keep it out.
    preview.SetLayer(5);
    preview.AddComponent<MeshRenderer>();

    FrameDescription frame;
    // Clears bit 5 and leaves the others set, so the camera sees each layer but the preview's.
    camera.SetCullingMask(~(1 << 5));
    FrameCollector::Collect(camera, frame);
    // Shown and the giant remain. The disabled renderer, the hidden child and the preview stage
    // are left out.
    ASSERT_EQ(frame.items.size(), 2u) << "not the preview stage's layer";
    EXPECT_EQ(frame.items[0].material, &shown.DrawMaterial());
    // A skinned item brings a matrix for each bone of the figure.
    EXPECT_EQ(frame.items[1].boneCount, static_cast<int>(meshes::HumanoidBone::Count));
    EXPECT_EQ(frame.shadows.size(), 1u);
    ASSERT_EQ(frame.texts.size(), 1u);
    EXPECT_EQ(frame.texts[0].text, "x5");
    EXPECT_EQ(frame.billboards.size(), 1u);
    EXPECT_EQ(contributed, 1);
    EXPECT_FLOAT_EQ(frame.light.intensity, 0.5f);
    EXPECT_NEAR(frame.light.direction.y, -1.0f, 1e-5f) << "the light shines along its forward axis";
    EXPECT_TRUE(frame.fog.enabled);
    EXPECT_EQ(frame.camera.tag, "MainCamera");
    // Now only bit 5 is set. The same frame is passed in again, so the collection must also clear
    // what the last one left, such as the giant's shadow.
    camera.SetCullingMask(1 << 5);
    FrameCollector::Collect(camera, frame);
    EXPECT_EQ(frame.items.size(), 1u) << "only the preview stage";
    EXPECT_TRUE(frame.shadows.empty());
    // Restored so that the rendered frame below sees the same two items as the first collection.
    camera.SetCullingMask(~(1 << 5));

    // Rendering every camera runs the same collection through the active renderer.
    Frames(1);
    EXPECT_EQ(null.LastFrame().opaqueItems, 2);
    EXPECT_EQ(null.LastFrame().texts, 1);

    // A renderer that records nothing (a headless run) is handed the camera without its contents.
    null.SetRecording(false);
    // The collections above have raised the count already, so it starts again from zero.
    contributed = 0;
    FrameCollector::Collect(camera, frame);
    EXPECT_TRUE(frame.items.empty());
    EXPECT_TRUE(frame.texts.empty());
    EXPECT_EQ(contributed, 0);
    EXPECT_EQ(frame.camera.tag, "MainCamera");
    null.SetRecording(true);
}

TEST_F(RenderComponentsTest, SkinnedPaletteFollowsTheBonePose) {
    SkinnedMeshRenderer& renderer = *Create("Man").AddComponent<SkinnedMeshRenderer>();
    // In the rest pose each matrix is the identity, since the palette holds the change from rest
    // and not the bones' places.
    const auto rest = renderer.BonePalette();
    for (const Matrix4& m : rest) {
        EXPECT_EQ(m, Matrix4(1.0f));
    }
    const int head = renderer.GetSkeleton().Find("Head");
    ASSERT_GE(head, 0);
    renderer.SetBoneRotation(head, math::Euler(0, 90, 0));
    renderer.SetRootOffset({0.0f, 0.5f, 0.0f});
    const auto posed = renderer.BonePalette();
    const Matrix4 posedHead = posed[static_cast<size_t>(head)];
    EXPECT_NE(posedHead, Matrix4(1.0f));
    // The root offset reaches bone 0 as a pure shift of 0.5 upwards. The head's turn must not
    // travel up to it.
    EXPECT_EQ(posed[0], math::TRS({0, 0.5f, 0}, math::Identity(), Vector3(1.0f))) << "the pelvis only moves";
    renderer.ResetPose();
    EXPECT_EQ(renderer.BonePalette()[static_cast<size_t>(head)], Matrix4(1.0f));
    // The pose runs from bone 0 to the head and turns only its last entry, which repeats the
    // rotation set by hand above.
    std::vector<Quaternion> pose(static_cast<size_t>(head) + 1, math::Identity());
    pose.back() = math::Euler(0, 90, 0);
    renderer.SetPose(pose, Vector3(0.0f, 0.5f, 0.0f));
    // Compared without a tolerance, so both ways of posing have to go through the same
    // calculation.
    EXPECT_EQ(renderer.BonePalette()[static_cast<size_t>(head)], posedHead)
        << "a whole pose gives the same matrices as bone by bone";
    // Equal figures share one mesh.
    SkinnedMeshRenderer& twin = *Create("Twin").AddComponent<SkinnedMeshRenderer>();
    // The same pointer, not merely equal geometry: the two renderers hold one mesh between them.
    EXPECT_EQ(twin.GetMesh(), renderer.GetMesh());
}

TEST_F(RenderComponentsTest, BlobShadowStaysOnTheGroundAndFadesWithHeight) {
    GameObject& object = Create("Jumper");
    BlobShadow& shadow = *object.AddComponent<BlobShadow>();
    shadow.SetRadius(0.5f);
    shadow.SetOpacity(0.4f);
    // The scale of 2 turns the radius of 0.5 into the 1.0 expected below.
    object.GetTransform().SetLocalScale(Vector3(2.0f));
    struct Case {
        float height;
        float opacity;
    };
    // The expected values follow 0.4 * (1 - height / 4): at 2 the opacity is 0.2, at 4 it is 0,
    // and at 9 it stays 0 and does not turn negative.
    for (const Case& c : {Case{0.0f, 0.4f}, Case{2.0f, 0.2f}, Case{4.0f, 0.0f}, Case{9.0f, 0.0f}}) {
        object.GetTransform().SetPosition({3.0f, c.height, 7.0f});
        FrameDescription frame;
        shadow.AppendTo(frame);
        // A shadow that has faded out completely is not added at all, so there is no item to
        // inspect.
        if (c.opacity == 0.0f) {
            EXPECT_TRUE(frame.shadows.empty()) << "height " << c.height;
            continue;
        }
        ASSERT_EQ(frame.shadows.size(), 1u);
        // The shadow follows the object in x and z but keeps y at 0 whatever the jump's height.
        EXPECT_EQ(frame.shadows[0].position, Vector3(3.0f, 0.0f, 7.0f));
        EXPECT_FLOAT_EQ(frame.shadows[0].radius, 1.0f) << "scaled with the object";
        EXPECT_NEAR(frame.shadows[0].opacity, c.opacity, 1e-5f) << "height " << c.height;
    }
}

TEST_F(RenderComponentsTest, StrongestVolumeLaysItsColourOverTheFrameByItsWeight) {
    Camera& camera = MakeCamera("Main Camera", "MainCamera");
    PostProcessVolume& blink = *Create("Blink").AddComponent<PostProcessVolume>();
    blink.SetColor(Color(1, 1, 1, 1));
    PostProcessVolume& tint = *Create("Tint").AddComponent<PostProcessVolume>();
    tint.SetColor(Color(1, 0, 0, 0.3f));
    FrameDescription frame;
    struct Case {
        float weight;
        Color expected;
    };
    // Strength is the colour's alpha times the weight. At 0.5 the blink has 0.5 and beats the
    // tint's 0.3, at 0.1 it has 0.1 and loses, and -2 counts as 0. Only the stronger volume shows;
    // the two are not mixed.
    for (const Case& c : {Case{1.0f, Color(1, 1, 1, 1)}, Case{0.5f, Color(1, 1, 1, 0.5f)},
                          Case{0.1f, Color(1, 0, 0, 0.3f)}, Case{-2.0f, Color(1, 0, 0, 0.3f)}}) {
        blink.SetWeight(c.weight);
        FrameCollector::Collect(camera, frame);
        EXPECT_EQ(frame.overlay, c.expected) << "weight " << c.weight;
    }
    EXPECT_FLOAT_EQ(blink.Weight(), 0.0f) << "weights stay within 0 and 1";
    // What remains is the blink at weight 0, which must leave the frame without any overlay.
    tint.SetEnabled(false);
    FrameCollector::Collect(camera, frame);
    EXPECT_EQ(frame.overlay.a, 0.0f);
}

TEST_F(RenderComponentsTest, EqualShapesShareOneMesh) {
    MeshRenderer& a = *Create("A").AddComponent<MeshRenderer>();
    MeshRenderer& b = *Create("B").AddComponent<MeshRenderer>();
    EXPECT_EQ(a.GetMesh(), b.GetMesh());
    PrimitiveParameters sphere;
    sphere.shape = PrimitiveShape::Sphere;
    // The new shape gives b another mesh and leaves a's alone, which matters because the two
    // shared one until now.
    b.SetShape(sphere);
    EXPECT_NE(a.GetMesh(), b.GetMesh());
    // The sphere's surface is built from flat pieces, so its width is compared with a small
    // tolerance.
    EXPECT_NEAR(b.GetMesh()->GetBounds().Size().x, 1.0f, 1e-3f);
}

// Content files written for one test into their own content folder.
class RenderContentTest : public RenderComponentsTest {
protected:
    void SetUp() override {
        RenderComponentsTest::SetUp();
        // Must be read before SetContentRoot replaces it, since the teardown puts this value back.
        previousRoot = AssetDatabase::ContentRoot();
        root =
            std::filesystem::temp_directory_path() /
            ("sizeshift_render_content_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left its folder behind, and old files would mix with
        // the new ones.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "materials");
        std::filesystem::create_directories(root / "shaders");
        std::filesystem::create_directories(root / "textures");
        AssetDatabase::SetContentRoot(root.string());
        // Assets and resources loaded by earlier tests are dropped, so this test reads its own
        // files.
        AssetDatabase::UnloadAllForTesting();
        RenderResources::Clear();
    }
    // Undoes the setup before the base teardown runs: the caches are emptied, the former root
    // returns, and only then is the folder deleted.
    void TearDown() override {
        AssetDatabase::UnloadAllForTesting();
        RenderResources::Clear();
        AssetDatabase::SetContentRoot(previousRoot);
        std::filesystem::remove_all(root);
        RenderComponentsTest::TearDown();
    }
    // The path is relative to the test's root, and its folder must be one of those made in SetUp,
    // as the stream creates none. The temporary stream closes at the end of the statement, so the
    // file is complete when it is loaded.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    std::filesystem::path root;
    std::string previousRoot;
};

TEST_F(RenderContentTest, MaterialFilesSetShaderQueueKeywordsAndProperties) {
    std::string error;
    // The picture must exist before the material is loaded, because the material's _MainTex names
    // it.
    ASSERT_TRUE(SavePng(Image(2, 2, Color(0, 0, 1)), (root / "textures/blue.png").string(), error)) << error;
    Write("materials/Glass.asset.json", R"({ "$class": "Material", "shader": "Lit", "queue": "Transparent",
        "keywords": ["USE_TEXTURE"], "color": "#FF000080", "colors": { "_EmissionColor": [0.1, 0.2, 0.3, 1] },
        "floats": { "_RimStrength": 0.75 }, "vectors": { "_Offset": [1, 2, 3, 4] },
        "textures": { "_MainTex": "textures/blue.png" } })");
    Material& material = *AssetDatabase::Load<Material>("materials/Glass.asset.json");
    // The file sets no name, so it comes from the file name without its folder and endings.
    EXPECT_EQ(material.Name(), "Glass");
    EXPECT_EQ(material.ShaderName(), "Lit");
    EXPECT_EQ(material.Queue(), RenderQueue::Transparent);
    EXPECT_TRUE(material.IsKeywordEnabled("USE_TEXTURE"));
    // The last two digits of the hex colour are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(material.GetMainColor().a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(material.GetColor("_EmissionColor"), Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_FLOAT_EQ(material.GetFloat("_RimStrength"), 0.75f);
    EXPECT_EQ(material.GetVector("_Offset"), Vector4(1, 2, 3, 4));
    ASSERT_NE(material.GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(material.GetTexture("_MainTex")->Width(), 2);
}

TEST_F(RenderContentTest, BadMaterialFilesNameTheFileAndTheField) {
    // The field is the path inside the JSON, with dots for nesting, so a bad value under "floats"
    // is reported as "floats._Wrap". The problem is only a part of the message.
    struct Case {
        const char* text;
        const char* field;
        const char* problem;
    };
    const Case cases[] = {
        {R"({ "$class": "Material", "shader": "No Such Shader" })", "shader",
         "no shader is named 'No Such Shader'"},
        {R"({ "$class": "Material", "queue": "Sometimes" })", "queue", "unknown value 'Sometimes'"},
        {R"({ "$class": "Material", "floats": { "_Wrap": "high" } })", "floats._Wrap", "expected a number"},
        {R"({ "$class": "Material", "textures": { "_MainTex": "textures/missing.png" } })",
         "textures._MainTex", "cannot read the texture 'textures/missing.png'"},
        {R"({ "$class": "Material", "colour": "#FFFFFF" })", "colour", "Material has no field 'colour'"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Each case gets a file name of its own, Bad0, Bad1 and so on, so no result of an earlier
        // load can stand in for it.
        const std::string path = "materials/Bad" + std::to_string(index++) + ".asset.json";
        Write(path, c.text);
        try {
            (void)AssetDatabase::Load<Material>(path);
            // Reached only when Load did not throw, so a file accepted by mistake fails the test.
            ADD_FAILURE() << "loaded " << c.text;
        } catch (const ContentError& error) {
            // The error names the path as it was passed to Load, not the full path on disk.
            EXPECT_EQ(error.File(), path);
            EXPECT_EQ(error.Field(), c.field) << error.what();
            EXPECT_NE(error.Problem().find(c.problem), std::string::npos) << error.what();
        }
    }
}

TEST_F(RenderContentTest, ContentShaderLoadsWithItsFirstMaterial) {
    // The shader declares a default for _Tint. The material below sets no colour, so the red it
    // reports must have come through from the shader file.
    Write("shaders/Test Tint.shader",
          "@properties\n_Tint = 1 0 0 1\n@fragment\nuniform vec4 _Tint;\n"
          "void main() { fragColor = _Tint; }\n");
    Write("materials/Tinted.asset.json", R"({ "$class": "Material", "shader": "Test Tint" })");
    Material& material = *AssetDatabase::Load<Material>("materials/Tinted.asset.json");
    ASSERT_NE(material.Shader(), nullptr);
    EXPECT_EQ(material.PassCount(), 1);
    EXPECT_EQ(material.GetColor("_Tint"), Color(1, 0, 0, 1));
    // This file has none of the sections the working shader has. The fault lies in the shader, but
    // it is reported for the material's "shader" field, with the shader's line inside the message.
    Write("shaders/Broken.shader", "void main() {}\n");
    Write("materials/Broken.asset.json", R"({ "$class": "Material", "shader": "Broken" })");
    try {
        (void)AssetDatabase::Load<Material>("materials/Broken.asset.json");
        ADD_FAILURE() << "a broken shader file loaded";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.Field(), "shader");
        EXPECT_NE(error.Problem().find("line 1"), std::string::npos) << error.what();
    }
}

TEST_F(RenderComponentsTest, DemoSceneCollectsItsObjectsWithoutAGpu) {
    SceneManager::LoadNow("scenes/demo.scene.json");
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    // Taken before any frame has run, so the distance below covers the full 60 frames.
    const Vector3 start = camera->GetTransform().Position();
    Frames(60);
    EXPECT_GT(camera->GetTransform().Position().z, start.z + 2.0f) << "the camera moves";
    // Lower bounds leave room to add objects to the scene, while the transparent items and texts
    // are counted exactly.
    EXPECT_GT(null.LastFrame().opaqueItems, 25);
    EXPECT_EQ(null.LastFrame().transparentItems, 1);
    EXPECT_GE(null.LastFrame().shadows, 13);
    EXPECT_EQ(null.LastFrame().texts, 2);
}

// The demonstration scene through the GLES renderer.
class DemoSceneRenderTest : public RenderComponentsTest {
protected:
    void SetUp() override {
        RenderComponentsTest::SetUp();
        // Without a context the test is skipped, not failed. The skip leaves SetUp before the GLES
        // renderer is installed, and the teardown still runs.
        if (!testing::GlTestContext::Available()) {
            GTEST_SKIP() << "No OpenGL ES 3 context: " << testing::GlTestContext::Reason();
        }
        // Takes the place of the null renderer; the base teardown clears whichever one is active.
        Renderer::SetActive(&testing::GlTestContext::GetRenderer());
    }
};

TEST_F(DemoSceneRenderTest, ShowsSkyLitColouredObjectsCharactersAndText) {
    SceneManager::LoadNow("scenes/demo.scene.json");
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto target = std::make_shared<RenderTexture>(270, 480, 24);
    // Keeps the picture at 270 by 480 whatever the screen size, so the pixel positions below are
    // fixed. The camera's screen coordinates now refer to this picture as well.
    camera->SetTargetTexture(target);
    Frames(1);
    Image first;
    ASSERT_TRUE(testing::GlTestContext::GetRenderer().ReadPixels(target.get(), first));
    testing::DumpImage(first, "demo_scene");

    // Row 475 of 480 is near the top, so rows count from the bottom up.
    const Color sky = first.GetPixel(135, 475);
    EXPECT_GT(sky.b, sky.r + 0.2f) << "a blue sky at the top";
    // The giant's red shirt, the crowd's yellow shirts, the counter's white digits.
    int red = 0;
    int yellow = 0;
    for (int y = 0; y < first.height; ++y) {
        for (int x = 0; x < first.width; ++x) {
            const Color c = first.GetPixel(x, y);
            // Adds 1 for a pixel in range and 0 otherwise. The sums need to be only above 100 of
            // the 129600 pixels, which allows for differences between drivers.
            red += c.r > 0.6f && c.g < 0.35f && c.b < 0.35f ? 1 : 0;
            yellow += c.r > 0.7f && c.g > 0.6f && c.b < 0.3f ? 1 : 0;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(yellow, 100);
    GameObject* counter = GetScene().Find("Counter");
    ASSERT_NE(counter, nullptr);
    // Projected before further frames run, while the camera still stands where the picture was
    // taken.
    const Vector3 at = camera->WorldToScreenPoint(counter->GetTransform().Position());
    int white = 0;
    // Searches 51 by 25 pixels around the counter's centre, so other white spots in the scene do
    // not count.
    for (int dy = -12; dy <= 12; ++dy) {
        for (int dx = -25; dx <= 25; ++dx) {
            const Color c = first.GetPixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
            white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f ? 1 : 0;
        }
    }
    EXPECT_GT(white, 30) << "the counter's digits";

    PostProcessVolume& flash = *Create("Flash").AddComponent<PostProcessVolume>();
    flash.SetColor(Color::White());
    Frames(1);
    Image flashed;
    ASSERT_TRUE(testing::GlTestContext::GetRenderer().ReadPixels(target.get(), flashed));
    EXPECT_GT(flashed.GetPixel(135, 240).r, 0.98f) << "a full-weight white volume whitens the frame";
    EXPECT_GT(flashed.GetPixel(135, 240).b, 0.98f);
    // At weight 0 the volume no longer covers the picture, so the difference measured below comes
    // from the scene and not from the flash.
    flash.SetWeight(0.0f);

    Frames(60);
    Image later;
    ASSERT_TRUE(testing::GlTestContext::GetRenderer().ReadPixels(target.get(), later));
    int changed = 0;
    // Each pixel takes four values, so the step of 4 compares one channel per pixel. Differences
    // up to 20 are ignored, so slight shading changes do not count as movement.
    for (size_t i = 0; i < first.pixels.size(); i += 4) {
        changed += std::abs(first.pixels[i] - later.pixels[i]) > 20 ? 1 : 0;
    }
    EXPECT_GT(changed, 2000) << "the camera moved on";
}

}  // namespace
}  // namespace engine
