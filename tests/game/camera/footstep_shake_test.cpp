// The shipped enemy giant's steps shake the camera: its walk cycle's footfalls reach the shake
// trigger on the same template, near the camera and while the level is on only.

#include "game/camera/footstep_shake.h"

#include <string>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/physics/physics_module.h"
#include "engine/render/components/camera.h"
#include "engine/render/render_module.h"
#include "engine/scene/assets.h"
#include "engine/scene/template.h"
#include "game/audio/audio_module.h"
#include "game/camera/camera_shake_trigger.h"
#include "game/core/events/camera_events.h"
#include "game/core/events/level_events.h"
#include "game/gameplay/gameplay_module.h"
#include "tests/game/camera/camera_fixture.h"

namespace {

// Adds to the camera scene the classes that the enemy's template is built from and a camera tagged
// as the main one. The types have to be registered before EnemyGiant instantiates the template.
class FootstepShakeTest : public CameraScene {
protected:
    void SetUp() override {
        CameraScene::SetUp();
        engine::RegisterRenderTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterPhysicsTypes();
        RegisterGameAudioTypes();
        RegisterGameplayTypes();
        engine::GameObject& lens = Create("Main Camera");
        lens.SetTag("MainCamera");
        lens.AddComponent<engine::Camera>();
    }

    // Each call makes a new instance, turned half round about the y axis; the caller destroys it
    // if it must not go on walking.
    engine::GameObject& EnemyGiant(const engine::Vector3& at) {
        engine::Template* source =
            engine::AssetDatabase::Load<engine::Template>("templates/enemies/EnemyGiant.template.json");
        return engine::Instantiate(*source, at, engine::math::Euler(0, 180, 0));
    }
};

TEST_F(FootstepShakeTest, TheShippedEnemyGiantCarriesItsStepsToItsShakeTrigger) {
    engine::GameObject& giant = EnemyGiant({2, 0, 30});
    const FootstepShake* steps = giant.GetComponent<FootstepShake>();
    ASSERT_NE(steps, nullptr);
    // The reference has to lead to this instance's own trigger, not to the one on the template it
    // was made from.
    EXPECT_EQ(steps->shakeTrigger.Get(), giant.GetComponent<CameraShakeTrigger>());
    ASSERT_NE(steps->animator.Get(), nullptr);
    EXPECT_EQ(steps->animator.Get(), giant.GetComponentInChildren<engine::Animator>());
}

TEST_F(FootstepShakeTest, EachFootfallNearTheTrackAndTheCameraShakesWhileTheLevelIsOn) {
    // Bounds for the number of requests, both inclusive. Each silent case fails one condition
    // only: the second is far in z with the same x, the third is nearer in z but 30 to the side,
    // and the last stands where the first does with only the state changed.
    struct Case {
        const char* name;
        engine::Vector3 at;
        bool running;
        int fewest;
        int most;
    };
    // The walk cycle lasts 0.66 s with two footfalls: three in each second.
    const std::vector<Case> cases = {
        {"walking near the camera", {2, 0, 30}, true, 5, 7},
        {"walking far down the track", {2, 0, 120}, true, 0, 0},
        {"walking far to the side", {30, 0, 20}, true, 0, 0},
        {"walking on the spot behind a menu", {2, 0, 30}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& giant = EnemyGiant(c.at);
        LevelStarted::Raise(0, 0, 1.0f);  // sets the walk going
        // Set after LevelStarted, so that the walk is started in the menu case too and only the
        // state keeps it from shaking the camera.
        game->state = c.running ? State::GameIsRunning : State::InMenu;
        Frames(6);  // into the walk
        // Listens only from here on, so steps taken while the walk begins aren't counted.
        Recorder<CameraShakeRequested> requests;
        // 120 frames are two seconds, about six footfalls; one more or less is allowed for,
        // depending on where in the cycle the count starts.
        Frames(120);
        EXPECT_GE(static_cast<int>(requests.Count()), c.fewest);
        EXPECT_LE(static_cast<int>(requests.Count()), c.most);
        for (const auto& request : requests.events) {
            EXPECT_FLOAT_EQ(request->Intensity, 0.25f);
        }
        // The frame after it lets the destruction take effect; a giant left over would add its
        // steps to the next case.
        engine::Destroy(giant);
        Frames(1);
    }
}

}  // namespace
