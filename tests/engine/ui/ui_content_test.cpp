/*
 * Builds UI objects from JSON templates written to a temporary content folder and checks the
 * resulting components, the error reports and the class registry. A template names its components
 * by class; the loader looks the names up in the registry, fills in the fields, loads the sprites
 * and fonts they mention and links references to other objects. Bad content must end in a
 * ContentError that names the file and the problem, with no half-built object left in the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/content_error.h"
#include "engine/render/image.h"
#include "engine/render/sprites/sprite.h"
#include "engine/render/text/font.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_assets.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Color;
using engine::Vector2;
using ui_testing::UiContentTest;

class UiTemplateTest : public UiContentTest {
protected:
    void SetUp() override {
        UiContentTest::SetUp();
        // The borders of the sprite written next leave a middle part in this image: 12 + 12 is
        // less than 64, and 10 + 10 less than 32.
        WritePng("sprites/button.png", 64, 32);
        Write("sprites/panel.sprite.json",
              R"({"$class": "SpriteAsset", "image": "sprites/button.png", "border": [12, 10, 12, 10]})");
    }
    void WritePng(const std::string& path, int width, int height) {
        // Saving does not get to rely on an existing folder, so the parent is made first;
        // create_directories accepts one that is already there.
        std::filesystem::create_directories((root / path).parent_path());
        std::string error;
        // ASSERT_TRUE returns from this helper alone, but a fatal failure during SetUp also keeps
        // the test body from running.
        ASSERT_TRUE(
            engine::SavePng(engine::Image(width, height, Color(1, 1, 1, 1)), (root / path).string(), error))
            << error;
    }
};

TEST_F(UiTemplateTest, ScreensAreWrittenAsTemplatesWithEveryWidget) {
    // References such as "Panel/Sound/Check" are paths from the root of the template, not from the
    // object that holds the component. The two images name a sprite in different ways: Play
    // through a sprite asset with borders, Sound directly through the PNG.
    Write("screen.template.json", R"({
        "name": "Screen", "rect": {},
        "components": [{"type": "CanvasScaler", "matchWidthOrHeight": 0.5, "referenceResolution": [1080, 1920]},
                       {"type": "Canvas", "sortingOrder": 3}, {"type": "ToggleGroup", "allowSwitchOff": true}],
        "children": [
          {"name": "Panel",
           "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [40, 40], "offsetMax": [-40, -40]},
           "components": [{"type": "CanvasGroup", "alpha": 0.5, "interactable": false},
                          {"type": "Image", "color": "#3DDC84", "cornerRadius": 36, "raycastTarget": false},
                          {"type": "Mask", "showMaskGraphic": false}],
           "children": [
             {"name": "Play", "rect": {"sizeDelta": [400, 160], "anchoredPosition": [0, -300]},
              "components": [{"type": "Image", "sprite": "sprites/panel.sprite.json", "imageType": "Sliced"},
                             {"type": "Button", "transition": "Scale", "pressedScale": 0.9}],
              "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                            "components": [{"type": "Text", "text": "Play", "fontSize": 64, "alignment": "LowerRight",
                                            "bestFit": true, "outlineColor": "#2B2D42", "outlineWidth": 3}]}]},
             {"name": "Sound", "rect": {"sizeDelta": [120, 120]},
              "components": [{"type": "Image", "sprite": "sprites/button.png"},
                             {"type": "Toggle", "isOn": true, "graphic": "Panel/Sound/Check", "group": ""}],
              "children": [{"name": "Check", "rect": {"sizeDelta": [80, 80]}, "components": [{"type": "Image"}]}]},
             {"name": "Volume", "rect": {"sizeDelta": [600, 40], "anchoredPosition": [0, 300]},
              "components": [{"type": "Image", "imageType": "Filled", "fillAmount": 0.5, "fillOrigin": 1},
                             {"type": "Slider", "maxValue": 10, "value": 7.6, "wholeNumbers": true,
                              "direction": "RightToLeft", "fillRect": "Panel/Volume/Fill", "interactable": false}],
              "children": [{"name": "Fill", "rect": {"sizeDelta": [0, 0]}, "components": [{"type": "Image"}]}]}
           ]}
        ]})");
    engine::GameObject& screen = Spawn("screen.template.json", nullptr);
    auto* canvas = screen.GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), 3);
    EXPECT_FLOAT_EQ(screen.GetComponent<engine::ui::CanvasScaler>()->MatchWidthOrHeight(), 0.5f);

    engine::Transform* panel = screen.GetTransform().Find("Panel");
    ASSERT_NE(panel, nullptr);
    auto* group = panel->GetGameObject().GetComponent<engine::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(group->Interactable());
    auto* background = panel->GetGameObject().GetComponent<engine::ui::Image>();
    EXPECT_EQ(background->GetColor(), Color::Hex(0x3DDC84));
    EXPECT_FLOAT_EQ(background->CornerRadius(), 36.0f);
    EXPECT_FALSE(panel->GetGameObject().GetComponent<engine::ui::Mask>()->ShowMaskGraphic());
    const engine::Rect panelBounds = RectOf(panel->GetGameObject()).WorldBounds();
    EXPECT_FLOAT_EQ(panelBounds.x, 40.0f);
    // The anchors stretch over the full 1080 and the offsets take 40 off each side.
    EXPECT_FLOAT_EQ(panelBounds.width, 1000.0f);

    engine::GameObject& play = panel->Find("Play")->GetGameObject();
    auto* playImage = play.GetComponent<engine::ui::Image>();
    EXPECT_EQ(playImage->Type(), engine::ui::ImageType::Sliced);
    ASSERT_NE(playImage->GetSprite(), nullptr);
    EXPECT_EQ(playImage->GetSprite()->border, engine::Vector4(12, 10, 12, 10));
    // The size comes from the 64 x 32 PNG behind the sprite asset, not from the 400 x 160
    // rectangle.
    EXPECT_EQ(playImage->NativeSize(), Vector2(64, 32));
    auto* button = play.GetComponent<engine::ui::Button>();
    EXPECT_EQ(button->GetTransition(), engine::ui::Transition::Scale);
    EXPECT_EQ(button->TargetGraphic(), playImage);  // the graphic on the same object by default
    auto* label = play.GetTransform().Find("Label")->GetGameObject().GetComponent<engine::ui::Text>();
    EXPECT_EQ(label->GetText(), "Play");
    EXPECT_EQ(label->Alignment(), engine::ui::TextAnchor::LowerRight);
    EXPECT_TRUE(label->BestFit());
    EXPECT_EQ(label->OutlineColor(), Color::Hex(0x2B2D42));

    engine::GameObject& sound = panel->Find("Sound")->GetGameObject();
    auto* toggle = sound.GetComponent<engine::ui::Toggle>();
    EXPECT_TRUE(toggle->IsOn());
    // The reference is declared by object path but resolves to the Image component on that object.
    EXPECT_EQ(toggle->GetGraphic(),
              sound.GetTransform().Find("Check")->GetGameObject().GetComponent<engine::ui::Image>());
    EXPECT_EQ(toggle->Group(), screen.GetComponent<engine::ui::ToggleGroup>());  // "" names the root
    EXPECT_TRUE(toggle->Group()->AllowSwitchOff());
    EXPECT_EQ(sound.GetComponent<engine::ui::Image>()->NativeSize(), Vector2(64, 32));

    auto* slider = panel->Find("Volume")->GetGameObject().GetComponent<engine::ui::Slider>();
    // 7.6 is rounded because wholeNumbers is set, although that key stands after the value in the
    // template.
    EXPECT_EQ(slider->Value(), 8.0f);
    EXPECT_EQ(slider->Direction(), engine::ui::SliderDirection::RightToLeft);
    EXPECT_FALSE(slider->Interactable());
    ASSERT_NE(slider->FillRect(), nullptr);
    // The fill covers 8 / 10 of the width and grows from the right edge, so its left anchor is 1 -
    // 0.8 = 0.2.
    EXPECT_NEAR(slider->FillRect()->AnchorMin().x, 0.2f, 1e-6f);
}

// One faulty component and a piece of text that the error message must contain.
struct BadContent {
    std::string name;
    std::string component;  // JSON of one component on the root
    std::string fragment;   // expected in the message
};

TEST_F(UiTemplateTest, BadUiContentIsReportedWithTheFieldAndLeavesNothingBehind) {
    // This file exists but cannot be decoded, which has to be reported differently from a file
    // that is missing.
    Write("sprites/broken.png", "not an image at all");
    // The side borders need 40 + 40 = 80 pixels, more than the image's width of 64.
    Write("sprites/wide.sprite.json",
          R"({"$class": "SpriteAsset", "image": "sprites/button.png", "border": [40, 0, 40, 0]})");
    Write("sprites/none.sprite.json", R"({"$class": "SpriteAsset"})");
    const BadContent cases[] = {
        {"unknown enum", R"({"type": "Image", "imageType": "Stretched"})", "unknown value 'Stretched'"},
        {"missing sprite", R"({"type": "Image", "sprite": "sprites/missing.png"})", "does not exist"},
        {"broken sprite", R"({"type": "Image", "sprite": "sprites/broken.png"})", "not a readable image"},
        {"oversized border", R"({"type": "Image", "sprite": "sprites/wide.sprite.json"})", "borders must"},
        {"sprite without image", R"({"type": "Image", "sprite": "sprites/none.sprite.json"})",
         "names its PNG"},
        {"misspelt field", R"({"type": "Text", "fontsize": 3})", "Text has no field 'fontsize'"},
        {"missing reference", R"({"type": "Slider", "fillRect": "Nowhere"})", "fillRect"},
        {"reference without the component", R"({"type": "Toggle", "group": ""})", "ToggleGroup"},
        {"font that is no font", R"({"type": "Text", "font": "sprites/button.png"})", "Text"},
    };
    for (const BadContent& c : cases) {
        // The position in the table gives each case a file of its own, and the message is searched
        // for that path further down.
        const std::string path = "bad/" + std::to_string(&c - cases) + ".template.json";
        Write(path, R"({"name": "Bad", "rect": {}, "components": [)" + c.component + "]}");
        // Counted before the spawn because the faulty component is found only after loading has
        // begun; the count must be the same afterwards.
        const int before = GetScene().ObjectCount();
        try {
            Spawn(path, nullptr);
            // A non-fatal failure, so the remaining cases still run. An exception of another type
            // is not caught here and fails the test.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos)
                << c.name << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos)
                << c.name << ": " << error.what();
        }
        EXPECT_EQ(GetScene().ObjectCount(), before) << c.name;
    }
    // The fault is in the rectangle itself this time: a pivot needs two numbers and gets a string.
    Write("bad/rect.template.json", R"({"name": "Bad", "rect": {"pivot": "centre"}})");
    EXPECT_THROW(Spawn("bad/rect.template.json", nullptr), engine::ContentError);
}

TEST_F(UiTemplateTest, FontsLoadFromContent) {
    const std::string system = engine::Font::FindFontFile("DejaVuSans.ttf");
    // The test needs a real font file and borrows one from the system; where none is installed it
    // is skipped, not failed.
    if (system.empty()) {
        GTEST_SKIP() << "no DejaVu font on this machine";
    }
    // copy_file does not create missing folders.
    std::filesystem::create_directories(root / "fonts");
    std::filesystem::copy_file(system, root / "fonts/Title.ttf");
    // A font file is loaded as an asset directly, without a JSON description, and takes its name
    // from the file name without the extension.
    auto* font = engine::AssetDatabase::Load<engine::ui::FontAsset>("fonts/Title.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->GetFont(), nullptr);
    EXPECT_EQ(font->GetName(), "Title");
}

// Templates refer to classes by these strings, so a class that is not registered, or has no create
// function, could not be built from content.
TEST_F(UiTemplateTest, EveryUiClassIsRegistered) {
    for (const char* name :
         {"RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "Image", "Text", "Mask", "Selectable",
          "Button", "Toggle", "ToggleGroup", "Slider", "SpriteAsset", "FontAsset"}) {
        const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->create != nullptr) << name;
    }
    // The registry must know base classes as well. Graphic is asked for only as a base and is not
    // in the list of classes that must be creatable.
    EXPECT_TRUE(engine::TypeRegistry::Get().IsA("Button", "Selectable"));
    EXPECT_TRUE(engine::TypeRegistry::Get().IsA("Image", "Graphic"));
    EXPECT_TRUE(engine::TypeRegistry::Get().IsA("RectTransform", "Transform"));
}

}  // namespace
