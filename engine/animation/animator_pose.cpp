/*
 * Maps humanoid bones to their names and back, and blends two animator poses channel by channel.
 */
#include "engine/animation/animator_pose.h"

namespace engine {
namespace {

constexpr std::string_view BoneNames[] = {
    "Pelvis",       "Spine",         "Head",          "UpperArmLeft",  "LowerArmLeft",
    "HandLeft",     "UpperArmRight", "LowerArmRight", "HandRight",     "UpperLegLeft",
    "LowerLegLeft", "FootLeft",      "UpperLegRight", "LowerLegRight", "FootRight",
};
// This checks only the number of names. BoneName and FindBone use the enum value as the index, so
// the order must be kept in step by hand.
static_assert(std::size(BoneNames) == static_cast<size_t>(HumanoidBoneCount));

// q and -q are the same rotation, so b is negated when the dot product is negative, which avoids
// the long way round. The mix is shorter than unit length and must be normalised: halfway between
// rotations 90 degrees apart it is about 0.92.
Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = glm::dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const Quaternion q(a.w + (sign * b.w - a.w) * t, a.x + (sign * b.x - a.x) * t,
                       a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t);
    return glm::normalize(q);
}

}  // namespace

std::string_view BoneName(HumanoidBone bone) {
    const int index = static_cast<int>(bone);
    return index >= 0 && index < HumanoidBoneCount ? BoneNames[index] : std::string_view();
}

HumanoidBone FindBone(std::string_view name) {
    for (int i = 0; i < HumanoidBoneCount; ++i) {
        if (BoneNames[i] == name) {
            return static_cast<HumanoidBone>(i);
        }
    }
    return HumanoidBone::Count;
}

// Weights outside 0 to 1 copy one end unchanged. Each channel is computed from its own inputs
// alone, so out may be the same object as from or to.
void BlendPoses(const AnimatorPose& from, const AnimatorPose& to, float weight, AnimatorPose& out) {
    if (weight <= 0.0f) {
        out = from;
        return;
    }
    if (weight >= 1.0f) {
        out = to;
        return;
    }
    for (size_t i = 0; i < from.rotations.size(); ++i) {
        out.rotations[i] = Nlerp(from.rotations[i], to.rotations[i], weight);
    }
    out.rootOffset = glm::mix(from.rootOffset, to.rootOffset, weight);
    out.objectOffset = glm::mix(from.objectOffset, to.objectOffset, weight);
    out.objectRotation = Nlerp(from.objectRotation, to.objectRotation, weight);
    out.objectScale = glm::mix(from.objectScale, to.objectScale, weight);
}

}  // namespace engine
