/*
 * Raises CameraBlinkRequested and reads the flash from the weight of the PostProcessVolume beside
 * the CameraBlink: 0 is invisible, 1 is the full flash. The volume is added before the blink,
 * because a blink that finds none logs an error and ignores requests. The tests follow the fade
 * through animationSequence.
 */
#include "game/camera/camera_blink.h"

#include "engine/core/log.h"
#include "engine/render/components/post_process_volume.h"
#include "game/core/events/camera_events.h"
#include "tests/game/camera/camera_fixture.h"

namespace {

class CameraBlinkTest : public CameraScene {
protected:
    void SetUp() override {
        CameraScene::SetUp();
        engine::GameObject& object = Create("Flash");
        volume = object.AddComponent<engine::PostProcessVolume>();
        blink = object.AddComponent<CameraBlink>();
    }

    engine::PostProcessVolume* volume = nullptr;
    CameraBlink* blink = nullptr;
};

TEST_F(CameraBlinkTest, StartsInvisibleFlashesToFullAndFadesOutInAQuarterSecond) {
    EXPECT_EQ(volume->Weight(), 0.0f);

    CameraBlinkRequested::Raise();
    EXPECT_EQ(volume->Weight(), 1.0f);
    Seconds(0.1f);
    EXPECT_GT(volume->Weight(), 0.0f);
    EXPECT_LT(volume->Weight(), 1.0f);
    // 0.1 s and 0.17 s make 0.27 s, just past the quarter second that the fade lasts.
    Seconds(0.17f);
    EXPECT_EQ(volume->Weight(), 0.0f);
    EXPECT_FALSE(blink->animationSequence.IsActive());
}

TEST_F(CameraBlinkTest, ARequestDuringAFadeCompletesTheRunningOneFirst) {
    CameraBlinkRequested::Raise();
    Seconds(0.1f);
    // A copy of the handle still refers to the first fade after the second request has replaced
    // the one in the field.
    const engine::SequenceHandle first = blink->animationSequence;

    CameraBlinkRequested::Raise();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(blink->animationSequence.IsActive());
    Seconds(0.3f);
    EXPECT_EQ(volume->Weight(), 0.0f);
}

TEST_F(CameraBlinkTest, WithoutAVolumeItSaysSoAndDoesNothing) {
    engine::LogCapture log;
    CameraBlink* lonely = Create("No Volume").AddComponent<CameraBlink>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "needs a PostProcessVolume"));
    CameraBlinkRequested::Raise();
    EXPECT_FALSE(lonely->animationSequence.IsActive());
}

}  // namespace
