/*
 * Tests generated geometry without drawing it: the basic shapes, appending one mesh to another
 * under a transform, and the humanoid figures with their bones. Shapes are checked by the
 * direction of their triangles and the size of their bounds, so a change in vertex order or layout
 * does not break the tests. The humanoid tests run once per style, building the model anew each
 * time. They depend on bone indices in the vertices, the skeleton and the palette all meaning the
 * same bone.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/meshes/humanoid.h"
#include "engine/render/meshes/primitives.h"

namespace engine {
namespace {

// Every triangle faces away from the centre (the shapes are convex) and its vertices carry the
// face normal.
void ExpectOutwardFaceted(const MeshData& mesh, const Vector3& centre, const std::string& name) {
    // A failed ASSERT leaves only this helper, so the calling test carries on with its next shape.
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
    ASSERT_FALSE(mesh.indices.empty()) << name;
    int inward = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise, with a
        // length of twice the area.
        const Vector3 winding = glm::cross(b.position - a.position, c.position - a.position);
        const Vector3 centroid = (a.position + b.position + c.position) / 3.0f;
        // A triangle without area gives 0 and therefore counts as inward too. The count is
        // reported once at the end instead of once per triangle.
        inward += glm::dot(winding, centroid - centre) <= 0.0f ? 1 : 0;
        EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f) << name;
        // Both vectors have unit length, so 0.999 allows about 2.6 degrees between them.
        EXPECT_GT(glm::dot(a.normal, glm::normalize(winding)), 0.999f)
            << name << ": normal follows the winding";
    }
    EXPECT_EQ(inward, 0) << name;
}

TEST(PrimitiveMeshTest, ConvexShapesFaceOutwardWithTheirSize) {
    struct Case {
        const char* name;
        MeshData mesh;
        Vector3 size;
    };
    // The last column is the full extent, not the half extent. The capsule's height includes its
    // caps: radius 0.5 and height 3 give 1 x 3 x 1.
    const Case cases[] = {
        {"box", meshes::Box({2, 1, 3}), {2, 1, 3}},
        {"sphere", meshes::Sphere(0.5f, 8, 6), {1, 1, 1}},
        {"capsule", meshes::Capsule(0.5f, 3.0f, 8), {1, 3, 1}},
        {"cylinder", meshes::Cylinder(1.0f, 2.0f, 12), {2, 2, 2}},
        {"cone", meshes::Cone(0.5f, 2.0f, 8), {1, 2, 1}},
        {"bevel box", meshes::BevelBox({2, 2, 2}, 0.3f), {2, 2, 2}},
    };
    for (const Case& c : cases) {
        ExpectOutwardFaceted(c.mesh, Vector3(0.0f), c.name);
        const Bounds bounds = c.mesh.ComputeBounds();
        EXPECT_NEAR(bounds.Size().x, c.size.x, 0.02f) << c.name;
        EXPECT_NEAR(bounds.Size().y, c.size.y, 0.02f) << c.name;
        EXPECT_NEAR(bounds.Size().z, c.size.z, 0.02f) << c.name;
    }
}

TEST(PrimitiveMeshTest, PlaneFacesUpWithOneQuadPerCellAndQuadFacesMinusZ) {
    const MeshData plane = meshes::Plane(10, 20, 4, 5);
    // 4 by 5 cells of two triangles each make 40.
    EXPECT_EQ(plane.TriangleCount(), 4 * 5 * 2);
    for (const Vertex& v : plane.vertices) {
        EXPECT_EQ(v.normal, Vector3(0, 1, 0));
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
    const MeshData quad = meshes::Quad({2, 2});
    EXPECT_EQ(quad.vertices[0].normal, Vector3(0, 0, -1)) << "faces a camera looking along +z";
}

TEST(PrimitiveMeshTest, AppendMovesNormalsAndKeepsWindingUnderMirroring) {
    MeshData combined;
    // A scale of -1 on x reverses the winding, so Append has to swap the vertex order back or the
    // triangles would face inward. The final 3 is the bone number that each appended vertex must
    // carry.
    combined.Append(meshes::Box(Vector3(1.0f)), math::TRS({5, 0, 0}, math::Identity(), {-1, 1, 1}), 3);
    ExpectOutwardFaceted(combined, {5, 0, 0}, "mirrored box");
    for (const Vertex& v : combined.vertices) {
        EXPECT_EQ(v.bone, 3.0f);
    }
    MeshData stretched;
    // Stretching x by 4 would also change the length of normals along x, so they must be brought
    // back to unit length; the rotation checks that they turn with the faces.
    stretched.Append(meshes::Box(Vector3(1.0f)), math::TRS({0, 0, 0}, math::Euler(0, 0, 30), {4, 1, 1}));
    ExpectOutwardFaceted(stretched, Vector3(0.0f), "rotated, stretched box");
}

class HumanoidTest : public ::testing::TestWithParam<const char*> {
protected:
    meshes::HumanoidModel Build() const {
        // Any parameter other than "giant" builds the small man, so the strings in the suite's
        // value list have to match this one.
        return meshes::BuildHumanoid(std::string(GetParam()) == "giant" ? meshes::HumanoidStyle::Giant()
                                                                        : meshes::HumanoidStyle::SmallMan());
    }
};

TEST_P(HumanoidTest, BonesAreOrderedNamedAndUsedByTheParts) {
    const meshes::HumanoidModel model = Build();
    const auto& bones = model.skeleton.bones;
    ASSERT_EQ(bones.size(), static_cast<size_t>(meshes::HumanoidBone::Count));
    EXPECT_LE(bones.size(), 24u) << "fits the vertex shader's palette";
    std::set<std::string> names;
    for (size_t i = 0; i < bones.size(); ++i) {
        // For index 0 this demands a negative parent, which marks the root. With parents first,
        // one forward pass over the bones can build each on a finished parent.
        EXPECT_LT(bones[i].parent, static_cast<int>(i)) << bones[i].name << " comes after its parent";
        names.insert(bones[i].name);
    }
    // A repeated name would make the set smaller than the bone list.
    EXPECT_EQ(names.size(), bones.size());
    EXPECT_EQ(model.skeleton.Find("Head"), static_cast<int>(meshes::HumanoidBone::Head));
    std::set<int> used;
    float lowest = 1e9f;
    for (const Vertex& v : model.mesh.vertices) {
        // The bone number is stored as a float in the vertex.
        used.insert(static_cast<int>(v.bone));
        lowest = std::min(lowest, v.position.y);
    }
    EXPECT_EQ(used.size(), bones.size()) << "every bone moves a part";
    EXPECT_NEAR(lowest, 0.0f, 0.02f) << "stands on the ground";
    EXPECT_NEAR(model.mesh.ComputeBounds().max.y, model.height, 0.05f);
}

TEST_P(HumanoidTest, PaletteRotatesABoneAndItsChildrenAboutItsJoint) {
    const meshes::HumanoidModel model = Build();
    const int count = model.skeleton.Count();
    std::vector<Matrix4> palette(static_cast<size_t>(count));
    std::vector<Quaternion> rotations(static_cast<size_t>(count), math::Identity());
    meshes::ComputeBonePalette(model.skeleton, rotations, Vector3(0.0f), palette);
    // A palette matrix takes a vertex from its rest position to its posed one, so without rotation
    // or root offset it is the identity.
    for (const Matrix4& m : palette) {
        EXPECT_EQ(m, Matrix4(1.0f)) << "the rest pose";
    }
    const auto arm = static_cast<size_t>(meshes::HumanoidBone::UpperArmLeft);
    const auto hand = static_cast<size_t>(meshes::HumanoidBone::HandLeft);
    const auto pelvis = static_cast<size_t>(meshes::HumanoidBone::Pelvis);
    // An arm hanging along -y, turned by -90 degrees about z, points along -x. Only the upper arm
    // is rotated; the hand must follow as its descendant.
    rotations[arm] = math::Euler(0, 0, -90);  // raise the left arm sideways
    meshes::ComputeBonePalette(model.skeleton, rotations, Vector3(0, 1, 0), palette);
    const Vector3 shoulder = model.skeleton.bones[arm].restPosition;
    const Vector3 wrist = model.skeleton.bones[hand].restPosition;
    const Vector3 movedShoulder = Vector3(palette[arm] * Vector4(shoulder, 1.0f));
    const Vector3 movedWrist = Vector3(palette[hand] * Vector4(wrist, 1.0f));
    // The shoulder is the pivot of the rotation, so it moves only by the root offset of (0, 1, 0).
    EXPECT_NEAR(glm::distance(movedShoulder, shoulder + Vector3(0, 1, 0)), 0.0f, 1e-4f) << "the joint stays";
    EXPECT_NEAR(movedWrist.y, movedShoulder.y, 1e-4f) << "the arm points sideways";
    // A rotation keeps lengths, so the distance from shoulder to wrist is the same as at rest.
    EXPECT_NEAR(glm::distance(movedWrist, movedShoulder), glm::distance(wrist, shoulder), 1e-4f);
    EXPECT_LT(movedWrist.x, movedShoulder.x) << "out to the figure's left (-x)";
    // The pelvis is not below the arm, so the arm's rotation must not show up in its matrix.
    EXPECT_EQ(palette[pelvis], math::TRS({0, 1, 0}, math::Identity(), Vector3(1.0f)))
        << "only moved by the root";
}

INSTANTIATE_TEST_SUITE_P(Styles, HumanoidTest, ::testing::Values("giant", "small man"));

TEST(HumanoidStyleTest, TheGiantIsBroaderWithABiggerHeadThanTheSmallMan) {
    const meshes::HumanoidModel giant = meshes::BuildHumanoid(meshes::HumanoidStyle::Giant());
    const meshes::HumanoidModel small = meshes::BuildHumanoid(meshes::HumanoidStyle::SmallMan());
    EXPECT_GT(giant.height, small.height * 1.5f);
    EXPECT_GT(giant.mesh.ComputeBounds().Size().x, small.mesh.ComputeBounds().Size().x * 1.5f);
    // In absolute size the giant's head is larger; divided by body height, the comparison below
    // turns round.
    EXPECT_GT(meshes::HumanoidStyle::Giant().headSize, meshes::HumanoidStyle::SmallMan().headSize);
    // The small man's head is large for its body: chunky.
    EXPECT_GT(meshes::HumanoidStyle::SmallMan().headSize / small.height,
              meshes::HumanoidStyle::Giant().headSize / giant.height);
}

}  // namespace
}  // namespace engine
