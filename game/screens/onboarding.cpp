/*
 * Runs a small state machine that shows at most one lesson at a time. Level events arm the
 * lessons, Update starts and drops them by asking the course lookout what lies ahead, and the
 * player's action ends them with a stored flag. Begin and End change what is visible, while
 * DriveTimeScale eases the clock on its own and may go on after End until the found scale is back.
 * Update therefore calls it even when no level is running.
 */
#include "game/screens/onboarding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/core/events/level_events.h"
#include "game/core/prefs.h"
#include "game/flow/events.h"
#include "game/flow/game.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/giant/course_lookout.h"
#include "game/screens/size_button_pulse.h"

namespace {

constexpr float DragPeriod = 1.6f;
constexpr float TapPeriod = 0.8f;
constexpr float SwipePeriod = 1.2f;

// Whether the screen point lies on a button of the screens (a press there is a tap, not a drag).
bool OnButton(engine::Vector2 point) {
    // The graphic hit may be a child of the button, such as its icon or label, so the walk goes up
    // through the parents until a Selectable turns up.
    const engine::ui::Graphic* top = engine::ui::EventSystem::Raycast(point);
    for (const engine::Transform* at = top != nullptr ? &top->GetTransform() : nullptr; at != nullptr;
         at = at->Parent()) {
        if (at->GetGameObject().GetComponent<engine::ui::Selectable>() != nullptr) {
            return true;
        }
    }
    return false;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

}  // namespace

void Onboarding::Reflect(engine::TypeBuilder<Onboarding>& type) {
    type.Field("hand", &Onboarding::hand)
        .Field("dragTrack", &Onboarding::dragTrack)
        .Field("promptBig", &Onboarding::promptBig)
        .Field("promptSmall", &Onboarding::promptSmall)
        .Field("promptSwipe", &Onboarding::promptSwipe)
        .Field("pulse", &Onboarding::pulse)
        .Field("dragLevel", &Onboarding::dragLevel)
        .Field("sizeLevel", &Onboarding::sizeLevel)
        .Field("dragHeight", &Onboarding::dragHeight)
        .Field("dragHalfWidth", &Onboarding::dragHalfWidth)
        .Field("bigButtonPoint", &Onboarding::bigButtonPoint)
        .Field("smallButtonPoint", &Onboarding::smallButtonPoint)
        .Field("swipeFrom", &Onboarding::swipeFrom)
        .Field("swipeLength", &Onboarding::swipeLength)
        .Field("sizeLessonDistance", &Onboarding::sizeLessonDistance)
        .Field("swipeLessonDistance", &Onboarding::swipeLessonDistance)
        .Field("slowTimeScale", &Onboarding::slowTimeScale)
        .Field("easeSeconds", &Onboarding::easeSeconds)
        .Field("dragScreenPart", &Onboarding::dragScreenPart);
}

void Onboarding::Awake() {
    if (!pulse) {
        pulse = GetGameObject().GetComponent<SizeButtonPulse>();
    }
    Keep(LevelStarted::Subscribe<&Onboarding::OnLevelStarted>(this));
    Keep(ReviveUsed::Subscribe<&Onboarding::OnReviveUsed>(this));
    Keep(LevelFinished::Subscribe<&Onboarding::OnLevelEnded>(this));
    Events& hub = RequireHub("Onboarding");
    Keep(hub.LevelFailed.Subscribe<&Onboarding::OnLevelEnded>(this));
    Keep(hub.CameraWin.Subscribe<&Onboarding::OnLevelEnded>(this));
    Keep(hub.Big.Subscribe<&Onboarding::OnBig>(this));
    Keep(hub.Small.Subscribe<&Onboarding::OnSmall>(this));
    Keep(hub.SwipeUp.Subscribe<&Onboarding::OnSwipeUp>(this));
    End(false);
}

void Onboarding::OnLevelStarted(const LevelStarted& e) {
    levelIndex = e.LevelIndex;
    Arm();
}

void Onboarding::OnReviveUsed() {
    Arm();
}

// Called at a level's start and again after a revive, which reuses the levelIndex kept from the
// start. End(false) comes first, so a lesson still showing is cleared before the flags are read
// afresh. Size and swipe are only armed here and wait for Update; drag has no distance to wait for
// and begins at once.
void Onboarding::Arm() {
    End(false);
    running = true;
    sizeArmed = levelIndex == sizeLevel && !Prefs::GetBool(SizeDoneKey);
    swipeArmed = !Prefs::GetBool(SwipeDoneKey);
    if (levelIndex == dragLevel && !Prefs::GetBool(DragDoneKey)) {
        Begin(Lesson::Drag);
    }
}

void Onboarding::OnLevelEnded() {
    running = false;
    sizeArmed = false;
    swipeArmed = false;
    End(false);
    // End alone would let the scale ease back over the next frames; this call restores it at once,
    // and to 1 rather than to baseScale.
    StopSlowing(true);
}

void Onboarding::OnBig() {
    if (lesson == Lesson::Size && lessonButton == Scale::Big) {
        End(true);
    }
}

void Onboarding::OnSmall() {
    if (lesson == Lesson::Size && lessonButton == Scale::Small) {
        End(true);
    }
}

void Onboarding::OnSwipeUp() {
    if (lesson == Lesson::Swipe) {
        End(true);
    }
}

CourseLookout* Onboarding::Lookout() {
    // Searches the scene only while the cached reference is empty, which keeps the per-frame calls
    // from Update cheap. The result may still be null, so callers check it.
    if (engine::Scene* scene = GetGameObject().GetScene(); !lookout && scene != nullptr) {
        lookout = scene->FindObjectOfType<CourseLookout>();
    }
    return lookout.Get();
}

void Onboarding::Begin(Lesson next, std::optional<Scale> button) {
    lesson = next;
    lessonButton = button;
    animation = 0.0f;
    // A finger already down when the lesson begins does not count; WatchDrag waits for a new
    // press.
    pressed = false;
    SetShown(dragTrack, next == Lesson::Drag);
    SetShown(promptBig, next == Lesson::Size && button == Scale::Big);
    SetShown(promptSmall, next == Lesson::Size && button == Scale::Small);
    SetShown(promptSwipe, next == Lesson::Swipe);
    if (engine::ui::Image* image = hand.Get()) {
        image->GetGameObject().SetActive(next != Lesson::None);
    }
    if (SizeButtonPulse* beat = pulse.Get()) {
        beat->Insist(next == Lesson::Size ? button : std::nullopt);
    }
    if (next == Lesson::Size || next == Lesson::Swipe) {
        slowing = true;
        // If the scale is still easing back from an earlier lesson, baseScale must stay: reading
        // it again would take a half-slowed value, say 0.6, for the normal speed.
        if (!driving) {
            driving = true;
            drivenScale = engine::Time::TimeScale();
            // A melee's slower time comes back after the lesson, not full speed.
            baseScale = std::max(drivenScale, slowTimeScale);
        }
    }
    Animate();
}

void Onboarding::End(bool done) {
    // The key is chosen from lesson, so this must run before the reset below. Callers pass true
    // only while a lesson shows; with None the choice would fall through to the swipe key.
    if (done) {
        const char* key = lesson == Lesson::Drag   ? DragDoneKey
                          : lesson == Lesson::Size ? SizeDoneKey
                                                   : SwipeDoneKey;
        Prefs::SetBool(key, true);
        Prefs::Save();
        if (lesson == Lesson::Size) {
            sizeArmed = false;
        } else if (lesson == Lesson::Swipe) {
            swipeArmed = false;
        }
    }
    lesson = Lesson::None;
    lessonButton.reset();
    // Only the direction changes: driving stays set, so DriveTimeScale brings the scale back
    // gradually.
    slowing = false;
    SetShown(dragTrack, false);
    SetShown(promptBig, false);
    SetShown(promptSmall, false);
    SetShown(promptSwipe, false);
    if (engine::ui::Image* image = hand.Get()) {
        image->GetGameObject().SetActive(false);
    }
    if (SizeButtonPulse* beat = pulse.Get()) {
        beat->Insist(std::nullopt);
    }
}

void Onboarding::StopSlowing(bool atOnce) {
    slowing = false;
    if (atOnce && driving) {
        // Someone else's time scale (a melee, a slow motion) is left alone.
        if (engine::Time::TimeScale() == drivenScale) {
            engine::Time::SetTimeScale(1.0f);
        }
        driving = false;
    }
}

void Onboarding::Update() {
    if (running) {
        const Game* game = Game::Instance();
        const bool inPlay = game != nullptr && game->state != State::InMenu;
        if (lesson == Lesson::Drag) {
            WatchDrag();
        } else if (lesson == Lesson::Size) {
            CourseLookout* road = Lookout();
            // ButtonWanted returns an optional, so both no button and a different button end the
            // lesson. sizeArmed survives End(false), and the block below can start the lesson for
            // the other button in the same frame.
            if (!inPlay || road == nullptr || road->ButtonWanted(sizeLessonDistance) != lessonButton) {
                End(false);  // the test is behind, or a gate gave the size
            }
        } else if (lesson == Lesson::Swipe) {
            CourseLookout* road = Lookout();
            if (!inPlay || road == nullptr || !road->CrowdDangerWithin(swipeLessonDistance)) {
                End(false);
            }
        }
        if (lesson == Lesson::None && inPlay) {
            CourseLookout* road = Lookout();
            if (road != nullptr && sizeArmed) {
                if (const std::optional<Scale> button = road->ButtonWanted(sizeLessonDistance)) {
                    Begin(Lesson::Size, button);
                }
            }
            if (lesson == Lesson::None && road != nullptr && swipeArmed &&
                road->CrowdDangerWithin(swipeLessonDistance)) {
                Begin(Lesson::Swipe);
            }
        }
    }
    DriveTimeScale();
    Animate();
}

void Onboarding::DriveTimeScale() {
    if (!driving) {
        return;
    }
    if (engine::Time::TimeScale() != drivenScale) {
        driving = false;  // another part of the game took the time scale over
        return;
    }
    const float target = slowing ? slowTimeScale : baseScale;
    // A full ease takes easeSeconds of real time. With 0.3 for both fields, a frame of 1/60 s
    // moves the scale by 0.7 / 18, about 0.039, so 1 falls to 0.3 in 18 frames. The lower bound of
    // 0.01 avoids a division by zero.
    const float step =
        engine::Time::UnscaledDeltaTime() * (1.0f - slowTimeScale) / std::max(0.01f, easeSeconds);
    drivenScale =
        drivenScale < target ? std::min(target, drivenScale + step) : std::max(target, drivenScale - step);
    engine::Time::SetTimeScale(drivenScale);
    if (!slowing && drivenScale >= baseScale) {
        driving = false;
    }
}

void Onboarding::WatchDrag() {
    const engine::Vector2 at = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        // A press that began on a button leaves pressed false, so sliding off the button does not
        // end the lesson.
        pressed = !OnButton(at);
        pressX = at.x;
    }
    if (!engine::Input::GetMouseButton(0)) {
        pressed = false;
        return;
    }
    // The distance is horizontal and in pixels: 0.03 of a screen 1080 wide is 32.4, so a move of
    // 33 to either side counts.
    const float needed = dragScreenPart * static_cast<float>(engine::Screen::Width());
    if (pressed && std::abs(at.x - pressX) >= needed) {
        End(true);
    }
}

void Onboarding::Animate() {
    engine::ui::Image* image = hand.Get();
    auto* rect =
        image != nullptr ? dynamic_cast<engine::ui::RectTransform*>(&image->GetTransform()) : nullptr;
    if (rect == nullptr || lesson == Lesson::None) {
        return;
    }
    // Real time keeps the hand at its normal pace while the game is slowed.
    animation += engine::Time::UnscaledDeltaTime();
    constexpr float Turn = 2.0f * std::numbers::pi_v<float>;
    engine::Vector2 point{0.0f, dragHeight};
    float scale = 1.0f;
    float alpha = 1.0f;
    float turn = 0.0f;
    switch (lesson) {
        case Lesson::Drag:
            point.x = dragHalfWidth * std::sin(Turn * animation / DragPeriod);
            break;
        case Lesson::Size: {
            // A tap from above: the finger comes down on the top of the button and lifts again,
            // the hand clear of the button's icon and label.
            const float beat = std::fmod(animation, TapPeriod) / TapPeriod;
            // Half a sine wave in the first half of the beat, then a rest. At 0.2 s beat is 0.25
            // and down is 1: the hand sits on the point at scale 0.9. From 0.4 s on it waits 40
            // units higher at full size.
            const float down = beat < 0.5f ? std::sin(beat * Turn) : 0.0f;
            point = lessonButton == Scale::Big ? bigButtonPoint : smallButtonPoint;
            point.y += 40.0f * (1.0f - down);
            scale = 1.0f - 0.1f * down;
            turn = 180.0f;
            break;
        }
        case Lesson::Swipe: {
            const float beat = std::fmod(animation, SwipePeriod) / SwipePeriod;
            // The travel fills the first 70% of the beat and slows toward its end: at beat 0.35
            // travel is 0.5 and the hand has covered 0.75 of swipeLength, 285 of 380. For the last
            // 30% it stays at the top and fades, with alpha 0.5 at beat 0.85.
            const float travel = std::min(1.0f, beat / 0.7f);
            point = swipeFrom;
            point.y += swipeLength * (1.0f - (1.0f - travel) * (1.0f - travel));
            alpha = beat < 0.7f ? 1.0f : 1.0f - (beat - 0.7f) / 0.3f;
            break;
        }
        case Lesson::None:
            break;
    }
    // Position, scale, rotation and alpha are all written for each lesson because the lessons
    // share one hand; otherwise the half turn of a tap or the fade of a swipe would carry over.
    rect->SetAnchoredPosition(point);
    rect->SetLocalScale(engine::Vector3(scale));
    rect->SetLocalRotation(engine::math::Euler(0.0f, 0.0f, turn));
    engine::Color colour = image->GetColor();
    colour.a = alpha;
    image->SetColor(colour);
}
