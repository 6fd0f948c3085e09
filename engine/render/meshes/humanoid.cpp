/*
 * Builds a humanoid mesh with its bone list, and turns a pose into matrices for drawing it.
 * BuildHumanoid derives the joint heights from the style, stores them as rest positions, then
 * places each body part in model space and tags its vertices with a bone index. ComputeBonePalette
 * walks the same bones, using the rest positions to rotate vertices about their joints. Both
 * depend on the order of HumanoidBone: it indexes the bones, and parents must precede children.
 */
#include "engine/render/meshes/humanoid.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/meshes/primitives.h"

namespace engine::meshes {
namespace {

// Entries must follow the order of HumanoidBone, since BuildHumanoid picks a name by bone index.
// The assertion below checks the count, not the order.
constexpr const char* BoneNames[] = {
    "Pelvis",       "Spine",         "Head",          "UpperArmLeft",  "LowerArmLeft",
    "HandLeft",     "UpperArmRight", "LowerArmRight", "HandRight",     "UpperLegLeft",
    "LowerLegLeft", "FootLeft",      "UpperLegRight", "LowerLegRight", "FootRight",
};
static_assert(std::size(BoneNames) == static_cast<size_t>(HumanoidBone::Count));

int Index(HumanoidBone bone) {
    return static_cast<int>(bone);
}

// A limb between two points: capsule or box of the given thickness.
MeshData Limb(float length, float thickness, bool round, Color color) {
    // The capsule is longer than the segment by 0.3 of the thickness, so rounded ends reach past
    // the joints and overlap the next part. A default upper arm of 0.35 by 0.16 gives radius 0.08
    // and height 0.398.
    if (round) {
        return Capsule(thickness * 0.5f, length + thickness * 0.3f, 6, color);
    }
    return Box(Vector3(thickness, length, thickness), color);
}

Matrix4 At(const Vector3& position) {
    return glm::translate(Matrix4(1.0f), position);
}

}  // namespace

// Exact, case-sensitive match; -1 when no bone has the name, so check before indexing.
int Skeleton::Find(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Fields not set here, such as footLength, pelvisHeight, neckLength and the round shapes, keep the
// defaults of HumanoidStyle, so changing a default changes this figure too.
HumanoidStyle HumanoidStyle::Giant() {
    HumanoidStyle style;
    style.legLength = 0.8f;
    style.legThickness = 0.26f;
    style.hipWidth = 0.38f;
    style.torsoHeight = 0.62f;
    style.torsoWidth = 0.78f;
    style.torsoDepth = 0.42f;
    style.shoulderWidth = 1.0f;
    style.armLength = 0.72f;
    style.armThickness = 0.22f;
    style.handSize = 0.22f;
    style.headSize = 0.56f;
    style.shirt = Color::Hex(0xEF4444);
    style.pants = Color::Hex(0x1E3A8A);
    return style;
}

HumanoidStyle HumanoidStyle::SmallMan() {
    HumanoidStyle style;
    style.legLength = 0.32f;
    style.legThickness = 0.16f;
    style.footLength = 0.2f;
    style.hipWidth = 0.2f;
    style.pelvisHeight = 0.1f;
    style.torsoHeight = 0.32f;
    style.torsoWidth = 0.38f;
    style.torsoDepth = 0.26f;
    style.shoulderWidth = 0.48f;
    style.armLength = 0.3f;
    style.armThickness = 0.12f;
    style.handSize = 0.12f;
    style.headSize = 0.32f;
    style.neckLength = 0.02f;
    // Boxes keep this figure light: a limb takes 12 triangles, against 48 for the six-sided
    // capsule.
    style.roundLimbs = false;
    style.roundHead = false;
    style.shirt = Color::Hex(0xFACC15);
    style.pants = Color::Hex(0x2563EB);
    return style;
}

HumanoidModel BuildHumanoid(const HumanoidStyle& s) {
    HumanoidModel model;
    // Heights stack up from the ground. The default style gives footHeight 0.1, kneeY 0.55, hipY
    // 1.0, pelvisTop 1.09, shoulderY 1.596 and neckY 1.64.
    const float footHeight = s.legThickness * 0.5f;
    const float kneeY = footHeight + s.legLength * 0.5f;
    const float hipY = footHeight + s.legLength;
    const float pelvisTop = hipY + s.pelvisHeight * 0.5f;
    const float shoulderY = pelvisTop + s.torsoHeight * 0.92f;
    const float neckY = pelvisTop + s.torsoHeight;
    const float upperArm = s.armLength * 0.5f;
    const float hx = s.hipWidth * 0.5f;
    const float sx = s.shoulderWidth * 0.5f;

    auto& bones = model.skeleton.bones;
    bones.resize(static_cast<size_t>(HumanoidBone::Count));
    // Count as the parent stands for no parent and is stored as -1. Bones are written by index, so
    // the vector must already have its full size.
    const auto set = [&](HumanoidBone bone, HumanoidBone parent, Vector3 position) {
        Bone& b = bones[Index(bone)];
        b.name = BoneNames[Index(bone)];
        b.parent = parent == HumanoidBone::Count ? -1 : Index(parent);
        b.restPosition = position;
    };
    set(HumanoidBone::Pelvis, HumanoidBone::Count, {0.0f, hipY, 0.0f});
    set(HumanoidBone::Spine, HumanoidBone::Pelvis, {0.0f, pelvisTop, 0.0f});
    set(HumanoidBone::Head, HumanoidBone::Spine, {0.0f, neckY, 0.0f});
    // Arms hang from the spine and legs from the pelvis, so turning the spine carries the arms and
    // head but leaves the legs in place.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;  // the figure's left is -x
        const HumanoidBone upperArm0 = side == 0 ? HumanoidBone::UpperArmLeft : HumanoidBone::UpperArmRight;
        const HumanoidBone lowerArm0 = side == 0 ? HumanoidBone::LowerArmLeft : HumanoidBone::LowerArmRight;
        const HumanoidBone hand0 = side == 0 ? HumanoidBone::HandLeft : HumanoidBone::HandRight;
        const HumanoidBone upperLeg0 = side == 0 ? HumanoidBone::UpperLegLeft : HumanoidBone::UpperLegRight;
        const HumanoidBone lowerLeg0 = side == 0 ? HumanoidBone::LowerLegLeft : HumanoidBone::LowerLegRight;
        const HumanoidBone foot0 = side == 0 ? HumanoidBone::FootLeft : HumanoidBone::FootRight;
        set(upperArm0, HumanoidBone::Spine, {x * sx, shoulderY, 0.0f});
        set(lowerArm0, upperArm0, {x * sx, shoulderY - upperArm, 0.0f});
        set(hand0, lowerArm0, {x * sx, shoulderY - s.armLength, 0.0f});
        set(upperLeg0, HumanoidBone::Pelvis, {x * hx, hipY, 0.0f});
        set(lowerLeg0, upperLeg0, {x * hx, kneeY, 0.0f});
        set(foot0, lowerLeg0, {x * hx, footHeight, 0.0f});
    }

    MeshData& mesh = model.mesh;
    // Pieces are modelled around their own origin and moved here to their rest place in model
    // space, which is the space ComputeBonePalette expects vertices in.
    const auto part = [&](const MeshData& piece, const Vector3& centre, HumanoidBone bone) {
        mesh.Append(piece, At(centre), Index(bone));
    };
    // The width reaches the outer sides of both legs: by default 0.34 + 0.2 = 0.54, and legs
    // centred at 0.17 with thickness 0.2 end at 0.27, half of that.
    part(Box({s.hipWidth + s.legThickness, s.pelvisHeight, s.torsoDepth * 0.9f}, s.pants), {0.0f, hipY, 0.0f},
         HumanoidBone::Pelvis);
    part(BevelBox({s.torsoWidth, s.torsoHeight, s.torsoDepth}, s.torsoDepth * 0.18f, s.shirt),
         {0.0f, pelvisTop + s.torsoHeight * 0.5f, 0.0f}, HumanoidBone::Spine);
    const float headCentre = neckY + s.neckLength + s.headSize * 0.5f;
    if (s.roundHead) {
        part(Sphere(s.headSize * 0.5f, 8, 6, s.skin), {0.0f, headCentre, 0.0f}, HumanoidBone::Head);
        // A hair cap over the back and top of the head.
        part(Sphere(s.headSize * 0.52f, 8, 3, s.hair),
             {0.0f, headCentre + s.headSize * 0.08f, -s.headSize * 0.06f}, HumanoidBone::Head);
    } else {
        part(BevelBox(Vector3(s.headSize), s.headSize * 0.12f, s.skin), {0.0f, headCentre, 0.0f},
             HumanoidBone::Head);
        // The slab spans 0.31 to 0.53 head sizes above the centre and is slightly wider than the
        // head, so its faces do not coincide with the head's top and sides.
        part(Box({s.headSize * 1.04f, s.headSize * 0.22f, s.headSize * 1.04f}, s.hair),
             {0.0f, headCentre + s.headSize * 0.42f, 0.0f}, HumanoidBone::Head);
    }
    // Eyes make the facing readable from the chase camera's side views.
    const float eye = s.headSize * 0.12f;
    for (float x : {-1.0f, 1.0f}) {
        part(Box(Vector3(eye, eye * 1.3f, eye * 0.6f), Color::Hex(0x111827)),
             {x * s.headSize * 0.2f, headCentre + s.headSize * 0.06f, s.headSize * 0.5f}, HumanoidBone::Head);
    }
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;
        // Each right limb's three bones directly follow the left ones in HumanoidBone, so adding 3
        // moves from left to right. Reordering the enum would bind parts to wrong bones.
        const int o = side == 0 ? 0 : 3;
        const HumanoidBone upperArm0 = static_cast<HumanoidBone>(Index(HumanoidBone::UpperArmLeft) + o);
        const HumanoidBone lowerArm0 = static_cast<HumanoidBone>(Index(HumanoidBone::LowerArmLeft) + o);
        const HumanoidBone hand0 = static_cast<HumanoidBone>(Index(HumanoidBone::HandLeft) + o);
        const HumanoidBone upperLeg0 = static_cast<HumanoidBone>(Index(HumanoidBone::UpperLegLeft) + o);
        const HumanoidBone lowerLeg0 = static_cast<HumanoidBone>(Index(HumanoidBone::LowerLegLeft) + o);
        const HumanoidBone foot0 = static_cast<HumanoidBone>(Index(HumanoidBone::FootLeft) + o);
        const float armX = x * sx;
        part(Limb(upperArm, s.armThickness, s.roundLimbs, s.shirt), {armX, shoulderY - upperArm * 0.5f, 0.0f},
             upperArm0);
        // Each arm segment is upperArm long, so the centres lie 0.5 and 1.5 segments below the
        // shoulder: 1.421 and 1.071 in the default style.
        part(Limb(upperArm, s.armThickness * 0.9f, s.roundLimbs, s.skin),
             {armX, shoulderY - upperArm * 1.5f, 0.0f}, lowerArm0);
        // The hand's centre is only 0.4 of its size below the wrist, so its top tenth overlaps the
        // forearm and closes the joint.
        part(Box(Vector3(s.handSize), s.skin), {armX, shoulderY - s.armLength - s.handSize * 0.4f, 0.0f},
             hand0);
        const float legX = x * hx;
        const float halfLeg = s.legLength * 0.5f;
        part(Limb(halfLeg, s.legThickness, s.roundLimbs, s.pants), {legX, hipY - halfLeg * 0.5f, 0.0f},
             upperLeg0);
        part(Limb(halfLeg, s.legThickness * 0.92f, s.roundLimbs, s.pants),
             {legX, kneeY - halfLeg * 0.5f, 0.0f}, lowerLeg0);
        // A height of 1.2 footHeight centred at 0.6 puts the sole exactly on y = 0. The forward
        // shift leaves a quarter of the length behind the ankle and three quarters in front.
        part(Box({s.legThickness * 1.05f, footHeight * 1.2f, s.footLength}, s.shoes),
             {legX, footHeight * 0.6f, s.footLength * 0.25f}, foot0);
    }
    // The soles are at y = 0, so the top of the mesh, hair included, is the height.
    model.height = mesh.ComputeBounds().max.y;
    return model;
}

void ComputeBonePalette(const Skeleton& skeleton, std::span<const Quaternion> localRotations,
                        const Vector3& rootOffset, std::span<Matrix4> palette) {
    // Scratch space kept per thread, so posing many figures does not allocate each time. Old
    // contents do no harm, as each entry is written before a child reads it.
    static thread_local std::vector<Matrix4> world;
    world.resize(skeleton.bones.size());
    for (size_t i = 0; i < skeleton.bones.size() && i < palette.size(); ++i) {
        const Bone& bone = skeleton.bones[i];
        const Quaternion rotation = i < localRotations.size() ? localRotations[i] : math::Identity();
        Matrix4 local;
        if (bone.parent < 0) {
            // Only a root takes rootOffset; the other bones inherit it through their parents.
            local = At(bone.restPosition + rootOffset);
        } else {
            // The step from the parent's joint to this one is taken in the parent's posed frame,
            // for example (0, -0.45, 0) from hip to knee by default. world[bone.parent] must
            // already be filled, hence parents first.
            local = world[bone.parent] * At(bone.restPosition - skeleton.bones[bone.parent].restPosition);
        }
        world[i] = local * glm::mat4_cast(rotation);
        // The right-hand factor moves a vertex from model space to its joint's frame before the
        // pose applies. With no rotations and a zero offset the two translations cancel and the
        // matrix is the identity.
        palette[i] = world[i] * At(-bone.restPosition);
    }
}

}  // namespace engine::meshes
