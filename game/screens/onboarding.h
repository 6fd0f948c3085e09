#pragma once
// The first-time lessons of the run, each shown once per install (a flag in the preference store,
// set when the player has done what it asks):
// - drag: in the first level an animated hand drags across the lower screen until the player
//   first drags;
// - size: in the second level the run slows before the first size test that needs a button, the
//   button beats and "Tap BIG!" or "Tap SMALL!" says which, until the player presses it;
// - swipe: the first time a crowd walks toward a danger an upward swipe dodges, the run slows and
//   "Swipe up!" shows with a hand swiping, until the player swipes up.
// A lesson also ends, without its flag, when its moment has passed or the level ends.

#include <optional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/core/events/scale.h"

class CourseLookout;
class LevelStarted;
class SizeButtonPulse;
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

enum class Lesson { None, Drag, Size, Swipe };

class Onboarding : public engine::Component {
    ENGINE_COMPONENT(Onboarding)
public:
    static constexpr const char* DragDoneKey = "OnboardingDragDone";
    static constexpr const char* SizeDoneKey = "OnboardingSizeDone";
    static constexpr const char* SwipeDoneKey = "OnboardingSwipeDone";

    engine::Ref<engine::ui::Image> hand;
    engine::Ref<engine::GameObject> dragTrack;
    engine::Ref<engine::GameObject> promptBig;
    engine::Ref<engine::GameObject> promptSmall;
    engine::Ref<engine::GameObject> promptSwipe;
    // The beat of the size buttons; the one on this object when not given.
    engine::Ref<SizeButtonPulse> pulse;
    // The level indices (from 0) of the drag and size lessons.
    int dragLevel = 0;
    int sizeLevel = 1;
    // Where the hand's fingertip goes, in the hand's parent rectangle from its bottom middle.
    float dragHeight = 700.0f;
    float dragHalfWidth = 300.0f;
    // The tops of the size buttons, where the hand taps from above.
    engine::Vector2 bigButtonPoint{250.0f, 480.0f};
    engine::Vector2 smallButtonPoint{-250.0f, 480.0f};
    engine::Vector2 swipeFrom{0.0f, 560.0f};
    float swipeLength = 380.0f;
    // How far before the size test (world units) the size lesson starts: early enough to take the
    // food of the right size on the way.
    float sizeLessonDistance = 40.0f;
    // How far before the crowd's front meets the danger the swipe lesson starts.
    float swipeLessonDistance = 12.0f;
    float slowTimeScale = 0.3f;
    // Seconds of real time the slowing and the speeding up again take.
    float easeSeconds = 0.3f;
    // A drag counts once the finger has moved this part of the screen's width.
    float dragScreenPart = 0.03f;

    void Awake() override;
    void Update() override;

    [[nodiscard]] Lesson Showing() const { return lesson; }
    // True while this component holds the game's time scale below 1.
    [[nodiscard]] bool Slowing() const { return driving; }

private:
    void OnLevelStarted(const LevelStarted& e);
    void OnReviveUsed();
    void OnLevelEnded();
    void OnBig();
    void OnSmall();
    void OnSwipeUp();

    void Arm();
    void Begin(Lesson next, std::optional<Scale> button = std::nullopt);
    // Ends the lesson shown; done stores its flag.
    void End(bool done);
    void StopSlowing(bool atOnce);
    void DriveTimeScale();
    void WatchDrag();
    void Animate();

    [[nodiscard]] CourseLookout* Lookout();

    engine::Ref<CourseLookout> lookout;
    Lesson lesson = Lesson::None;
    std::optional<Scale> lessonButton;
    int levelIndex = -1;
    bool running = false;
    bool sizeArmed = false;
    bool swipeArmed = false;
    // The time scale this component set last, while it drives it.
    bool driving = false;
    bool slowing = false;
    float drivenScale = 1.0f;
    // The time scale the lesson found and gives back.
    float baseScale = 1.0f;
    float animation = 0.0f;
    bool pressed = false;
    float pressX = 0.0f;
};
