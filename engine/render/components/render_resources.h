#pragma once
// Shared run-time resources that render components make from their fields: procedural meshes
// and humanoid models (one per distinct set of parameters, so sixty boxes share one mesh), and
// textures and fonts read from the content folder (once per path).

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/enum_info.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/meshes/humanoid.h"

namespace engine {

class Texture;
class Font;

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Cone, Plane, BevelBox, Quad };
enum class HumanoidFigure { Giant, SmallMan };

struct PrimitiveParameters {
    PrimitiveShape shape = PrimitiveShape::Box;
    Vector3 size{1.0f};  // full extents; spheres use x as the diameter
    int segments = 8;
    int subdivisions = 1;
    float bevel = 0.1f;
    Color color = Color::White();
    bool operator==(const PrimitiveParameters&) const = default;
};

// A humanoid's colours; a colour with zero alpha keeps the figure's own.
struct HumanoidColors {
    Color skin = Color::Clear();
    Color shirt = Color::Clear();
    Color pants = Color::Clear();
    Color shoes = Color::Clear();
    Color hair = Color::Clear();
    bool operator==(const HumanoidColors&) const = default;
};

struct HumanoidResource {
    meshes::HumanoidModel model;
    std::shared_ptr<Mesh> mesh;
};

class RenderResources {
public:
    static std::shared_ptr<Mesh> Primitive(const PrimitiveParameters& parameters);
    static std::shared_ptr<const HumanoidResource> Humanoid(HumanoidFigure figure,
                                                            const HumanoidColors& colors);
    // Null with a reason for a missing or unreadable file; a content path ("textures/a.png").
    static std::shared_ptr<Texture> ContentTexture(const std::string& contentPath, std::string& error);
    static std::shared_ptr<Font> ContentFont(const std::string& contentPath, std::string& error);
    // Drops every cached resource (tests).
    static void Clear();
};

}  // namespace engine

ENGINE_REFLECT_ENUM(engine::PrimitiveShape, Box, Sphere, Capsule, Cylinder, Cone, Plane, BevelBox, Quad);
ENGINE_REFLECT_ENUM(engine::HumanoidFigure, Giant, SmallMan);
