/*
 * Makes meshes, humanoid models, textures and fonts on first request and hands out shared pointers
 * to the same object afterwards. All of it sits in one function-local cache: shapes and humanoids
 * are found by comparing parameters, files by content path. No locking is done, so calls must not
 * overlap between threads.
 */
#include "engine/render/components/render_resources.h"

#include <map>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/text/font.h"
#include "engine/render/texture.h"
#include "engine/scene/assets.h"

namespace engine {
namespace {

struct Cache {
    // Searched from the front by equality, since the key has no ordering or hash here; the cost of
    // a lookup grows with the number of distinct shapes.
    std::vector<std::pair<PrimitiveParameters, std::shared_ptr<Mesh>>> primitives;
    std::vector<std::tuple<HumanoidFigure, HumanoidColors, std::shared_ptr<const HumanoidResource>>>
        humanoids;
    std::map<std::string, std::shared_ptr<Texture>> textures;
    std::map<std::string, std::shared_ptr<Font>> fonts;
};

Cache& C() {
    static Cache cache;
    return cache;
}

// Round shapes take x as their diameter, hence the halving, and a plane lies along x and z.
MeshData Build(const PrimitiveParameters& p) {
    const Vector3& s = p.size;
    switch (p.shape) {
        case PrimitiveShape::Box:
            return meshes::Box(s, p.color);
        case PrimitiveShape::Sphere:
            // The second count is three quarters of the first but at least 3: 8 segments give 6,
            // while 3 would give 2 and is raised to 3.
            return meshes::Sphere(s.x * 0.5f, p.segments, std::max(p.segments * 3 / 4, 3), p.color);
        case PrimitiveShape::Capsule:
            return meshes::Capsule(s.x * 0.5f, s.y, p.segments, p.color);
        case PrimitiveShape::Cylinder:
            return meshes::Cylinder(s.x * 0.5f, s.y, p.segments, p.color);
        case PrimitiveShape::Cone:
            return meshes::Cone(s.x * 0.5f, s.y, p.segments, p.color);
        case PrimitiveShape::Plane:
            return meshes::Plane(s.x, s.z, p.subdivisions, p.subdivisions, p.color);
        case PrimitiveShape::BevelBox:
            return meshes::BevelBox(s, p.bevel, p.color);
        case PrimitiveShape::Quad:
            return meshes::Quad(Vector2(s.x, s.y), p.color);
    }
    // Reached for a value outside the enum, which is drawn as a box.
    return meshes::Box(s, p.color);
}

// Any alpha above zero replaces the target completely, alpha included; nothing is blended.
void Override(Color& target, const Color& value) {
    if (value.a > 0.0f) {
        target = value;
    }
}

}  // namespace

std::shared_ptr<Mesh> RenderResources::Primitive(const PrimitiveParameters& parameters) {
    for (const auto& [key, mesh] : C().primitives) {
        if (key == parameters) {
            return mesh;
        }
    }
    auto mesh = std::make_shared<Mesh>(Build(parameters));
    C().primitives.emplace_back(parameters, mesh);
    return mesh;
}

std::shared_ptr<const HumanoidResource> RenderResources::Humanoid(HumanoidFigure figure,
                                                                  const HumanoidColors& colors) {
    // Compares the colours as requested, before the figure's own are filled in.
    for (const auto& [f, c, resource] : C().humanoids) {
        if (f == figure && c == colors) {
            return resource;
        }
    }
    meshes::HumanoidStyle style =
        figure == HumanoidFigure::Giant ? meshes::HumanoidStyle::Giant() : meshes::HumanoidStyle::SmallMan();
    Override(style.skin, colors.skin);
    Override(style.shirt, colors.shirt);
    Override(style.pants, colors.pants);
    Override(style.shoes, colors.shoes);
    Override(style.hair, colors.hair);
    auto resource = std::make_shared<HumanoidResource>();
    resource->model = meshes::BuildHumanoid(style);
    // The resource keeps the model too, because its skeleton is needed for posing.
    resource->mesh = std::make_shared<Mesh>(resource->model.mesh);
    C().humanoids.emplace_back(figure, colors, resource);
    return resource;
}

// An invalid path arrives as a ContentError and becomes a null result with a reason, like a failed
// load. Failures are not cached, so a later call tries the file again.
std::shared_ptr<Texture> RenderResources::ContentTexture(const std::string& contentPath, std::string& error) {
    auto found = C().textures.find(contentPath);
    if (found != C().textures.end()) {
        return found->second;
    }
    std::string full;
    try {
        full = AssetDatabase::FullPath(contentPath);
    } catch (const ContentError& failure) {
        error = failure.Problem();
        return nullptr;
    }
    std::shared_ptr<Texture> texture = Texture::Load(full, error);
    if (texture != nullptr) {
        C().textures.emplace(contentPath, texture);
    }
    return texture;
}

// Works as ContentTexture does, with a separate map, so a path can be cached as both kinds.
std::shared_ptr<Font> RenderResources::ContentFont(const std::string& contentPath, std::string& error) {
    auto found = C().fonts.find(contentPath);
    if (found != C().fonts.end()) {
        return found->second;
    }
    std::string full;
    try {
        full = AssetDatabase::FullPath(contentPath);
    } catch (const ContentError& failure) {
        error = failure.Problem();
        return nullptr;
    }
    std::shared_ptr<Font> font = Font::Load(full, error);
    if (font != nullptr) {
        C().fonts.emplace(contentPath, font);
    }
    return font;
}

void RenderResources::Clear() {
    // Releases the cache's references only. Resources still held elsewhere live on, but the next
    // request makes a new object.
    C() = Cache{};
}

}  // namespace engine
