#pragma once
// Low-poly humanoids built from parts (pelvis, spine, head, upper and lower arms, hands, upper
// and lower legs, feet), each part a box, capsule or ball rigidly bound to its bone. The bone
// list gives every joint's rest position in model space and its parent, so an animator can pose
// the figure by rotating bones about their joints. The figure stands on y = 0 facing +z.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/mesh.h"
#include "engine/render/meshes/humanoid_bone.h"

namespace engine::meshes {

struct Bone {
    std::string name;
    int parent = -1;
    Vector3 restPosition{0.0f};  // the joint, in model space
};

struct Skeleton {
    std::vector<Bone> bones;  // parents come before their children
    [[nodiscard]] int Find(std::string_view name) const;
    [[nodiscard]] int Count() const { return static_cast<int>(bones.size()); }
};

// Proportions and colours of a figure; lengths in model units.
struct HumanoidStyle {
    float legLength = 0.9f;
    float legThickness = 0.2f;
    float footLength = 0.3f;
    float hipWidth = 0.34f;
    float pelvisHeight = 0.18f;
    float torsoHeight = 0.55f;
    float torsoWidth = 0.6f;
    float torsoDepth = 0.32f;
    float shoulderWidth = 0.8f;  // between the shoulder joints
    float armLength = 0.7f;
    float armThickness = 0.16f;
    float handSize = 0.16f;
    float headSize = 0.42f;
    float neckLength = 0.05f;
    bool roundLimbs = true;  // capsules, else boxes
    bool roundHead = true;   // a faceted ball, else a box
    Color skin = Color::Hex(0xF2C7A5);
    Color shirt = Color::Hex(0x3B82F6);
    Color pants = Color::Hex(0x334155);
    Color shoes = Color::Hex(0x1F2937);
    Color hair = Color::Hex(0x5B3A29);

    // Broad shoulders, thick limbs and a big head: the giant the player steers.
    static HumanoidStyle Giant();
    // A simple chunky figure for the crowd and the squads.
    static HumanoidStyle SmallMan();
};

struct HumanoidModel {
    MeshData mesh;
    Skeleton skeleton;
    float height = 0.0f;
};

HumanoidModel BuildHumanoid(const HumanoidStyle& style);

// Bone matrices for the vertex shader: each bone rotated about its joint by its local rotation
// (relative to the rest pose, in the parent's frame) after its parent, the whole figure moved
// by rootOffset. Missing rotations count as none; palette must hold one matrix per bone.
void ComputeBonePalette(const Skeleton& skeleton, std::span<const Quaternion> localRotations,
                        const Vector3& rootOffset, std::span<Matrix4> palette);

}  // namespace engine::meshes
