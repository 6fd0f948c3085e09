/*
 * Turns renderer components into frame items: a mesh, a material and a world matrix, plus bone
 * matrices for skinned figures. Both renderer types register in one EnabledList through their base
 * class. Meshes, humanoid models and bone palettes are made when first asked for and kept until a
 * setter drops them or marks them stale. Items hold raw pointers into the components and their
 * resources, so these must stay alive and unchanged until the frame has been drawn.
 */
#include "engine/render/components/mesh_renderer.h"

#include "engine/render/components/enabled_list.h"
#include "engine/scene/reflect.h"

namespace engine {

void RendererComponent::Reflect(TypeBuilder<RendererComponent>& type) {
    type.Field("material", &RendererComponent::sharedMaterial);
}

RendererComponent::~RendererComponent() {
    EnabledList<RendererComponent>::Remove(this);
}

const std::vector<RendererComponent*>& RendererComponent::EnabledRenderers() {
    return EnabledList<RendererComponent>::Items();
}

void RendererComponent::OnEnable() {
    EnabledList<RendererComponent>::Add(this);
}

void RendererComponent::OnDisable() {
    EnabledList<RendererComponent>::Remove(this);
}

void RendererComponent::SetSharedMaterial(engine::Material* material) {
    sharedMaterial = material;
    // The next Material() call then copies the new asset. Pointers returned by earlier Material()
    // calls are invalid from here on.
    instance.reset();
}

// The copy is taken once, so later edits of the shared material do not reach an object that
// already has its instance. The component owns the result. With no shared material, the instance
// starts as a plain "Lit" one named "Default (Instance)".
engine::Material* RendererComponent::Material() {
    if (instance == nullptr) {
        instance = sharedMaterial != nullptr ? std::make_unique<engine::Material>(*sharedMaterial)
                                             : std::make_unique<engine::Material>("Lit");
        instance->SetName((sharedMaterial != nullptr ? sharedMaterial->Name() : std::string("Default")) +
                          " (Instance)");
    }
    return instance.get();
}

// Never creates an instance, so drawing alone leaves objects on the shared material. The fallback
// is static because a reference to it is returned and ends up in the frame.
const engine::Material& RendererComponent::DrawMaterial() const {
    static const engine::Material fallback("Lit");
    if (instance != nullptr) {
        return *instance;
    }
    return sharedMaterial != nullptr ? *sharedMaterial : fallback;
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    type.Base<RendererComponent>()
        .Field("shape", &MeshRenderer::shape)
        .Field("size", &MeshRenderer::size)
        .Field("segments", &MeshRenderer::segments)
        .Field("subdivisions", &MeshRenderer::subdivisions)
        .Field("bevel", &MeshRenderer::bevel)
        .Field("vertexColor", &MeshRenderer::vertexColor);
}

PrimitiveParameters MeshRenderer::Shape() const {
    return {shape, size, segments, subdivisions, bevel, vertexColor};
}

void MeshRenderer::SetShape(const PrimitiveParameters& value) {
    shape = value.shape;
    size = value.size;
    segments = value.segments;
    subdivisions = value.subdivisions;
    bevel = value.bevel;
    vertexColor = value.color;
    // Lets GetMesh build from the fields again after a SetMesh.
    customMesh = false;
    mesh.reset();
}

// Limits are applied to a copy, so Shape() still reports the values as set. Clamping comes before
// the lookup, so 100 and 64 segments both ask for 64 and share one mesh, while 2 segments become
// 3.
const std::shared_ptr<Mesh>& MeshRenderer::GetMesh() {
    if (mesh == nullptr && !customMesh) {
        PrimitiveParameters parameters = Shape();
        parameters.segments = std::clamp(parameters.segments, 3, 64);
        parameters.subdivisions = std::clamp(parameters.subdivisions, 1, 256);
        mesh = RenderResources::Primitive(parameters);
    }
    return mesh;
}

// A null mesh is accepted and also counts as custom: GetMesh then builds nothing and AppendTo adds
// no item.
void MeshRenderer::SetMesh(std::shared_ptr<Mesh> value) {
    mesh = std::move(value);
    customMesh = true;
}

void MeshRenderer::AppendTo(FrameDescription& frame) {
    const std::shared_ptr<Mesh>& drawn = GetMesh();
    if (drawn == nullptr) {
        return;
    }
    frame.items.push_back({drawn.get(), &DrawMaterial(), GetTransform().LocalToWorldMatrix()});
}

SkinnedMeshRenderer::SkinnedMeshRenderer() {
    rotations.fill(math::Identity());
    palette.fill(Matrix4(1.0f));
}

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.Base<RendererComponent>()
        .Field("figure", &SkinnedMeshRenderer::figure)
        .Field("skinColor", &SkinnedMeshRenderer::skinColor)
        .Field("shirtColor", &SkinnedMeshRenderer::shirtColor)
        .Field("pantsColor", &SkinnedMeshRenderer::pantsColor)
        .Field("shoesColor", &SkinnedMeshRenderer::shoesColor)
        .Field("hairColor", &SkinnedMeshRenderer::hairColor);
}

void SkinnedMeshRenderer::EnsureModel() {
    if (resource == nullptr) {
        resource =
            RenderResources::Humanoid(figure, {skinColor, shirtColor, pantsColor, shoesColor, hairColor});
        // The palette depends on the skeleton as well as on the rotations, so a new model makes it
        // stale.
        poseChanged = true;
    }
}

void SkinnedMeshRenderer::SetFigure(HumanoidFigure value) {
    if (figure != value) {
        figure = value;
        // The model is rebuilt on next use. Rotations and root offset stay as they are and apply
        // to the new figure.
        resource.reset();
    }
}

const meshes::Skeleton& SkinnedMeshRenderer::GetSkeleton() {
    EnsureModel();
    return resource->model.skeleton;
}

int SkinnedMeshRenderer::BoneCount() {
    // The rotation and palette arrays hold MaxBones entries, so a larger skeleton must not be used
    // to size spans over them.
    return std::min(GetSkeleton().Count(), MaxBones);
}

const std::shared_ptr<Mesh>& SkinnedMeshRenderer::GetMesh() {
    EnsureModel();
    return resource->mesh;
}

std::span<Quaternion> SkinnedMeshRenderer::BoneRotations() {
    // Whoever holds the span may write the pose.
    poseChanged = true;
    return std::span<Quaternion>(rotations.data(), static_cast<size_t>(BoneCount()));
}

void SkinnedMeshRenderer::SetBoneRotation(int bone, const Quaternion& rotation) {
    // The limit is the array's size, not the skeleton's, so the call needs no model. A rotation
    // beyond BoneCount is stored but not used by the palette.
    if (bone >= 0 && bone < MaxBones) {
        rotations[static_cast<size_t>(bone)] = rotation;
        poseChanged = true;
    }
}

void SkinnedMeshRenderer::SetPose(std::span<const Quaternion> boneRotations, const Vector3& offset) {
    const size_t count = std::min(boneRotations.size(), rotations.size());
    std::copy_n(boneRotations.begin(), count, rotations.begin());
    // Without this, bones past the end of a shorter pose would keep their previous rotation: after
    // 5 rotations, entries 5 and up are identity.
    std::fill(rotations.begin() + static_cast<ptrdiff_t>(count), rotations.end(), math::Identity());
    rootOffset = offset;
    poseChanged = true;
}

void SkinnedMeshRenderer::SetRootOffset(const Vector3& offset) {
    rootOffset = offset;
    poseChanged = true;
}

void SkinnedMeshRenderer::ResetPose() {
    rotations.fill(math::Identity());
    rootOffset = Vector3(0.0f);
    poseChanged = true;
}

std::span<const Matrix4> SkinnedMeshRenderer::BonePalette() {
    EnsureModel();
    const auto count = static_cast<size_t>(BoneCount());
    // Repeated calls with an unchanged pose reuse the stored matrices.
    if (poseChanged) {
        meshes::ComputeBonePalette(resource->model.skeleton,
                                   std::span<const Quaternion>(rotations.data(), count), rootOffset,
                                   std::span<Matrix4>(palette.data(), count));
        poseChanged = false;
    }
    return std::span<const Matrix4>(palette.data(), count);
}

void SkinnedMeshRenderer::AppendTo(FrameDescription& frame) {
    // Must come first: it makes sure that the resource used in the next line exists. The bones
    // point into this component's own palette, which the next pose change and BonePalette call
    // overwrite.
    const std::span<const Matrix4> bones = BonePalette();
    frame.items.push_back({resource->mesh.get(), &DrawMaterial(), GetTransform().LocalToWorldMatrix(),
                           bones.data(), static_cast<int>(bones.size())});
}

}  // namespace engine
