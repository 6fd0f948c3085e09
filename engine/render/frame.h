#pragma once
// The description of one camera frame handed to a renderer: camera, lighting, fog, sky and the
// lists of things to draw. Pointers must stay valid until Render returns. Clear() keeps the
// lists' capacity so that a frame built every tick allocates nothing.

#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/render_camera.h"
#include "engine/render/text/text_layout.h"

namespace engine {

class Mesh;
class Material;
class TextureBase;
class Font;

inline constexpr int MaxBones = 24;

struct DirectionalLight {
    Vector3 direction = glm::normalize(Vector3(-0.4f, -1.0f, 0.6f));  // the way the light travels
    Color color = Color(1.0f, 0.96f, 0.9f);
    float intensity = 0.8f;
};

// Hemispheric ambient: surfaces facing up get the sky colour, facing down the ground colour.
struct AmbientLight {
    Color sky = Color(0.45f, 0.5f, 0.6f);
    Color ground = Color(0.28f, 0.26f, 0.3f);
};

struct FogSettings {
    bool enabled = false;
    Color color = Color(0.75f, 0.85f, 0.95f);
    float start = 30.0f;
    float end = 120.0f;
};

// Vertical gradient behind everything, by the elevation of the view ray.
struct SkyGradient {
    Color top = Color(0.30f, 0.55f, 0.95f);
    Color horizon = Color(0.75f, 0.85f, 0.95f);
    Color bottom = Color(0.55f, 0.60f, 0.65f);
};

enum class ClearMode { Sky, SolidColor, DepthOnly, Nothing };

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4 model{1.0f};
    const Matrix4* bones = nullptr;  // up to MaxBones matrices, or null
    int boneCount = 0;
};

// A soft dark disc on the ground under an object.
struct BlobShadowItem {
    Vector3 position{0.0f};  // on the ground
    float radius = 0.5f;
    float opacity = 0.45f;
};

// A camera-facing quad, for particles. A null texture draws a soft round puff.
struct BillboardItem {
    Vector3 position{0.0f};
    Vector2 size{1.0f};
    float rotation = 0.0f;  // degrees, about the view axis
    Color color = Color::White();
    const TextureBase* texture = nullptr;
    bool additive = false;
};

struct WorldTextItem {
    std::string_view text;
    const Font* font = nullptr;  // null: the default font
    Vector3 position{0.0f};
    Quaternion rotation = math::Identity();
    bool faceCamera = true;
    float size = 1.0f;  // world units per em
    Color color = Color::White();
    HorizontalAlignment alignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    float outlineWidth = 0.0f;  // in ems
    Color outlineColor = Color::Black();
};

struct FrameDescription {
    RenderCamera camera;
    ClearMode clear = ClearMode::Sky;
    Color clearColor = Color::Black();
    DirectionalLight light;
    AmbientLight ambient;
    FogSettings fog;
    SkyGradient sky;
    float time = 0.0f;  // seconds, for animated shaders ("_Time")
    // A colour laid over the finished frame (after the passes), by its alpha: screen flashes.
    Color overlay = Color::Clear();
    std::vector<DrawItem> items;
    std::vector<BlobShadowItem> shadows;
    std::vector<BillboardItem> billboards;
    std::vector<WorldTextItem> texts;

    void Clear() {
        items.clear();
        shadows.clear();
        billboards.clear();
        texts.clear();
    }
};

}  // namespace engine
