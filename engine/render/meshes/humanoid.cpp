/*
 * Builds a low-poly figure as one mesh plus a skeleton, then turns a pose of that skeleton into
 * matrices for skinning. All joint heights and half widths are computed once from the style, and
 * both the skeleton and the mesh parts are placed from them, so each piece stays lined up with the
 * joint it turns about. Every piece is appended with a bone index, which ties its vertices to one
 * entry of the matrix palette. Posing walks the bones in list order and needs each parent to come
 * before its children.
 */
#include "engine/render/meshes/humanoid.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/meshes/primitives.h"

namespace engine::meshes {
namespace {

// Looked up by the enum's value, so the order must match HumanoidBone. The assertion below catches
// a missing or extra name, but not two swapped ones.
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
    // The capsule is longer than the limb so that its rounded ends run past both joints and
    // neighbouring pieces overlap. With length 0.35 and thickness 0.16 it is 0.398 high, 0.024
    // beyond each end. The box keeps the exact length.
    if (round) {
        return Capsule(thickness * 0.5f, length + thickness * 0.3f, 6, color);
    }
    return Box(Vector3(thickness, length, thickness), color);
}

Matrix4 At(const Vector3& position) {
    return glm::translate(Matrix4(1.0f), position);
}

// The bones of one side of the figure.
struct SideBones {
    HumanoidBone upperArm;
    HumanoidBone lowerArm;
    HumanoidBone hand;
    HumanoidBone upperLeg;
    HumanoidBone lowerLeg;
    HumanoidBone foot;
};

// Entry 0 is the left side and entry 1 the right, the same numbering that SideSign takes.
constexpr SideBones Sides[] = {
    {HumanoidBone::UpperArmLeft, HumanoidBone::LowerArmLeft, HumanoidBone::HandLeft,
     HumanoidBone::UpperLegLeft, HumanoidBone::LowerLegLeft, HumanoidBone::FootLeft},
    {HumanoidBone::UpperArmRight, HumanoidBone::LowerArmRight, HumanoidBone::HandRight,
     HumanoidBone::UpperLegRight, HumanoidBone::LowerLegRight, HumanoidBone::FootRight},
};

// The side's sign along x: the figure's left is -x.
float SideSign(size_t side) {
    return side == 0 ? -1.0f : 1.0f;
}

// Heights of the joints and half widths of the figure, from its proportions.
struct Joints {
    float footHeight;
    float kneeY;
    float hipY;
    float pelvisTop;
    float shoulderY;
    float neckY;
    float upperArm;
    float hx;
    float sx;

    // Members are initialised in the order they are declared, and the later ones read the earlier
    // ones, so the fields must not be reordered. The default style gives footHeight 0.1, kneeY
    // 0.55, hipY 1.0, pelvisTop 1.09, shoulderY 1.596 and neckY 1.64.
    explicit Joints(const HumanoidStyle& s)
        : footHeight(s.legThickness * 0.5f),
          kneeY(footHeight + s.legLength * 0.5f),
          hipY(footHeight + s.legLength),
          pelvisTop(hipY + s.pelvisHeight * 0.5f),
          shoulderY(pelvisTop + s.torsoHeight * 0.92f),
          neckY(pelvisTop + s.torsoHeight),
          upperArm(s.armLength * 0.5f),
          hx(s.hipWidth * 0.5f),
          sx(s.shoulderWidth * 0.5f) {}
};

void BuildSkeleton(const HumanoidStyle& s, const Joints& j, Skeleton& skeleton) {
    auto& bones = skeleton.bones;
    bones.resize(static_cast<size_t>(HumanoidBone::Count));
    // Positions are joints in model space, not offsets from the parent. Count serves as "no
    // parent" and is stored as -1, which marks the root.
    const auto set = [&](HumanoidBone bone, HumanoidBone parent, Vector3 position) {
        Bone& b = bones[static_cast<size_t>(bone)];
        b.name = BoneNames[static_cast<size_t>(bone)];
        b.parent = parent == HumanoidBone::Count ? -1 : Index(parent);
        b.restPosition = position;
    };
    set(HumanoidBone::Pelvis, HumanoidBone::Count, {0.0f, j.hipY, 0.0f});
    set(HumanoidBone::Spine, HumanoidBone::Pelvis, {0.0f, j.pelvisTop, 0.0f});
    set(HumanoidBone::Head, HumanoidBone::Spine, {0.0f, j.neckY, 0.0f});
    for (size_t side = 0; side < 2; ++side) {
        const float x = SideSign(side);
        const SideBones& b = Sides[side];
        set(b.upperArm, HumanoidBone::Spine, {x * j.sx, j.shoulderY, 0.0f});
        set(b.lowerArm, b.upperArm, {x * j.sx, j.shoulderY - j.upperArm, 0.0f});
        set(b.hand, b.lowerArm, {x * j.sx, j.shoulderY - s.armLength, 0.0f});
        set(b.upperLeg, HumanoidBone::Pelvis, {x * j.hx, j.hipY, 0.0f});
        set(b.lowerLeg, b.upperLeg, {x * j.hx, j.kneeY, 0.0f});
        set(b.foot, b.lowerLeg, {x * j.hx, j.footHeight, 0.0f});
    }
}

// The piece is modelled around the origin, so the translation puts its middle at centre. The index
// is never negative for a real bone, so Append overwrites the bone of all the piece's vertices.
void AddPart(MeshData& mesh, const MeshData& piece, const Vector3& centre, HumanoidBone bone) {
    mesh.Append(piece, At(centre), Index(bone));
}

void AddTorsoAndHead(const HumanoidStyle& s, const Joints& j, MeshData& mesh) {
    // Leg centres lie hipWidth apart, and half a thickness sticks out on either side, so this
    // width reaches exactly to the outer faces of both legs.
    AddPart(mesh, Box({s.hipWidth + s.legThickness, s.pelvisHeight, s.torsoDepth * 0.9f}, s.pants),
            {0.0f, j.hipY, 0.0f}, HumanoidBone::Pelvis);
    AddPart(mesh, BevelBox({s.torsoWidth, s.torsoHeight, s.torsoDepth}, s.torsoDepth * 0.18f, s.shirt),
            {0.0f, j.pelvisTop + s.torsoHeight * 0.5f, 0.0f}, HumanoidBone::Spine);
    // The head rests on the neck gap: by default 1.64 + 0.05 + 0.21 = 1.9.
    const float headCentre = j.neckY + s.neckLength + s.headSize * 0.5f;
    if (s.roundHead) {
        AddPart(mesh, Sphere(s.headSize * 0.5f, 8, 6, s.skin), {0.0f, headCentre, 0.0f}, HumanoidBone::Head);
        // A hair cap over the back and top of the head.
        AddPart(mesh, Sphere(s.headSize * 0.52f, 8, 3, s.hair),
                {0.0f, headCentre + s.headSize * 0.08f, -s.headSize * 0.06f}, HumanoidBone::Head);
    } else {
        AddPart(mesh, BevelBox(Vector3(s.headSize), s.headSize * 0.12f, s.skin), {0.0f, headCentre, 0.0f},
                HumanoidBone::Head);
        // The slab spans 0.31 to 0.53 head sizes above the head's centre, so it rises just over
        // the top at 0.5. The extra 4% of width keeps its sides from coinciding with the head's
        // faces, which would flicker.
        AddPart(mesh, Box({s.headSize * 1.04f, s.headSize * 0.22f, s.headSize * 1.04f}, s.hair),
                {0.0f, headCentre + s.headSize * 0.42f, 0.0f}, HumanoidBone::Head);
    }
    // Eyes make the facing readable from the chase camera's side views.
    const float eye = s.headSize * 0.12f;
    // The eyes are centred on the front of the head at +z, so on a box head half of their depth
    // stands out from the face.
    for (float x : {-1.0f, 1.0f}) {
        AddPart(mesh, Box(Vector3(eye, eye * 1.3f, eye * 0.6f), Color::Hex(0x111827)),
                {x * s.headSize * 0.2f, headCentre + s.headSize * 0.06f, s.headSize * 0.5f},
                HumanoidBone::Head);
    }
}

void AddLimbs(const HumanoidStyle& s, const Joints& j, MeshData& mesh) {
    for (size_t side = 0; side < 2; ++side) {
        const SideBones& b = Sides[side];
        const float armX = SideSign(side) * j.sx;
        const float upperArm = j.upperArm;
        // Pieces hang from the shoulder by their middles: the upper arm half a segment down, the
        // lower arm one and a half. By default that is 1.421 and 1.071.
        AddPart(mesh, Limb(upperArm, s.armThickness, s.roundLimbs, s.shirt),
                {armX, j.shoulderY - upperArm * 0.5f, 0.0f}, b.upperArm);
        AddPart(mesh, Limb(upperArm, s.armThickness * 0.9f, s.roundLimbs, s.skin),
                {armX, j.shoulderY - upperArm * 1.5f, 0.0f}, b.lowerArm);
        // The centre is only 0.4 hand sizes below the wrist, so a tenth of the hand overlaps the
        // forearm and hides the seam.
        AddPart(mesh, Box(Vector3(s.handSize), s.skin),
                {armX, j.shoulderY - s.armLength - s.handSize * 0.4f, 0.0f}, b.hand);
        const float legX = SideSign(side) * j.hx;
        const float halfLeg = s.legLength * 0.5f;
        AddPart(mesh, Limb(halfLeg, s.legThickness, s.roundLimbs, s.pants),
                {legX, j.hipY - halfLeg * 0.5f, 0.0f}, b.upperLeg);
        AddPart(mesh, Limb(halfLeg, s.legThickness * 0.92f, s.roundLimbs, s.pants),
                {legX, j.kneeY - halfLeg * 0.5f, 0.0f}, b.lowerLeg);
        // Half the box's height equals the height of its centre, so the sole lies on y = 0. The
        // forward shift leaves a quarter of the length behind the ankle and three quarters in
        // front.
        AddPart(mesh, Box({s.legThickness * 1.05f, j.footHeight * 1.2f, s.footLength}, s.shoes),
                {legX, j.footHeight * 0.6f, s.footLength * 0.25f}, b.foot);
    }
}

}  // namespace

// Linear search by exact name; returns -1 when no bone matches, so check before indexing.
int Skeleton::Find(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Starts from the default style, so whatever is not set here, such as footLength, neckLength and
// the skin colour, follows changes to the defaults. The same holds for SmallMan.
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
    style.roundLimbs = false;
    style.roundHead = false;
    style.shirt = Color::Hex(0xFACC15);
    style.pants = Color::Hex(0x2563EB);
    return style;
}

HumanoidModel BuildHumanoid(const HumanoidStyle& s) {
    HumanoidModel model;
    const Joints joints(s);
    BuildSkeleton(s, joints, model.skeleton);
    AddTorsoAndHead(s, joints, model.mesh);
    AddLimbs(s, joints, model.mesh);
    // Measured from the finished mesh, so it includes the hair: about 1.12 for SmallMan, whose
    // head alone ends at 1.11.
    model.height = model.mesh.ComputeBounds().max.y;
    return model;
}

void ComputeBonePalette(const Skeleton& skeleton, std::span<const Quaternion> localRotations,
                        const Vector3& rootOffset, std::span<Matrix4> palette) {
    // Scratch space kept per thread, so repeated calls need not allocate and threads do not share
    // it. It holds the joint matrices before the rest position is taken out, which is what
    // children build on.
    static thread_local std::vector<Matrix4> world;
    world.resize(skeleton.bones.size());
    // A palette shorter than the skeleton leaves the remaining bones unwritten. The parent's entry
    // must already be filled in this pass, or a child would pick up a matrix left from an earlier
    // call.
    for (size_t i = 0; i < skeleton.bones.size() && i < palette.size(); ++i) {
        const Bone& bone = skeleton.bones[i];
        const Quaternion rotation = i < localRotations.size() ? localRotations[i] : math::Identity();
        Matrix4 local;
        // Only the root adds rootOffset; the other bones inherit it through their parent's matrix.
        if (bone.parent < 0) {
            local = At(bone.restPosition + rootOffset);
        } else {
            const auto parent = static_cast<size_t>(bone.parent);
            // Rest positions are in model space, so the difference gives the step from parent to
            // child. The default left hand lies (0, -0.35, 0) from its lower arm.
            local = world[parent] * At(bone.restPosition - skeleton.bones[parent].restPosition);
        }
        world[i] = local * glm::mat4_cast(rotation);
        // Vertices are stored in model space, so the joint is first moved to the origin for the
        // rotation to turn about it. With no rotations and a zero offset the steps cancel out and
        // the mesh keeps its rest shape.
        palette[i] = world[i] * At(-bone.restPosition);
    }
}

}  // namespace engine::meshes
