/*
 * Moves an object with one bone of its parent's skinned mesh. Awake stores the rest place and
 * looks up the bone, and Follow then applies the bone's matrix to that stored place each
 * LateUpdate. Working from the rest values, never from the last result, keeps errors from adding
 * up. If the figure or the bone is not found, Awake logs it once and the piece stays where it is.
 */
#include "game/gameplay/giant/bone_attachment.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"

void BoneAttachment::Awake() {
    const engine::Transform& self = GetTransform();
    restPosition = self.LocalPosition();
    restRotation = self.LocalRotation();
    engine::Transform* parent = self.Parent();
    figure = parent != nullptr ? parent->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
    if (engine::SkinnedMeshRenderer* skin = figure.Get()) {
        boneIndex = skin->GetSkeleton().Find(bone);
    }
    if (boneIndex < 0) {
        engine::Log::Error("BoneAttachment on '" + GetGameObject().Path() + "' needs a parent with a " +
                           "SkinnedMeshRenderer whose figure has the bone '" + bone + "'.");
    }
}

void BoneAttachment::LateUpdate() {
    Follow();
}

void BoneAttachment::Follow() {
    engine::SkinnedMeshRenderer* skin = figure.Get();
    if (skin == nullptr || boneIndex < 0) {
        return;
    }
    const auto palette = skin->BonePalette();
    // The palette can be shorter than the skeleton's index asks for, even empty; the piece then
    // keeps its last place.
    if (static_cast<size_t>(boneIndex) >= palette.size()) {
        return;
    }
    const engine::Matrix4& pose = palette[static_cast<size_t>(boneIndex)];
    engine::Transform& self = GetTransform();
    // A matrix that only lifts by 0.2 takes a rest place of (0, 1.7, 0) to (0, 1.9, 0), and an
    // identity matrix leaves it at rest.
    self.SetLocalPosition(engine::Vector3(pose * engine::Vector4(restPosition, 1.0f)));
    self.SetLocalRotation(glm::normalize(glm::quat_cast(glm::mat3(pose))) * restRotation);
}

void BoneAttachment::Reflect(engine::TypeBuilder<BoneAttachment>& type) {
    type.Field("bone", &BoneAttachment::bone);
}
