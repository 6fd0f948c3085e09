// The framework helpers that need a camera.

#include "engine/render/components/camera.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/core/extension_methods.h"
#include "game/core/math_utils.h"

namespace Tolvar::Utils {

// The near clip plane supplies the depth that the conversion needs; the resulting world z is
// dropped.
engine::Vector2 MathUtils::ScreenToWorldPosition(engine::Vector2 screen, const engine::Camera& camera) {
    const engine::Vector3 world =
        camera.ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, camera.NearClipPlane()));
    return {world.x, world.y};
}

}  // namespace Tolvar::Utils

engine::Bounds ExtensionMethods::GetOrthographicBounds(const engine::Camera& camera) {
    // OrthographicSize is half the view height: size 5 at aspect 1.5 gives half extents of 7.5 by
    // 5. The box reaches 100 units either way in z and ignores the camera's rotation.
    const engine::Vector3 centre = camera.GetGameObject().GetTransform().Position();
    const float height = 2.0f * camera.OrthographicSize();
    const engine::Vector3 half(camera.Aspect() * height * 0.5f, height * 0.5f, 100.0f);
    return {centre - half, centre + half};
}
