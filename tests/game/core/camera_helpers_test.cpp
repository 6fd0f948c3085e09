/*
 * Checks two camera helpers, screen to world mapping and orthographic bounds, against values
 * worked out by hand for a camera at (2, 3, -10) on a screen half as wide as it is high.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.h"
#include "engine/platform/screen.h"
#include "engine/render/components/camera.h"
#include "engine/render/mesh.h"
#include "game/core/extension_methods.h"
#include "game/core/math_utils.h"
#include "tests/support/headless_scene.h"

namespace {

using Tolvar::Utils::MathUtils;

class CameraHelpersTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::Screen::SetSize(1000, 2000);
        engine::GameObject& object = Create("Camera");
        object.GetTransform().SetPosition(engine::Vector3(2.0f, 3.0f, -10.0f));
        camera = object.AddComponent<engine::Camera>();
        camera->SetFieldOfView(90.0f);
        camera->SetNearClipPlane(1.0f);
    }

    engine::Camera* camera = nullptr;
};

TEST_F(CameraHelpersTest, ScreenPositionsMapOntoTheNearPlane) {
    // A 90 degree lens one unit from the near plane spans two units high and one wide.
    struct Case {
        engine::Vector2 screen;
        engine::Vector2 world;
    };
    // The half height is tan(45 degrees) x 1 = 1 and the half width 0.5 x 1 = 0.5, both measured
    // from the camera at (2, 3). Pixel (0, 0) is therefore the lower left corner, (2 - 0.5, 3 - 1)
    // = (1.5, 2), and (1000, 1000) the middle of the right edge, (2.5, 3).
    const Case cases[] = {
        {{500.0f, 1000.0f}, {2.0f, 3.0f}},
        {{0.0f, 0.0f}, {1.5f, 2.0f}},
        {{1000.0f, 2000.0f}, {2.5f, 4.0f}},
        {{1000.0f, 1000.0f}, {2.5f, 3.0f}},
    };
    for (const Case& c : cases) {
        const engine::Vector2 world = MathUtils::ScreenToWorldPosition(c.screen, *camera);
        EXPECT_NEAR(world.x, c.world.x, 1e-4f) << c.screen.x << ", " << c.screen.y;
        EXPECT_NEAR(world.y, c.world.y, 1e-4f) << c.screen.x << ", " << c.screen.y;
    }
}

TEST_F(CameraHelpersTest, OrthographicBoundsFollowTheAspectAndReachAHundredUnitsDeep) {
    // The size is half the visible height, so 4 gives a height of 8. The depth of 200 is centred
    // on the camera, from z = -110 to z = 90.
    camera->SetOrthographicSize(4.0f);
    const engine::Bounds bounds = ExtensionMethods::GetOrthographicBounds(*camera);
    const engine::Vector3 centre = bounds.Center();
    const engine::Vector3 size = bounds.Size();
    EXPECT_NEAR(centre.x, 2.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 3.0f, 1e-5f);
    EXPECT_NEAR(centre.z, -10.0f, 1e-5f);
    EXPECT_NEAR(size.x, 0.5f * 2.0f * 4.0f, 1e-5f) << "width over height of a 1000 x 2000 screen";
    EXPECT_NEAR(size.y, 8.0f, 1e-5f);
    EXPECT_NEAR(size.z, 200.0f, 1e-4f);
}

}  // namespace
