#pragma once
// The bones of the humanoid skeleton, parents before children: the order of the generated
// humanoid mesh's skeleton and of the animator's poses.

namespace engine::meshes {

enum class HumanoidBone : int {
    Pelvis,
    Spine,
    Head,
    UpperArmLeft,
    LowerArmLeft,
    HandLeft,
    UpperArmRight,
    LowerArmRight,
    HandRight,
    UpperLegLeft,
    LowerLegLeft,
    FootLeft,
    UpperLegRight,
    LowerLegRight,
    FootRight,
    Count
};

}  // namespace engine::meshes
