#pragma once
// Renderers: a mesh drawn with a material at its object's transform. The shared material is the
// asset the content names; Material() gives the object its own instance on first use (a copy
// it may change alone, as a tint blend does), SharedMaterial() the asset itself.
//
// MeshRenderer draws a procedural low-poly shape described by its fields (or a mesh set from
// code); SkinnedMeshRenderer draws a humanoid posed by a bone array that an animator fills each
// frame (rotations about the joints, relative to the rest pose, in the order of the skeleton).

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/components/render_resources.h"
#include "engine/render/frame.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

class RendererComponent : public Component {
    ENGINE_COMPONENT(RendererComponent)

public:
    ~RendererComponent() override;

    // Every enabled renderer; the frame collector skips those on inactive objects.
    [[nodiscard]] static const std::vector<RendererComponent*>& EnabledRenderers();

    [[nodiscard]] engine::Material* SharedMaterial() const { return sharedMaterial; }
    // Replaces the material and drops the object's instance.
    void SetSharedMaterial(engine::Material* material);
    void SetMaterial(engine::Material* material) { SetSharedMaterial(material); }
    // The object's own material, copied from the shared one on first use.
    engine::Material* Material();
    [[nodiscard]] bool HasMaterialInstance() const { return instance != nullptr; }
    // What draws: the instance, else the shared material, else a plain white one.
    [[nodiscard]] const engine::Material& DrawMaterial() const;

    virtual void AppendTo(FrameDescription& frame) = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    engine::Material* sharedMaterial = nullptr;

private:
    std::unique_ptr<engine::Material> instance;
};

class MeshRenderer : public RendererComponent {
    ENGINE_COMPONENT(MeshRenderer)

public:
    // The shape's mesh, made (or shared with equal shapes) on first use.
    [[nodiscard]] const std::shared_ptr<Mesh>& GetMesh();
    // A mesh made by code; it replaces the shape.
    void SetMesh(std::shared_ptr<Mesh> value);
    [[nodiscard]] PrimitiveParameters Shape() const;
    void SetShape(const PrimitiveParameters& value);

    void AppendTo(FrameDescription& frame) override;

private:
    PrimitiveShape shape = PrimitiveShape::Box;
    Vector3 size{1.0f};
    int segments = 8;
    int subdivisions = 1;
    float bevel = 0.1f;
    Color vertexColor = Color::White();
    std::shared_ptr<Mesh> mesh;
    bool customMesh = false;
};

class SkinnedMeshRenderer : public RendererComponent {
    ENGINE_COMPONENT(SkinnedMeshRenderer)

public:
    SkinnedMeshRenderer();

    [[nodiscard]] HumanoidFigure Figure() const { return figure; }
    void SetFigure(HumanoidFigure value);
    [[nodiscard]] const meshes::Skeleton& GetSkeleton();
    [[nodiscard]] int BoneCount();
    [[nodiscard]] const std::shared_ptr<Mesh>& GetMesh();

    // The pose: one rotation per bone (identity is the rest pose) and an offset of the figure.
    [[nodiscard]] std::span<Quaternion> BoneRotations();
    void SetBoneRotation(int bone, const Quaternion& rotation);
    // The whole pose at once (an animator's output): rotations beyond the skeleton are ignored,
    // missing ones are the rest pose.
    void SetPose(std::span<const Quaternion> boneRotations, const Vector3& offset);
    void SetRootOffset(const Vector3& offset);
    [[nodiscard]] const Vector3& RootOffset() const { return rootOffset; }
    void ResetPose();
    // The matrices the vertex shader gets, from the current pose.
    [[nodiscard]] std::span<const Matrix4> BonePalette();

    void AppendTo(FrameDescription& frame) override;

private:
    void EnsureModel();

    HumanoidFigure figure = HumanoidFigure::SmallMan;
    Color skinColor = Color::Clear();
    Color shirtColor = Color::Clear();
    Color pantsColor = Color::Clear();
    Color shoesColor = Color::Clear();
    Color hairColor = Color::Clear();
    std::shared_ptr<const HumanoidResource> resource;
    std::array<Quaternion, MaxBones> rotations;
    Vector3 rootOffset{0.0f};
    std::array<Matrix4, MaxBones> palette;
    bool poseChanged = true;
};

}  // namespace engine
