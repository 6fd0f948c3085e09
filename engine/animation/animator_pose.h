#pragma once
// The output of an animator for one frame.
//
// Bones follow the low-poly humanoid of the renderer (same names, same order, parents first):
// each rotation turns a bone about its joint, relative to the rest pose and in its parent's
// frame, and rootOffset moves the whole figure, in model units. A skinned renderer maps the
// names to its bone palette once (BoneName). The object channel (offset, rotation, scale) is
// what scenery clips do to the animated object's own transform.

#include <array>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/meshes/humanoid_bone.h"

namespace engine {

// One enumeration with the mesh's skeleton, so that pose index and bone index agree.
using HumanoidBone = meshes::HumanoidBone;

inline constexpr int HumanoidBoneCount = static_cast<int>(HumanoidBone::Count);

// "Pelvis", "Spine", "Head", "UpperArmLeft", ... "FootRight".
[[nodiscard]] std::string_view BoneName(HumanoidBone bone);
[[nodiscard]] inline std::string_view BoneName(int bone) {
    return BoneName(static_cast<HumanoidBone>(bone));
}
// The bone of a name, or HumanoidBone::Count when there is none.
[[nodiscard]] HumanoidBone FindBone(std::string_view name);

struct AnimatorPose {
    std::array<Quaternion, HumanoidBoneCount> rotations;
    Vector3 rootOffset{0.0f};
    Vector3 objectOffset{0.0f};
    Quaternion objectRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 objectScale{1.0f};

    AnimatorPose() { rotations.fill(math::Identity()); }

    [[nodiscard]] const Quaternion& Rotation(HumanoidBone bone) const {
        return rotations[static_cast<size_t>(bone)];
    }
    Quaternion& Rotation(HumanoidBone bone) { return rotations[static_cast<size_t>(bone)]; }
    void SetRest() { *this = AnimatorPose(); }
};

// from at weight 0, to at weight 1; rotations along the shorter arc.
void BlendPoses(const AnimatorPose& from, const AnimatorPose& to, float weight, AnimatorPose& out);

}  // namespace engine
