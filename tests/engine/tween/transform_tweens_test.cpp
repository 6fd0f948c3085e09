/*
 * Checks the tweens that move, turn, scale and send a Transform along jumps and paths, with time
 * driven through the engine's frame loop instead of direct manager updates. A test makes objects
 * in a headless scene, starts tweens on them, runs a number of fixed frames and compares the
 * resulting transform. Parents with an offset or a turn tell world space from local space. The
 * last tests cover what ends or paces tweens from outside: a destroyed object, the time scale and
 * a scene reset.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "tests/support/headless_scene.h"

namespace {

using engine::Ease;
using engine::Quaternion;
using engine::Transform;
using engine::TweenHandle;
using engine::Vector3;

// Frames run the whole engine loop, tween system included.
class TransformTweensTest : public testing_support::HeadlessScene {
protected:
    // The base fixture is set up first, and the tween system is then registered so that the frames
    // run by a test also move its tweens.
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::RegisterTweenSystem();
    }
    // The position is set after the object has its parent, so it is relative to that parent.
    Transform& Make(const Vector3& position = Vector3(0.0f), Transform* parent = nullptr) {
        Transform& transform = Create("Object", parent).GetTransform();
        transform.SetLocalPosition(position);
        return transform;
    }
    // Seconds of 1/50 s frames, so that time adds up exactly.
    void Run(float seconds) { Frames(static_cast<int>(seconds * 50.0f + 0.5f), 0.02f); }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_LT(glm::length(actual - expected), tolerance) << actual.x << ", " << actual.y << ", " << actual.z;
}

// A quaternion and its negative describe the same rotation, hence the absolute value. For unit
// quaternions the limit allows a difference of about half a degree.
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

TEST_F(TransformTweensTest, MovesInWorldOrLocalSpace) {
    Transform& parent = Make({10.0f, 0.0f, 0.0f});
    Transform& world = Make({0.0f, 0.0f, 0.0f}, &parent);
    Transform& local = Make({0.0f, 0.0f, 0.0f}, &parent);
    // With the parent at x = 10, the world move goes from 10 to 12, so halfway its local x is 1.
    // The local move goes from 0 to 2, so halfway its world x is 11.
    engine::DOMove(world, {12.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    engine::DOLocalMove(local, {2.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    ExpectNear(world.LocalPosition(), {1.0f, 0.0f, 0.0f});
    ExpectNear(local.Position(), {11.0f, 0.0f, 0.0f});
    Run(0.5f);
    ExpectNear(world.Position(), {12.0f, 0.0f, 0.0f});
    ExpectNear(local.Position(), {12.0f, 0.0f, 0.0f});
}

TEST_F(TransformTweensTest, SingleAxisMovesOverlapWithoutUndoingEachOther) {
    // Climb a wall: rise, and while still rising, step forward.
    Transform& giant = Make({1.0f, 0.0f, 5.0f});
    engine::DOMoveY(giant, 14.0f, 2.5f);
    Run(1.5f);
    // The rise still has 1.0 s to go when this starts. Each tween must write its own axis alone:
    // if the rise wrote a whole position, it would pull z back to 5.
    engine::DOMoveZ(giant, giant.Position().z + 9.0f, 0.7f);
    Run(1.0f);
    ExpectNear(giant.Position(), {1.0f, 14.0f, 14.0f});
    engine::DOLocalMoveX(giant, -2.0f, 0.1f);
    Run(0.1f);
    ExpectNear(giant.LocalPosition(), {-2.0f, 14.0f, 14.0f});
}

TEST_F(TransformTweensTest, RotatesTheShortWayToEulerAngles) {
    Transform& wrapper = Make();
    wrapper.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    // From 30 to -30 degrees the short way passes through 0, so the halfway rotation is the
    // identity.
    engine::DOLocalRotate(wrapper, {0.0f, -30.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_TRUE(SameRotation(wrapper.LocalRotation(), engine::math::Identity()));
    Run(0.5f);
    EXPECT_TRUE(SameRotation(wrapper.LocalRotation(), engine::math::Euler(0.0f, -30.0f, 0.0f)));

    Transform& parent = Make();
    parent.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    Transform& child = Make(Vector3(0.0f), &parent);
    engine::DORotate(child, {0.0f, 180.0f, 0.0f}, 0.5f);
    // This tween turns the parent to the angle it already has. With the parent at 90 degrees, a
    // world angle of 180 leaves the child a local angle of 90.
    engine::DORotateQuaternion(parent, engine::math::Euler(0.0f, 90.0f, 0.0f), 0.5f);
    Run(0.5f);
    EXPECT_TRUE(SameRotation(child.Rotation(), engine::math::Euler(0.0f, 180.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(child.LocalRotation(), engine::math::Euler(0.0f, 90.0f, 0.0f)));
}

TEST_F(TransformTweensTest, ScalesUniformlyOrPerAxis) {
    Transform& a = Make();
    Transform& b = Make();
    engine::DOScale(a, 0.0f, 0.25f);
    // OutBack overshoots before it settles, so this also checks that the last write lands on the
    // end. Run rounds 12.5 frames up to 13, which is 0.26 s and past the end.
    engine::DOScale(b, Vector3(1.0f, 2.0f, 3.0f), 0.25f).SetEase(Ease::OutBack, 1.0f);
    Run(0.25f);
    ExpectNear(a.LocalScale(), Vector3(0.0f));
    ExpectNear(b.LocalScale(), {1.0f, 2.0f, 3.0f});
}

TEST_F(TransformTweensTest, JumpHopsOnTheWayAndLandsOnTheEnd) {
    Transform& t = Make({0.0f, 1.0f, 0.0f});
    engine::DOLocalJump(t, {4.0f, 1.0f, 0.0f}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    // Two hops in 1 s peak at 0.25 s and 0.75 s. The 13 frames stop at 0.26 s, just past the peak
    // of 1 + 2 = 3, hence the wider tolerance.
    Run(0.26f);  // top of the first hop
    EXPECT_NEAR(t.LocalPosition().y, 3.0f, 0.01f);
    Run(0.24f);  // between hops, on the ground
    ExpectNear(t.LocalPosition(), {2.0f, 1.0f, 0.0f}, 1e-3f);
    Run(0.5f);
    ExpectNear(t.LocalPosition(), {4.0f, 1.0f, 0.0f});
}

TEST_F(TransformTweensTest, PathEndsAtTheLastWaypoint) {
    Transform& parent = Make({0.0f, 0.0f, 3.0f});
    Transform& particle = Make(Vector3(0.0f), &parent);
    // These waypoints are world positions, and the first is where the particle already stands
    // because of its parent. The local path below has a single waypoint and sets out from the
    // current position.
    engine::DOPath(particle, {{0.0f, 0.0f, 3.0f}, {1.0f, 2.0f, 3.0f}, {2.0f, 0.0f, 3.0f}}, 0.5f);
    Transform& other = Make();
    engine::DOLocalPath(other, {{1.0f, 0.0f, 0.0f}}, 0.5f, 10, engine::PathType::Linear);
    Run(0.5f);
    ExpectNear(particle.Position(), {2.0f, 0.0f, 3.0f});
    ExpectNear(other.LocalPosition(), {1.0f, 0.0f, 0.0f});
}

TEST_F(TransformTweensTest, DestroyedObjectEndsItsTweensWithoutTouchingThem) {
    Transform& t = Make();
    bool killed = false;
    TweenHandle move = engine::DOMove(t, {5.0f, 0.0f, 0.0f}, 1.0f).OnKill([&] { killed = true; });
    TweenHandle scale = engine::DOScale(t, 2.0f, 1.0f);
    Run(0.2f);
    // The reference t is not used after this. Both handles must read false after the next frames,
    // and OnKill stays silent when the object is gone.
    engine::Destroy(t.GetGameObject());
    Run(0.2f);
    EXPECT_FALSE(move);
    EXPECT_FALSE(scale);
    EXPECT_FALSE(killed);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0);
}

TEST_F(TransformTweensTest, FrameLoopDrivesTweensInScaledOrRealTime) {
    Transform& scaled = Make();
    Transform& real = Make();
    engine::Time::SetTimeScale(0.5f);
    engine::DOMoveX(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    engine::DOMoveX(real, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Frames(25, 0.02f);  // half a second of real time
    // Half a second of real time at scale 0.5 is 0.25 s of scaled time.
    EXPECT_NEAR(scaled.Position().x, 0.25f, 1e-4f);
    EXPECT_NEAR(real.Position().x, 0.5f, 1e-4f);
}

TEST_F(TransformTweensTest, UnloadingTheSceneKillsEveryTween) {
    float value = 0.0f;
    bool called = false;
    engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).OnComplete([&] {
        called = true;
    });
    Frames(1);
    // This tween has no target, so it is the reset itself that ends it, and OnComplete does not
    // run even after its full length has passed.
    engine::SceneManager::Reset("Next");
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0);
    Run(1.0f);
    EXPECT_FALSE(called);
}

}  // namespace
