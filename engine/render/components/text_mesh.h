#pragma once
// World-space text at the object (a counter above the crowd): sized in world units per em,
// anchored by its alignment, facing the camera when asked, else along the object's rotation
// (readable from in front, looking along +z), with a dark outline by default.

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/render/text/text_layout.h"
#include "engine/scene/component.h"

namespace engine {

struct FrameDescription;
class Font;

class TextMesh : public Component {
    ENGINE_COMPONENT(TextMesh)

public:
    ~TextMesh() override;
    [[nodiscard]] static const std::vector<TextMesh*>& EnabledTexts();

    [[nodiscard]] const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    [[nodiscard]] Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    [[nodiscard]] float CharacterSize() const { return characterSize; }
    void SetCharacterSize(float value) { characterSize = value; }
    [[nodiscard]] bool FaceCamera() const { return faceCamera; }
    void SetFaceCamera(bool value) { faceCamera = value; }
    // The font drawn with: the content font, else DejaVu Sans (Bold when bold).
    [[nodiscard]] const Font* ResolvedFont();

    void AppendTo(FrameDescription& frame);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string text;
    float characterSize = 1.0f;
    Color color = Color::White();
    HorizontalAlignment alignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool faceCamera = true;
    bool bold = true;
    std::string font;  // content path of a .ttf file; empty for the default
    float outlineWidth = 0.08f;
    Color outlineColor = Color(0.05f, 0.05f, 0.1f, 1.0f);
    std::shared_ptr<Font> loadedFont;
    bool fontLoaded = false;
};

}  // namespace engine
