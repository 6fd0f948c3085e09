// Steering as a player feels it: the real main scene, whose follow camera chases the giant
// sideways and turns toward it, a finger fed to the pointer frame by frame, and the obstacle-free
// road so that only the finger moves the giant.

#include <cmath>
#include <vector>

#include "engine/render/components/camera.h"
#include "tests/scenario/road_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float TouchDepth = 35.0f;
constexpr float Corridor = 4.0f;
// Of the screen's height: over the track, above the size buttons.
constexpr float FingerHeight = 0.42f;

class SteeringInTheMainScene : public road_testing::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        LoadGame();
        ASSERT_TRUE(RunUntil([&] { return Clickable("Canvas/HomePanel/Content/PlayButton"); }, 5.0f));
        Play();
        ASSERT_TRUE(RunUntil([] { return Game::Instance()->state == State::GameIsRunning; }, 2.0f));
        Wait(1.0f);  // the follow camera settles behind the running giant
    }

    float X() { return Giant()->GetTransform().Position().x; }
    static float Width() { return static_cast<float>(engine::Screen::Width()); }
    static Vector2 At(float widthFraction) {
        return Vector2(Width() * widthFraction, static_cast<float>(engine::Screen::Height()) * FingerHeight);
    }
    // The world x distance between two screen points at the touch depth, through the main camera now.
    static float WorldDistance(Vector2 from, Vector2 to) {
        const engine::Camera* camera = engine::Camera::Main();
        return camera->ScreenToWorldPoint(Vector3(to, TouchDepth)).x -
               camera->ScreenToWorldPoint(Vector3(from, TouchDepth)).x;
    }
    static float CameraX() { return engine::Camera::Main()->GetTransform().Position().x; }

    void Finger(Vector2 at, int button = -1) {
        engine::Input::BeginFrame();
        engine::Input::FeedPointerPosition(at);
        if (button >= 0) {
            engine::Input::FeedPointerButton(0, button == 1);
        }
        RunFrame();
    }
    void Press(Vector2 at) { Finger(at, 1); }
    void Release(Vector2 at) { Finger(at, 0); }
    // Moves the held finger to the point over the frames, as a finger slides.
    void Slide(Vector2 from, Vector2 to, int frames) {
        for (int i = 1; i <= frames; ++i) {
            Finger(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        }
    }
    // A drag from the middle toward the world x, then the finger up and a second for the camera.
    void SteerTo(float x) {
        const float fraction = (x - X()) / WorldDistance(At(0.0f), At(1.0f));
        Press(At(0.5f));
        Slide(At(0.5f), At(0.5f + fraction), 10);
        Release(At(0.5f + fraction));
        Wait(1.0f);
    }
    void HoldStill(Vector2 at, float seconds) {
        const double end = engine::Time::GameTimeAsDouble() + seconds - 1e-6;
        while (engine::Time::GameTimeAsDouble() < end) {
            Finger(at);
        }
    }
};

TEST_F(SteeringInTheMainScene, AFingerHeldStillAfterADragHoldsTheGiantStillWhileTheCameraCatchesUp) {
    ASSERT_NEAR(X(), 0.0f, 1e-3f);
    const Vector2 start = At(0.5f);
    const Vector2 end = start + Vector2(60.0f, 0.0f);
    Press(start);
    Slide(start, end, 6);
    const float afterDrag = X();
    ASSERT_GT(afterDrag, 0.2f) << "a 60 px drag moves the giant";
    const float cameraBefore = CameraX();
    HoldStill(end, 1.0f);
    EXPECT_GT(std::abs(CameraX() - cameraBefore), 0.1f) << "the camera followed the giant during the hold";
    EXPECT_NEAR(X(), afterDrag, 0.05f) << "a finger held still moves nothing";
    Release(end);
}

TEST_F(SteeringInTheMainScene, ADragMovesTheGiantByTheFingersWayAtTheTouchDepth) {
    struct Case {
        const char* name;
        float startX;  // where the giant is steered first, so that the drag stays inside the corridor
        float from;    // of the screen's width
        float to;
    };
    const std::vector<Case> cases = {
        {"a quarter of the screen to the right", -2.0f, 0.375f, 0.625f},
        {"a quarter of the screen to the left", 2.0f, 0.625f, 0.375f},
        {"a small drag of 20 px", 0.0f, 0.5f, 0.5f + 20.0f / 1080.0f},
        {"a small drag of 40 px to the left", 0.0f, 0.5f, 0.5f - 40.0f / 1080.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteerTo(c.startX);
        const float start = X();
        const float expected = WorldDistance(At(c.from), At(c.to));
        Press(At(c.from));
        Slide(At(c.from), At(c.to), 15);
        HoldStill(At(c.to), 0.3f);
        EXPECT_NEAR(X() - start, expected, std::abs(expected) * 0.1f);
        Release(At(c.to));
    }
}

TEST_F(SteeringInTheMainScene, HalfTheScreensWidthSweepsTheGiantAcrossTheCorridor) {
    const float halfScreen = WorldDistance(At(0.25f), At(0.75f));
    EXPECT_NEAR(halfScreen, 2.0f * Corridor, 2.0f * Corridor * 0.1f)
        << "half the screen's width at the touch depth is about the corridor's width";

    Press(At(0.25f));
    Slide(At(0.25f), At(0.75f), 20);
    Release(At(0.75f));
    EXPECT_NEAR(X(), Corridor, 0.01f) << "from the middle, half a sweep and the giant is at the edge";
}

TEST_F(SteeringInTheMainScene, ADragPastTheEdgePinsTheGiantAtTheCorridorsEdge) {
    struct Case {
        float from;
        float to;
        float edge;
    };
    for (const Case& c :
         {Case{0.2f, 1.0f, Corridor}, Case{0.95f, 0.0f, -Corridor}, Case{0.1f, 0.95f, Corridor}}) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << " to " << c.to);
        Press(At(c.from));
        Slide(At(c.from), At(c.to), 20);
        HoldStill(At(c.to), 0.5f);
        EXPECT_NEAR(X(), c.edge, 1e-3f);
        Release(At(c.to));
        Wait(0.5f);
    }
}

}  // namespace
