#pragma once
// Tween shortcuts for transforms. Each one targets its transform, so a tween whose object has
// been destroyed ends without touching it. Rotations take the shortest way to the end rotation;
// scale is the local scale. Single-axis moves change that axis only, so they combine.

#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_path.h"

namespace engine {

class Transform;

TweenHandle DOMove(Transform& transform, const Vector3& endValue, float duration);
TweenHandle DOMoveX(Transform& transform, float endValue, float duration);
TweenHandle DOMoveY(Transform& transform, float endValue, float duration);
TweenHandle DOMoveZ(Transform& transform, float endValue, float duration);
TweenHandle DOLocalMove(Transform& transform, const Vector3& endValue, float duration);
TweenHandle DOLocalMoveX(Transform& transform, float endValue, float duration);
TweenHandle DOLocalMoveY(Transform& transform, float endValue, float duration);
TweenHandle DOLocalMoveZ(Transform& transform, float endValue, float duration);

// Euler angles in degrees, in the engine's convention.
TweenHandle DORotate(Transform& transform, const Vector3& endDegrees, float duration);
TweenHandle DOLocalRotate(Transform& transform, const Vector3& endDegrees, float duration);
TweenHandle DORotateQuaternion(Transform& transform, const Quaternion& endValue, float duration);
TweenHandle DOLocalRotateQuaternion(Transform& transform, const Quaternion& endValue, float duration);

TweenHandle DOScale(Transform& transform, const Vector3& endValue, float duration);
TweenHandle DOScale(Transform& transform, float uniformEndValue, float duration);

// Moves the local position to endValue while hopping numJumps times, jumpPower high; the hops
// follow the tween's ease like the move does.
TweenHandle DOLocalJump(Transform& transform, const Vector3& endValue, float jumpPower, int numJumps,
                        float duration);

// Along a path from the current position through the waypoints, at constant speed.
TweenHandle DOPath(Transform& transform, std::vector<Vector3> waypoints, float duration, int resolution = 10,
                   PathType type = PathType::CatmullRom);
TweenHandle DOLocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration,
                        int resolution = 10, PathType type = PathType::CatmullRom);

}  // namespace engine
