/*
 * Checks the camera's conversions between world, screen and viewport coordinates, mostly by going
 * there and back or by comparing with positions worked out by hand. Screen points carry pixels in
 * x and y and the depth along the view axis in z, which is what lets a point be turned back into
 * the world. Tests place points through cameraToWorld, so their depth is known whatever the
 * camera's pose.
 */
#include <gtest/gtest.h>

#include "engine/render/render_camera.h"

namespace engine {
namespace {

// Compares each axis on its own, so a failure shows which one is off; the label tells apart calls
// made inside loops.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(RenderCameraTest, WorldToScreenAndBackAtItsDepthReturnsThePoint) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        float fov;
        // Fractions of the target, as position then size: the last camera's rectangle on 800 x 600
        // covers 400 x 300 pixels starting at (400, 150).
        Rect viewport;
        Vector2 target;
    };
    const Case cameras[] = {
        {{0, 0, 0}, {0, 0, 0}, 60, {0, 0, 1, 1}, {540, 960}},
        {{3, 12, -9}, {30, 15, 0}, 45, {0, 0, 1, 1}, {1080, 1920}},
        {{-4, 2, 5}, {-10, 200, 5}, 90, {0.5f, 0.25f, 0.5f, 0.5f}, {800, 600}},
    };
    const Vector3 points[] = {{0, 0, 10}, {2, -1, 7}, {-5, 8, 30}, {0.1f, 0.2f, 0.5f}};
    for (const Case& c : cameras) {
        RenderCamera camera;
        camera.SetPose(c.position, math::Euler(c.euler));
        camera.fieldOfView = c.fov;
        camera.viewport = c.viewport;
        for (const Vector3& local : points) {
            // Put each point in front of the camera.
            const Vector3 world = Vector3(camera.cameraToWorld * Vector4(local, 1.0f));
            const Vector3 screen = camera.WorldToScreenPoint(world, c.target);
            EXPECT_NEAR(screen.z, local.z, 1e-3f) << "depth is the distance along the view axis";
            // The tolerance grows with depth, because the same error on screen moves a distant
            // point further: 0.001 at depth 0.5, but 0.06 at depth 30.
            ExpectNear(camera.ScreenToWorldPoint(screen, c.target), world, 2e-3f * local.z,
                       "screen round trip");
            const Vector3 viewport = camera.WorldToViewportPoint(world, c.target);
            ExpectNear(camera.ViewportToWorldPoint(viewport, c.target), world, 2e-3f * local.z,
                       "viewport round trip");
        }
    }
}

TEST(RenderCameraTest, FollowsTheLeftHandedConventionWithTheOriginAtTheBottomLeft) {
    RenderCamera camera;
    camera.SetPose({0, 0, 0}, math::Identity());
    const Vector2 target(200, 100);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 5}, target), {100, 50, 5}, 1e-3f, "ahead is the centre");
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 5}, target).x, 100.0f) << "+x is right";
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 5}, target).y, 50.0f) << "+y is up";
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}, target).z, 0.0f) << "behind has negative depth";
    // Pitching down by 90 degrees looks along -y.
    camera.SetPose({0, 10, 0}, math::Euler(90, 0, 0));
    // From a height of 10 the origin lies straight ahead, hence the centre pixel at depth 10.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}, target), {100, 50, 10}, 1e-3f, "looking down");
}

TEST(RenderCameraTest, ViewportMapsOntoItsPartOfTheTarget) {
    RenderCamera camera;
    camera.viewport = Rect{0.5f, 0.0f, 0.5f, 1.0f};
    const Vector2 target(400, 200);
    // Half of 400 pixels by the full 200 is a square.
    EXPECT_FLOAT_EQ(camera.Aspect(target), 1.0f);
    // The rectangle starts at x = 200 and is 200 wide, so its centre is at 300. Viewport
    // coordinates are relative to that rectangle, which is why x is 0.5 below and not 0.75.
    const Vector3 centre = camera.WorldToScreenPoint({0, 0, 3}, target);
    EXPECT_NEAR(centre.x, 300.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 100.0f, 1e-3f);
    const Vector3 viewport = camera.WorldToViewportPoint({0, 0, 3}, target);
    EXPECT_NEAR(viewport.x, 0.5f, 1e-5f);
}

TEST(RenderCameraTest, PickingRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
    RenderCamera camera;
    camera.SetPose({1, 2, 3}, math::Euler(20, -30, 0));
    camera.nearClip = 0.5f;
    const Vector2 target(640, 480);
    const Vector3 world = Vector3(camera.cameraToWorld * Vector4(2.0f, -1.0f, 12.0f, 1.0f));
    const Vector3 screen = camera.WorldToScreenPoint(world, target);
    const Ray ray = camera.ScreenPointToRay(Vector2(screen), target);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Measured along the forward axis, not along the slanted ray, since the near plane is at a
    // constant depth.
    EXPECT_NEAR(glm::dot(ray.origin - camera.Position(), camera.Forward()), 0.5f, 1e-4f);
    // With a unit direction, the dot product is the distance to the ray's closest approach to the
    // point. The two coincide only if the ray passes through it.
    const float along = glm::dot(world - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), world, 1e-2f, "the ray hits the point");
    const Ray centre = camera.ScreenPointToRay(target * 0.5f, target);
    ExpectNear(centre.direction, camera.Forward(), 1e-5f, "the centre ray looks forward");
}

}  // namespace
}  // namespace engine
