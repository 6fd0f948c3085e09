/*
 * Builds tweens that drive a transform's position, rotation or scale. Most shortcuts hand a
 * getter, a setter and an end value to Tweens, while the local jump has its own tweener because it
 * adds a hop on top of the straight move. Each result passes through Targeted, directly or by way
 * of another shortcut, before the caller gets it. The getters and setters hold a plain pointer to
 * the transform, which the tween does not own.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

// Binds the tween's life to the transform. The core tests the target before it starts or draws,
// and this is what keeps the captured pointers from being used after the transform is gone.
TweenHandle Targeted(TweenHandle tween, const Transform& transform) {
    tween.SetTarget(transform);
    return tween;
}

// One axis of a position: reads and writes that axis only.
template <auto Get, auto Set>
TweenHandle MoveAxis(Transform& transform, int axis, float endValue, float duration) {
    // The lambdas outlive this call, so they capture a pointer by value; capturing the parameter
    // by value would copy the transform itself.
    Transform* t = &transform;
    return Targeted(Tweens::To([t, axis] { return (t->*Get)()[axis]; },
                               [t, axis](float value) {
                                   // Read again on every write, so that tweens on other axes keep
                                   // their progress: with the position at (1, 5, 0), writing 2 to
                                   // axis 0 stores (2, 5, 0).
                                   Vector3 position = (t->*Get)();
                                   position[axis] = value;
                                   (t->*Set)(position);
                               },
                               endValue, duration),
                    transform);
}

// Moves the local position in a straight line and adds parabolic hops to y. Startup fixes both
// ends once, and Apply computes each position from them afresh, so the hop height never builds up
// from frame to frame.
class JumpTweener final : public detail::Tweener {
public:
    // A jump count of zero or less becomes one hop.
    JumpTweener(Transform& target, const Vector3& endValue, float jumpPower, int numJumps, float duration)
        : Tweener(duration),
          transform(&target),
          endGiven(endValue),
          power(jumpPower),
          jumps(std::max(numJumps, 1)) {}

protected:
    void Startup() override {
        // Read at startup and not at construction, so a delayed or sequenced jump begins wherever
        // the transform is by then.
        start = transform->LocalPosition();
        // A relative end is an offset from that start.
        end = Relative() ? start + endGiven : endGiven;
    }

    void Apply(int pass, float eased) override {
        Vector3 position = start + (end - start) * eased;
        // Passes count from 0 and each earlier one adds a whole move: going from 0 to 3, pass 2 at
        // eased 0.5 gives 1.5 + 6 = 7.5.
        if (Incremental()) {
            position += (end - start) * static_cast<float>(pass);
        }
        // The Back eases leave the range 0 to 1, and without the clamp that excess would begin an
        // extra hop.
        const float hops = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(jumps);
        const float f = hops - std::floor(hops);
        // The factor 4f(1 - f) is 0 at both ends of a hop and 1 in the middle. With two jumps,
        // eased 0.25 gives hops = 0.5 and the full height; eased 1 gives f = 0, so the move lands
        // exactly on its end.
        position.y += power * 4.0f * f * (1.0f - f);
        transform->SetLocalPosition(position);
    }

private:
    Transform* transform;
    Vector3 endGiven;
    Vector3 start{0.0f};
    Vector3 end{0.0f};
    float power;
    int jumps;
};

}  // namespace

TweenHandle DOMove(Transform& transform, const Vector3& endValue, float duration) {
    Transform* t = &transform;
    return Targeted(Tweens::To([t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); },
                               endValue, duration),
                    transform);
}

// The axis number indexes the vector: 0 is x, 1 is y and 2 is z.
TweenHandle DOMoveX(Transform& transform, float endValue, float duration) {
    return MoveAxis<&Transform::Position, &Transform::SetPosition>(transform, 0, endValue, duration);
}

TweenHandle DOMoveY(Transform& transform, float endValue, float duration) {
    return MoveAxis<&Transform::Position, &Transform::SetPosition>(transform, 1, endValue, duration);
}

TweenHandle DOMoveZ(Transform& transform, float endValue, float duration) {
    return MoveAxis<&Transform::Position, &Transform::SetPosition>(transform, 2, endValue, duration);
}

// Works in the parent's space, so the object still follows its parent while the tween runs.
TweenHandle DOLocalMove(Transform& transform, const Vector3& endValue, float duration) {
    Transform* t = &transform;
    return Targeted(Tweens::To([t] { return t->LocalPosition(); },
                               [t](const Vector3& v) { t->SetLocalPosition(v); }, endValue, duration),
                    transform);
}

TweenHandle DOLocalMoveX(Transform& transform, float endValue, float duration) {
    return MoveAxis<&Transform::LocalPosition, &Transform::SetLocalPosition>(transform, 0, endValue,
                                                                             duration);
}

TweenHandle DOLocalMoveY(Transform& transform, float endValue, float duration) {
    return MoveAxis<&Transform::LocalPosition, &Transform::SetLocalPosition>(transform, 1, endValue,
                                                                             duration);
}

TweenHandle DOLocalMoveZ(Transform& transform, float endValue, float duration) {
    return MoveAxis<&Transform::LocalPosition, &Transform::SetLocalPosition>(transform, 2, endValue,
                                                                             duration);
}

// The angles become a single rotation before the tween starts, so whole turns are lost: 370
// degrees about one axis ends like 10.
TweenHandle DORotate(Transform& transform, const Vector3& endDegrees, float duration) {
    return DORotateQuaternion(transform, math::Euler(endDegrees), duration);
}

TweenHandle DOLocalRotate(Transform& transform, const Vector3& endDegrees, float duration) {
    return DOLocalRotateQuaternion(transform, math::Euler(endDegrees), duration);
}

TweenHandle DORotateQuaternion(Transform& transform, const Quaternion& endValue, float duration) {
    Transform* t = &transform;
    return Targeted(Tweens::To([t] { return t->Rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); },
                               endValue, duration),
                    transform);
}

TweenHandle DOLocalRotateQuaternion(Transform& transform, const Quaternion& endValue, float duration) {
    Transform* t = &transform;
    return Targeted(Tweens::To([t] { return t->LocalRotation(); },
                               [t](const Quaternion& q) { t->SetLocalRotation(q); }, endValue, duration),
                    transform);
}

TweenHandle DOScale(Transform& transform, const Vector3& endValue, float duration) {
    Transform* t = &transform;
    return Targeted(Tweens::To([t] { return t->LocalScale(); },
                               [t](const Vector3& v) { t->SetLocalScale(v); }, endValue, duration),
                    transform);
}

TweenHandle DOScale(Transform& transform, float uniformEndValue, float duration) {
    return DOScale(transform, Vector3(uniformEndValue), duration);
}

// Built and started directly, since a getter and setter pair could not add the hop to the eased
// move.
TweenHandle DOLocalJump(Transform& transform, const Vector3& endValue, float jumpPower, int numJumps,
                        float duration) {
    return Targeted(
        Tweens::Start(std::make_shared<JumpTweener>(transform, endValue, jumpPower, numJumps, duration)),
        transform);
}

// The waypoints are taken by value and moved onward, so a caller that passes a temporary pays for
// no copy.
TweenHandle DOPath(Transform& transform, std::vector<Vector3> waypoints, float duration, int resolution,
                   PathType type) {
    Transform* t = &transform;
    return Targeted(Tweens::Path([t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); },
                                 std::move(waypoints), duration, resolution, type),
                    transform);
}

// Here the waypoints are local positions, so the path moves along with the parent.
TweenHandle DOLocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration, int resolution,
                        PathType type) {
    Transform* t = &transform;
    return Targeted(
        Tweens::Path([t] { return t->LocalPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); },
                     std::move(waypoints), duration, resolution, type),
        transform);
}

}  // namespace engine
