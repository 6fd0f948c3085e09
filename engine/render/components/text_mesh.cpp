/*
 * Turns a text component into a WorldTextItem of a frame description. Enabling puts the component
 * in the list behind EnabledTexts, and AppendTo adds its look and world transform to the frame.
 * The font is looked up once, by whichever of Awake and AppendTo comes first.
 */
#include "engine/render/components/text_mesh.h"

#include "engine/core/log.h"
#include "engine/render/components/enabled_list.h"
#include "engine/render/components/render_resources.h"
#include "engine/render/frame.h"
#include "engine/render/text/font.h"
#include "engine/scene/reflect.h"

namespace engine {

void TextMesh::Reflect(TypeBuilder<TextMesh>& type) {
    type.Field("text", &TextMesh::text)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("color", &TextMesh::color)
        .Field("alignment", &TextMesh::alignment)
        .Field("verticalAlignment", &TextMesh::verticalAlignment)
        .Field("faceCamera", &TextMesh::faceCamera)
        .Field("bold", &TextMesh::bold)
        .Field("font", &TextMesh::font)
        .Field("outlineWidth", &TextMesh::outlineWidth)
        .Field("outlineColor", &TextMesh::outlineColor);
}

// Removed here too, so that the list keeps no dangling pointer to a component destroyed while
// enabled.
TextMesh::~TextMesh() {
    EnabledList<TextMesh>::Remove(this);
}

const std::vector<TextMesh*>& TextMesh::EnabledTexts() {
    return EnabledList<TextMesh>::Items();
}

void TextMesh::Awake() {
    (void)ResolvedFont();
}

void TextMesh::OnEnable() {
    EnabledList<TextMesh>::Add(this);
}

void TextMesh::OnDisable() {
    EnabledList<TextMesh>::Remove(this);
}

const Font* TextMesh::ResolvedFont() {
    if (!fontLoaded) {
        // Set before the load, so that a font that fails is tried and warned about once and not
        // every frame.
        fontLoaded = true;
        if (!font.empty()) {
            std::string error;
            loadedFont = RenderResources::ContentFont(font, error);
            if (loadedFont == nullptr) {
                Log::Warning("TextMesh on '" + GetGameObject().Path() + "': cannot use the font '" + font +
                             "' (" + error + "); the default font draws instead");
            }
        }
    }
    if (loadedFont != nullptr) {
        return loadedFont.get();
    }
    return bold ? Font::DefaultBold().get() : Font::Default().get();
}

void TextMesh::AppendTo(FrameDescription& frame) {
    if (text.empty() || characterSize <= 0.0f) {
        return;
    }
    const Transform& transform = GetTransform();
    WorldTextItem item;
    // The item holds a view of this string, so the text must stay unchanged until the frame is
    // rendered.
    item.text = text;
    item.font = ResolvedFont();
    item.position = transform.Position();
    item.rotation = transform.Rotation();
    item.faceCamera = faceCamera;
    // The largest axis counts, by magnitude: characterSize 0.5 under a scale of (1, -3, 2) gives
    // 1.5 units per em.
    const Vector3 scale = glm::abs(transform.LossyScale());
    item.size = characterSize * std::max({scale.x, scale.y, scale.z});
    item.color = color;
    item.alignment = alignment;
    item.verticalAlignment = verticalAlignment;
    item.outlineWidth = outlineWidth;
    item.outlineColor = outlineColor;
    frame.texts.push_back(item);
}

}  // namespace engine
