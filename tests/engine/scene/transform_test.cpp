/*
 * Checks how transforms combine position, rotation and scale through a parent chain, and what
 * reparenting does to them. Tests build small hierarchies in a headless scene, change one
 * transform and read the effect on another. Vectors are compared with a tolerance because the
 * results pass through floating-point rotations.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/scene/transform.h"
#include "tests/support/headless_scene.h"

namespace {

using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public testing_support::HeadlessScene {};

TEST_F(TransformTest, WorldValuesFollowTheParent) {
    auto& parent = Create("Parent");
    auto& child = Create("Child", &parent.GetTransform());
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale(Vector3(2.0f));
    // The child's local z of 1 is scaled to 2, turned onto +x and added to the parent's 10, giving
    // x = 12.
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // Yaw 90 turns forward (+z) to +x.
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
    // The same steps undone: 12 - 10 = 2, turned back onto z, then divided by the scale of 2.
    ExpectNear(parent.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, ReparentingKeepsWorldPositionUnlessAsked) {
    auto& a = Create("A");
    auto& b = Create("B");
    a.GetTransform().SetPosition({5, 0, 0});
    b.GetTransform().SetPosition({0, 0, 3});
    // By default the world position stays put, so the local one absorbs the difference: 0 - 5 = -5
    // on x.
    b.GetTransform().SetParent(&a.GetTransform());
    ExpectNear(b.GetTransform().Position(), {0, 0, 3});
    ExpectNear(b.GetTransform().LocalPosition(), {-5, 0, 3});
    auto& c = Create("C");
    c.GetTransform().SetLocalPosition({1, 0, 0});
    // Passing false keeps the local position instead, so the object moves in the world to 5 + 1 =
    // 6.
    c.GetTransform().SetParent(&a.GetTransform(), false);
    ExpectNear(c.GetTransform().Position(), {6, 0, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 330, 0}, {10, 20, 30}, {45, 135, 270}, {350, 10, 5}};
    for (const Vector3& angles : cases) {
        const Vector3 back = engine::math::EulerAngles(engine::math::Euler(angles));
        const engine::Quaternion a = engine::math::Euler(angles);
        const engine::Quaternion b = engine::math::Euler(back);
        // Compares rotations, not angles, since different Euler triples can describe one rotation.
        // The absolute value is needed because q and -q are the same rotation and their dot
        // product is -1.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << angles.x << " " << angles.y << " " << angles.z;
    }
    // Negative angles come back wrapped: -30 + 360 = 330.
    ExpectNear(engine::math::EulerAngles(engine::math::Euler(0, -30, 0)), {0, 330, 0});
}

TEST_F(TransformTest, FindWalksChildNamesAndReparentingUnderInactiveHides) {
    auto& root = Create("Root");
    auto& body = Create("Body", &root.GetTransform());
    auto& leg = Create("Leg", &body.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("Body/Leg"), &leg.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("Body/Arm"), nullptr);
    auto& hidden = Create("Hidden");
    hidden.SetActive(false);
    leg.GetTransform().SetParent(&hidden.GetTransform());
    // Leg was never deactivated itself; it is inactive through its new parent.
    EXPECT_FALSE(leg.ActiveInHierarchy());
    EXPECT_EQ(root.GetTransform().Find("Body/Leg"), nullptr);
}

TEST_F(TransformTest, VersionGrowsWhenAnAncestorMoves) {
    auto& root = Create("Root");
    auto& child = Create("Child", &root.GetTransform());
    (void)child.GetTransform().Position();
    const auto before = child.GetTransform().Version();
    root.GetTransform().Translate({1, 0, 0});
    // Asks for a different number, not a particular step, so code holding a version should compare
    // for inequality.
    EXPECT_NE(child.GetTransform().Version(), before);
}

}  // namespace
