/*
 * Exercises virtual cameras, which hold a pose, priority and lens settings, and the brain that
 * picks one of them and drives the real camera. A test sets up cameras and targets, steps frames,
 * and then looks at the brain's transform, which is what the player would see. Frames last 1/60 s,
 * so the default blend of 0.8 s takes 48 of them, and many checks are placed at frame counts
 * derived from that. Covered are selection, blending, damped following, aiming and noise.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/camera_rig_module.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/render/components/camera.h"
#include "engine/scene/transform.h"
#include "tests/support/headless_scene.h"

namespace {

using engine::Vector3;
using engine::VirtualCamera;

// The angle in degrees between two rotations. A quaternion and its negative mean the same
// rotation, hence the absolute value, and the cap at 1 keeps rounding from pushing acos out of its
// domain into NaN. A dot product of 0.7071 gives 2 x 45 = 90 degrees.
float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return 2.0f * std::acos(d) * engine::math::Rad2Deg;
}

class CameraRigTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::RegisterCameraRigTypes();
        engine::GameObject& main = Create("Main Camera");
        main.SetTag("MainCamera");
        // The brain is added before the lens, so it can't have found the lens at the moment it was
        // added.
        brain = main.AddComponent<engine::CameraBrain>();
        lens = main.AddComponent<engine::Camera>();
    }
    // Places the object before adding the component, so the camera never exists at a wrong
    // position. The scene owns the object, and the reference is good until that object is
    // destroyed. Inside the fixture this name hides the engine's lens component, which is why that
    // one is written with its namespace.
    VirtualCamera& Camera(const char* name, int priority, const Vector3& position, float fov = 60.0f) {
        engine::GameObject& object = Create(name);
        object.GetTransform().SetPosition(position);
        auto* camera = object.AddComponent<VirtualCamera>();
        camera->SetPriority(priority);
        camera->SetFieldOfView(fov);
        return *camera;
    }
    // The pose on screen, which differs from the live virtual camera's own transform during a
    // blend or under noise.
    [[nodiscard]] Vector3 Shown() const { return brain->GetTransform().Position(); }

    engine::CameraBrain* brain = nullptr;
    engine::Camera* lens = nullptr;
};

TEST_F(CameraRigTest, TheHighestPrioritySwitchesInWithAnEasedBlendAndBack) {
    VirtualCamera& follow = Camera("Follow", 5, {0, 0, 0}, 60.0f);
    VirtualCamera& finish = Camera("Finish", 1, {10, 0, 0}, 40.0f);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &follow);
    EXPECT_EQ(Shown(), Vector3(0, 0, 0));  // the first camera cuts in
    EXPECT_TRUE(engine::CameraBrain::IsLive(follow));

    follow.SetPriority(0);  // as the follow camera does at the finish
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &finish);
    ASSERT_TRUE(brain->IsBlending());
    const float firstStep = Shown().x;
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, 10.0f / 48.0f);  // eased in: slower than a straight 0.8 s line
    Frames(23);                           // 24 frames: 0.4 s, half the default 0.8 s
    // The easing is symmetric, so half the time is also half the way: x is 5 between 0 and 10, and
    // the field of view is 50 between 60 and 40.
    EXPECT_NEAR(Shown().x, 5.0f, 1e-3f);
    EXPECT_NEAR(brain->FieldOfView(), 50.0f, 1e-3f);
    // With the 24 frames before, this makes 48, the full blend.
    Frames(24);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(Shown().x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(brain->FieldOfView(), 40.0f);
    EXPECT_FLOAT_EQ(lens->FieldOfView(), 40.0f);  // the real camera's lens follows

    follow.SetPriority(5);
    Frames(24);
    EXPECT_EQ(brain->LiveCamera(), &follow);
    EXPECT_NEAR(Shown().x, 5.0f, 1e-3f);
    Frames(24);
    EXPECT_NEAR(Shown().x, 0.0f, 1e-4f);
}

TEST_F(CameraRigTest, ALensOnAChildOfTheBrainTakesTheFieldOfView) {
    // The shipped rig: the brain on the rig object, the lens below it where a shake moves it.
    engine::GameObject& rig = Create("Camera Rig");
    engine::GameObject& shaken = Create("Shaken Camera", &rig.GetTransform());
    auto* childLens = shaken.AddComponent<engine::Camera>();
    // A value other than the virtual camera's, so the 45 found below can only have come from the
    // brain.
    childLens->SetFieldOfView(58.0f);
    rig.AddComponent<engine::CameraBrain>();
    Camera("Follow", 5, {0, 3, -4}, 45.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(childLens->FieldOfView(), 45.0f);
    EXPECT_EQ(rig.GetTransform().Position(), Vector3(0, 3, -4));
}

TEST_F(CameraRigTest, DisabledOrHiddenCamerasLoseAndTiesGoToTheLatest) {
    VirtualCamera& high = Camera("High", 10, {0, 0, 0});
    VirtualCamera& low = Camera("Low", 1, {4, 0, 0});
    // The blend time belongs to the camera being switched to, so this affects switches to Low and
    // not those away from it.
    low.SetBlendInTime(0.0f);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &high);

    high.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &low);
    EXPECT_EQ(Shown(), Vector3(4, 0, 0));  // its blend-in time of 0 cuts

    high.SetEnabled(true);
    // The component is enabled again, but its object is inactive, which must rule the camera out
    // just the same.
    high.GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &low);

    // Same priority as Low but enabled later, so it wins the tie.
    VirtualCamera& twin = Camera("Twin", 1, {8, 0, 0});
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &twin);
    low.SetEnabled(false);
    low.SetEnabled(true);  // enabled again: now the latest of the two
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), &low);

    twin.SetEnabled(false);
    low.SetEnabled(false);
    // The last switch was a cut to Low, so no blend is under way and the view is already at rest
    // when the last cameras go.
    const Vector3 before = Shown();
    Frames(3);
    EXPECT_EQ(brain->LiveCamera(), nullptr);
    EXPECT_EQ(Shown(), before);  // nothing live: the camera stays
}

TEST_F(CameraRigTest, ASwitchDuringABlendBlendsOnFromWhatIsShown) {
    Camera("A", 3, {0, 0, 0});
    VirtualCamera& b = Camera("B", 1, {10, 0, 0});
    VirtualCamera& c = Camera("C", 2, {0, 10, 0});
    Frames(1);
    b.SetPriority(5);
    Frames(24);
    const Vector3 midway = Shown();
    ASSERT_NEAR(midway.x, 5.0f, 1e-3f);
    c.SetPriority(9);
    Frames(1);
    // The way from (5, 0, 0) to (0, 10, 0) is about 11.2 long, so even a straight blend would move
    // 0.23 in one frame. Staying under 0.05 shows that the new blend starts from the shown pose
    // and eases in.
    EXPECT_LT(glm::length(Shown() - midway), 0.05f);  // no jump
    // More than the 47 frames left, so the second blend has ended at C and B has no influence any
    // more.
    Frames(60);
    EXPECT_NEAR(glm::length(Shown() - Vector3(0, 10, 0)), 0.0f, 1e-4f);
}

TEST_F(CameraRigTest, BlendsBetweenCamerasOnOneTargetSwingAroundItAndKeepItInView) {
    // The follow camera behind the giant hands over to a win camera in front of it.
    engine::GameObject& giant = Create("Giant");
    giant.GetTransform().SetPosition({0, 2, 50});
    VirtualCamera& behind = Camera("Behind", 5, {0, 0, 0});
    behind.SetFollow(&giant.GetTransform());
    behind.SetLookAt(&giant.GetTransform());
    // Puts this camera at (0, 8, 40), about 11.7 from the giant. The offset of the front camera
    // puts that one at (2, 3, 56), about 6.4 away.
    behind.SetFollowOffset({0, 6, -10});
    VirtualCamera& front = Camera("Front", 1, {0, 0, 0});
    front.SetFollow(&giant.GetTransform());
    front.SetLookAt(&giant.GetTransform());
    front.SetFollowOffset({2, 1, 6});
    behind.SetFollowDamping(Vector3(0.0f));  // rigid, so distances are the blend's alone
    front.SetFollowDamping(Vector3(0.0f));
    Frames(1);
    behind.SetPriority(0);
    float nearest = 1e9f;
    float worstAim = 1.0f;
    // 50 frames cover the 48 of the blend, so the worst values below include both of its ends.
    for (int i = 0; i < 50; ++i) {
        giant.GetTransform().Translate({0, 0, 0.1f});  // still running while the view swings
        Frames(1);
        const Vector3 toGiant = giant.GetTransform().Position() - Shown();
        nearest = std::min(nearest, glm::length(toGiant));
        // Both vectors have length 1, so the dot product is the cosine of the aiming error. The
        // limit of 0.999 allows about 2.6 degrees.
        worstAim = std::min(worstAim, glm::dot(brain->GetTransform().Forward(), glm::normalize(toGiant)));
    }
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_GT(worstAim, 0.999f);
    // A straight line between the two positions would fail this: its midpoint lies at (1, 3.5, -2)
    // from the giant, only about 4.2 away.
    EXPECT_GT(nearest, glm::length(Vector3(2, 1, 6)) - 1e-3f);  // never closer than the nearer camera
}

TEST_F(CameraRigTest, FollowingDampsEachAxisAndConverges) {
    engine::GameObject& giant = Create("Giant");
    VirtualCamera& camera = Camera("Follow", 5, {0, 0, 0});
    camera.SetFollowOffset({0, 8, -12});
    // One damping time in seconds for each axis. Zero follows rigidly, and larger values lag more.
    camera.SetFollowDamping({0.0f, 0.5f, 2.0f});
    camera.SetFollow(&giant.GetTransform());
    Frames(1);
    EXPECT_EQ(camera.GetTransform().Position(), Vector3(0, 8, -12));  // a new target is taken at once

    giant.GetTransform().SetPosition({3, 2, 20});
    // The camera's goal is now (3, 10, 8), so y has 2 to go and z has 20. After one frame y must
    // have covered less than 1 and z less than 1.
    Frames(1);
    const Vector3 first = camera.GetTransform().Position();
    EXPECT_FLOAT_EQ(first.x, 3.0f);  // no damping: rigid
    EXPECT_GT(first.y, 8.0f);
    EXPECT_LT(first.y, 9.0f);
    EXPECT_GT(first.z, -12.0f);
    EXPECT_LT(first.z, -11.0f);

    Seconds(0.5f);
    // The tolerance is 0.04 on a way of 2.
    EXPECT_NEAR(camera.GetTransform().Position().y, 10.0f,
                2.0f * 0.02f);                            // within about 1 % after its damping
    EXPECT_LT(camera.GetTransform().Position().z, 7.0f);  // z is slower
    Seconds(1.5f);
    // About 2 s have passed since the move, the damping time of z, and it must be within 0.64 of
    // its goal.
    EXPECT_NEAR(camera.GetTransform().Position().z, 8.0f, 32.0f * 0.02f);
    Seconds(3.0f);
    EXPECT_NEAR(glm::length(camera.GetTransform().Position() - Vector3(3, 10, 8)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(Shown() - Vector3(3, 10, 8)), 0.0f, 1e-3f);
}

TEST_F(CameraRigTest, LookAtTurnsTowardTheTargetAndClearingTargetsFreezes) {
    engine::GameObject& giant = Create("Giant");
    giant.GetTransform().SetPosition({0, 0, 10});
    VirtualCamera& camera = Camera("Follow", 5, {0, 0, 0});
    camera.SetFollowOffset({0, 5, -10});
    camera.SetLookAt(&giant.GetTransform());
    camera.SetFollow(&giant.GetTransform());
    Frames(1);
    const Vector3 toGiant =
        glm::normalize(giant.GetTransform().Position() - camera.GetTransform().Position());
    // A dot product of 1 between two unit vectors means the camera faces the target exactly.
    EXPECT_NEAR(glm::dot(camera.GetTransform().Forward(), toGiant), 1.0f, 1e-4f);

    giant.GetTransform().SetPosition({5, 0, 10});
    Seconds(2.0f);
    const Vector3 now = glm::normalize(giant.GetTransform().Position() - camera.GetTransform().Position());
    // The target moved sideways, and the camera follows and turns at once, so the tolerance is
    // wider than for the first, undamped aim.
    EXPECT_NEAR(glm::dot(camera.GetTransform().Forward(), now), 1.0f, 1e-3f);

    // Without targets the camera keeps the pose it has now, instead of returning to where it was
    // created.
    camera.SetFollow(nullptr);
    camera.SetLookAt(nullptr);
    const Vector3 frozen = camera.GetTransform().Position();
    const engine::Quaternion facing = camera.GetTransform().Rotation();
    giant.GetTransform().SetPosition({0, -20, 40});  // the giant falls
    Seconds(1.0f);
    EXPECT_EQ(camera.GetTransform().Position(), frozen);
    EXPECT_LT(AngleBetween(camera.GetTransform().Rotation(), facing), 1e-3f);
    EXPECT_EQ(Shown(), frozen);

    // A destroyed target freezes the camera the same way.
    engine::GameObject& other = Create("Other");
    camera.SetFollow(&other.GetTransform());
    Frames(1);
    // The camera still has this transform set as its target when the object goes. The held
    // position is read after the next frame, once the loss of the target has taken effect.
    Destroy(other);
    Frames(1);
    const Vector3 held = camera.GetTransform().Position();
    Frames(5);
    EXPECT_EQ(camera.GetTransform().Position(), held);
}

// A runner's camera looks ahead of the giant's feet: the offset moves the aim, not the camera, and
// blends swing around the point it aims at.
TEST_F(CameraRigTest, LookAtOffsetAimsAheadOfTheTargetWithoutMovingTheCamera) {
    engine::GameObject& giant = Create("Giant");
    giant.GetTransform().SetPosition({2, 0, 10});
    VirtualCamera& camera = Camera("Follow", 5, {0, 0, 0});
    camera.SetFollowOffset({0, 14, -12});
    camera.SetLookAtOffset({0, 0, 8});
    camera.SetFollow(&giant.GetTransform());
    camera.SetLookAt(&giant.GetTransform());
    Frames(1);
    // The follow offset alone sets the position: (2, 0, 10) + (0, 14, -12). The aim adds its own
    // offset to the target instead: (2, 0, 10) + (0, 0, 8) = (2, 0, 18).
    EXPECT_EQ(camera.GetTransform().Position(), Vector3(2, 14, -2));
    const Vector3 toAim = glm::normalize(Vector3(2, 0, 18) - camera.GetTransform().Position());
    EXPECT_NEAR(glm::dot(camera.GetTransform().Forward(), toAim), 1.0f, 1e-4f);
    EXPECT_TRUE(camera.State().hasLookAt);
    // The point given to the brain includes the offset, so a blend swings around the aim and not
    // around the target's origin.
    EXPECT_EQ(camera.State().lookAtPoint, Vector3(2, 0, 18));

    giant.GetTransform().SetPosition({2, 0, 30});
    Seconds(3.0f);
    const Vector3 later = glm::normalize(Vector3(2, 0, 38) - camera.GetTransform().Position());
    EXPECT_NEAR(glm::dot(camera.GetTransform().Forward(), later), 1.0f, 1e-3f);
}

TEST_F(CameraRigTest, NoiseShakesWithinItsAmplitudeAndGainZeroIsStill) {
    VirtualCamera& camera = Camera("Follow", 5, {1, 2, 3});
    // The first vector limits the shift along each axis and the second the turn in degrees. The
    // amplitude gain multiplies both.
    camera.SetNoiseProfile({0.2f, 0.1f, 0.0f}, {1.0f, 2.0f, 0.5f}, 2.0f);

    camera.SetAmplitudeGain(0.0f);
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // Exact equality, because a gain of 0 must leave no trace of the noise.
        ASSERT_EQ(Shown(), Vector3(1, 2, 3));
        ASSERT_LT(AngleBetween(brain->GetTransform().Rotation(), engine::math::Identity()), 1e-4f);
    }

    camera.SetAmplitudeGain(2.0f);  // a shake of intensity 0.4 sets 5 x 0.4; it starts at once
    Frames(1);
    Vector3 largest = glm::abs(Shown() - Vector3(1, 2, 3));
    float largestTurn = 0.0f;
    float travelled = 0.0f;
    Vector3 last = Shown();
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const Vector3 offset = Shown() - Vector3(1, 2, 3);
        largest = glm::max(largest, glm::abs(offset));
        largestTurn =
            std::max(largestTurn, AngleBetween(brain->GetTransform().Rotation(), engine::math::Identity()));
        travelled += glm::length(Shown() - last);
        // Smooth: no frame jumps across the range.
        ASSERT_LT(glm::length(Shown() - last), 0.2f);
        last = Shown();
    }
    // With a gain of 2 the shift limits are 0.2 x 2 = 0.4 in x, 0.1 x 2 = 0.2 in y and 0 in z.
    EXPECT_LE(largest.x, 0.4f + 1e-4f);
    EXPECT_LE(largest.y, 0.2f + 1e-4f);
    EXPECT_LE(largest.z, 1e-5f);
    EXPECT_GT(largest.x, 0.1f);  // it does move, by a fair share of the amplitude
    EXPECT_GT(travelled, 0.5f);
    EXPECT_GT(largestTurn, 0.5f);
    // The turn limits of 1, 2 and 0.5 degrees combine to a length of about 2.29, doubled by the
    // gain to about 4.58.
    EXPECT_LE(largestTurn, 2.0f * std::sqrt(1.0f + 4.0f + 0.25f) + 1e-3f);
    // The transform of the virtual camera carries no noise, so damping does not chase it.
    EXPECT_EQ(camera.GetTransform().Position(), Vector3(1, 2, 3));

    // A frequency gain of 0 stops the noise from advancing but doesn't remove it, so the shown
    // offset stays exactly where it was.
    camera.SetFrequencyGain(0.0f);  // frozen noise: a held offset
    const Vector3 held = Shown();
    Frames(10);
    EXPECT_EQ(Shown(), held);
}

}  // namespace
