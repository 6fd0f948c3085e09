/*
 * Drives the generator that photographs a collection's skins one at a time, using a null renderer
 * instead of a real one. A helper wires generator, content object and camera together on an
 * inactive stage; a test then activates it and either reads skin previews or asks for the whole
 * collection at once. Camera frames pass through a recording renderer feature that notes the names
 * under the content at that moment, so its list shows both the order and the number of
 * photographs. The render target exists only once rendering is initialised, either by the first
 * photograph or by a direct call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/render/components/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderer.h"
#include "engine/render/sprites/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/ui_assets.h"
#include "game/collection/collectible.h"
#include "game/screens/collection/preview_generator.h"
#include "tests/game/screens/collection/screen_fixture.h"

namespace {

using collection_testing::ScreenTest;
using testing::ElementsAre;

// Records, for every camera frame, what stands under the stage's content.
class ContentRecorder : public engine::RendererFeature {
public:
    explicit ContentRecorder(engine::Transform& watched) : content(&watched) {}
    void Create() override {}
    void AddRenderPasses(engine::Renderer&, engine::RenderingData&) override {
        std::string names;
        // A watched transform that is gone leaves the names empty instead of being dereferenced.
        if (engine::Transform* watched = content.Get()) {
            for (int i = 0; i < watched->ChildCount(); ++i) {
                // Names are joined with a space, so two skins standing together would read as
                // "BigKing(Clone) SmallDefault(Clone)" in one entry and fail a comparison with
                // single names.
                names += (names.empty() ? "" : " ") + watched->GetChild(i).GetGameObject().GetName();
            }
        }
        // Pushed even when nothing stands on the stage, so an empty photograph shows up as an
        // empty entry and the size of the list equals the number of frames seen.
        frames.push_back(names);
    }

    engine::Ref<engine::Transform> content;
    std::vector<std::string> frames;
};

// Gives each test its own null renderer, installed as the active one for the duration of the test,
// along with the stage's content object and camera.
class PreviewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        renderer = engine::CreateNullRenderer();
        engine::Renderer::SetActive(renderer.get());
    }
    void TearDown() override {
        // The active renderer is set through a raw pointer, so it is cleared here, while the
        // object is still alive; the unique_ptr member frees it only when the fixture itself is
        // destroyed.
        engine::Renderer::SetActive(nullptr);
        ScreenTest::TearDown();
    }

    // The stage as the scene has it: the generator on its root, a content object and a camera
    // that renders only on demand.
    CollectionPreviewGenerator& MakeStage() {
        engine::GameObject& stage = Create("Stage");
        // The stage is inactive before the generator is added, which leaves time to set its
        // content and camera before a test activates it.
        stage.SetActive(false);
        stageContent = &Create("Content", &stage.GetTransform());
        engine::GameObject& cameraObject = Create("Camera", &stage.GetTransform());
        camera = cameraObject.AddComponent<engine::Camera>();
        // A camera that rendered with ordinary frames would add entries to the recorder that are
        // not photographs.
        camera->SetEnabled(false);
        CollectionPreviewGenerator& generator = *stage.AddComponent<CollectionPreviewGenerator>();
        generator.content = &stageContent->GetTransform();
        generator.renderCamera = camera;
        return generator;
    }

    std::unique_ptr<engine::Renderer> renderer;
    engine::GameObject* stageContent = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(PreviewTest, EachSkinIsPhotographedAloneOnItsFirstReadAndItsInstanceIsGoneAtOnce) {
    WriteCollection(collection_testing::ThreePerForm());
    CollectionPreviewGenerator& generator = MakeStage();
    // Shared between the renderer, which feeds it, and the test, which reads its frames
    // afterwards.
    auto recorder = std::make_shared<ContentRecorder>(stageContent->GetTransform());
    renderer->AddFeature(recorder);
    generator.GetGameObject().SetActive(true);

    Frames(1);
    EXPECT_THAT(recorder->frames, ElementsAre()) << "the first frame takes no photograph";
    EXPECT_FALSE(generator.GetGameObject().ActiveSelf()) << "the stage hides at start";
    EXPECT_EQ(generator.RenderTexture(), nullptr) << "no target until the first photograph";

    // As the shop reads them when it first opens: one photograph per skin, on its first read only.
    for (const char* name : {"BigKing", "SmallDefault", "BigKing", "BigDefault"}) {
        ASSERT_NE(SkinNamed(name).Preview(), nullptr) << name;
    }
    // Four reads leave three entries, since the second read of BigKing adds none. The order is
    // that of the reads, not that of the collection.
    EXPECT_THAT(recorder->frames, ElementsAre("BigKing(Clone)", "SmallDefault(Clone)", "BigDefault(Clone)"));
    // No frame runs between the last read and this check, so an instance whose destruction waited
    // for the end of the frame would still be counted.
    EXPECT_EQ(stageContent->GetTransform().ChildCount(), 0);
    EXPECT_FALSE(generator.GetGameObject().ActiveSelf()) << "the stage hides again after each photograph";
    EXPECT_EQ(GetScene().Find("Stage/Content/BigKing(Clone)"), nullptr);
}

TEST_F(PreviewTest, AllAtOnceEverySkinIsPhotographedInTheCollectionsOrder) {
    WriteCollection(collection_testing::ThreePerForm());
    CollectionPreviewGenerator& generator = MakeStage();
    auto recorder = std::make_shared<ContentRecorder>(stageContent->GetTransform());
    renderer->AddFeature(recorder);
    generator.GetGameObject().SetActive(true);
    // No frame is run in this test, so the target is prepared by hand before the photographs are
    // taken.
    generator.InitializeRendering();

    generator.Generate();

    // Three skins for each of two forms make six entries, and each entry holds a single name, so
    // no instance is left standing when the next skin is taken.
    EXPECT_THAT(recorder->frames,
                ElementsAre("BigDefault(Clone)", "BigViking(Clone)", "BigKing(Clone)", "SmallDefault(Clone)",
                            "SmallPirate(Clone)", "SmallWizard(Clone)"));
    EXPECT_EQ(stageContent->GetTransform().ChildCount(), 0);
    // The count is kept before the extra read, so that the comparison below shows whether Generate
    // and Preview share what has already been taken.
    const size_t taken = recorder->frames.size();
    (void)SkinNamed("BigViking").Preview();
    EXPECT_EQ(recorder->frames.size(), taken) << "a skin photographed already is not taken again";
}

TEST_F(PreviewTest, ASkinWhoseStageIsGoneKeepsItsDrawnPreview) {
    WriteCollection(collection_testing::ThreePerForm());
    CollectionPreviewGenerator& generator = MakeStage();
    generator.GetGameObject().SetActive(true);
    Frames(1);
    // Destroyed before any preview is read, so no photograph exists yet and Preview has only the
    // skin's own drawn image to return.
    engine::DestroyImmediate(generator.GetGameObject());

    const Collectible& skin = SkinNamed("BigViking");
    const std::shared_ptr<engine::Sprite> preview = skin.Preview();
    // Holds for both kinds of skin: one with a drawn preview returns exactly that sprite, and one
    // without returns null.
    EXPECT_EQ(preview, skin.preview != nullptr ? skin.preview->GetSprite() : nullptr);
}

TEST_F(PreviewTest, EachPreviewIsASpriteOverTheWholeScreenWideTextureWithACentredPivot) {
    WriteCollection(collection_testing::ThreePerForm());
    CollectionPreviewGenerator& generator = MakeStage();
    generator.GetGameObject().SetActive(true);
    Frames(1);
    (void)SkinNamed("BigDefault").Preview();

    const std::shared_ptr<engine::RenderTexture>& target = generator.RenderTexture();
    ASSERT_NE(target, nullptr);
    // Compares addresses: the camera must draw into the very texture the generator hands out, not
    // into another of equal size.
    EXPECT_EQ(camera->TargetTexture(), target.get());
    EXPECT_EQ(target->Width(), 1080);
    EXPECT_EQ(target->Height(), 720);
    EXPECT_EQ(target->DepthBits(), 24);
    // Only addresses are kept, so comparing them after the loop relies on the photographs still
    // being alive by then.
    std::vector<const engine::TextureBase*> textures;
    for (const char* name : {"BigDefault", "BigKing", "SmallWizard"}) {
        const std::shared_ptr<engine::Sprite> preview = SkinNamed(name).Preview();
        ASSERT_NE(preview, nullptr) << name;
        ASSERT_NE(preview->texture, nullptr);
        EXPECT_FALSE(preview->texture->IsRenderTexture()) << "the photograph is a copy, not the live target";
        EXPECT_EQ(preview->texture->Width(), 1080);
        EXPECT_EQ(preview->texture->Height(), 720);
        // The rectangle is in pixels and spans the texture, while the pivot is a fraction of it,
        // so 0.5 on both axes is the centre whatever the size.
        EXPECT_EQ(preview->rect, (engine::Rect{0.0f, 0.0f, 1080.0f, 720.0f}));
        EXPECT_EQ(preview->pivot, engine::Vector2(0.5f, 0.5f));
        textures.push_back(preview->texture.get());
    }
    EXPECT_NE(textures[0], textures[1]) << "every skin has its own photograph";
}

TEST_F(PreviewTest, TheTargetIsItsShareOfTheScreensWidthAndAsTallAsTheAspectRatioAllows) {
    WriteCollection(collection_testing::ThreePerForm());
    CollectionPreviewGenerator& generator = MakeStage();
    // Width is the screen's width times the share, rounded, and height is that width divided by
    // the aspect ratio, rounded. For 1001 at 0.5 that gives 500.5, so 501, then 501 / 1.5 = 334.
    // For 1080 at 0.0001 it gives 0.108, which is raised to 1.
    const struct {
        int screenWidth;
        float aspectRatio;
        float widthShare;
        int width;
        int height;
    } cases[] = {
        {1080, 1.5f, 1.0f, 1080, 720}, {1170, 1.5f, 1.0f, 1170, 780}, {1001, 1.5f, 1.0f, 1001, 667},
        {1080, 2.0f, 1.0f, 1080, 540}, {750, 1.0f, 1.0f, 750, 750},
        // The shipped share: as wide as the shop's featured skin, 840 of the canvas' 1080.
        {1080, 1.5f, 0.8f, 864, 576}, {540, 1.5f, 0.8f, 432, 288}, {1001, 1.5f, 0.5f, 501, 334},
        // A share out of range takes the whole width; the target is never empty.
        {1080, 1.5f, 0.0f, 1080, 720}, {1080, 1.5f, 1.5f, 1080, 720}, {1080, 1.5f, -1.0f, 1080, 720},
        {1080, 1.5f, 0.0001f, 1, 1}};
    // One generator serves all cases, so each call to InitializeRendering also has to replace the
    // target left by the case before.
    for (const auto& c : cases) {
        // The height stays at 2000 throughout, and none of the expected sizes depend on it.
        engine::Screen::SetSize(c.screenWidth, 2000);
        generator.aspectRatio = c.aspectRatio;
        generator.widthShare = c.widthShare;
        generator.InitializeRendering();
        EXPECT_EQ(generator.RenderTexture()->Width(), c.width) << c.screenWidth << " x " << c.widthShare;
        EXPECT_EQ(generator.RenderTexture()->Height(), c.height) << c.screenWidth << " / " << c.aspectRatio;
    }
}

TEST_F(PreviewTest, WithoutACollectionTheStageTakesNoPhotograph) {
    CollectionPreviewGenerator& generator = MakeStage();
    generator.GetGameObject().SetActive(true);
    Frames(1);

    // No collection is written in this test, so the stage wakes with nothing to photograph and
    // must not even create its target.
    EXPECT_EQ(generator.RenderTexture(), nullptr);
    // Counted by the renderer itself, so this needs no recording feature.
    EXPECT_EQ(renderer->Stats().frames, 0);
}

TEST_F(PreviewTest, TheSkinsTemplateIsFoundByItsNameAndItsPrototype) {
    WriteCollection(collection_testing::ThreePerForm());
    // A template of the same name elsewhere is not the listed skin.
    Write("templates/other/BigKing.template.json", R"({"name": "BigKing"})");

    // Called on the class, without any stage: the lookup needs only the skin.
    engine::Template* found = CollectionPreviewGenerator::FindTemplate(SkinNamed("BigKing"));

    ASSERT_NE(found, nullptr);
    // Both templates carry the name BigKing, so only the path can tell which of them was found.
    EXPECT_EQ(found->Path(), "templates/skins/BigKing.template.json");
}

}  // namespace
