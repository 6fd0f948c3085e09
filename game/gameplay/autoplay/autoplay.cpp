/*
 * Plays the game with a simulated finger. Once a frame, before the frame runs, the bot picks up a
 * new level on stage, taps a screen button that is ready, and otherwise plays the running level:
 * it asks for a size, swipes up when the crowd is threatened, or steers towards a lane.
 * CourseSurvey supplies the course these choices are made from, and PointerHand carries the
 * gestures out over the frames. Start and Stop control the single bot and its frame system, and a
 * change of scene drops the objects found in the old one.
 */
#include "game/gameplay/autoplay/autoplay.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/platform/screen.h"
#include "engine/render/components/camera.h"
#include "engine/scene/frame.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_utility.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/flow/game.h"
#include "game/flow/level_spawner.h"
#include "game/gameplay/autoplay/course_survey.h"
#include "game/gameplay/autoplay/pointer_hand.h"
#include "game/gameplay/crowd/crowd.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/gameplay/giant/player_moving.h"

namespace autoplay {
namespace {

constexpr const char* SystemName = "autoplay";
// The finger's depth in front of the camera, as the steering reads it.
constexpr float TouchDepth = 35.0f;
// A button is tapped once it has been there to tap for this long, as a player would.
constexpr double ReactionSeconds = 0.35;
// Least time between two taps on the size buttons.
constexpr double AskAgainSeconds = 0.4;
// The swipe controller ignores swipes for 3 s after an upward one.
constexpr double SwipeCooldown = 3.2;
constexpr float SwipePixels = 260.0f;
constexpr float SteerGain = 0.35f;
constexpr float MaxStepPerFrame = 0.2f;
constexpr float FingerHeight = 0.42f;  // of the screen, above the size buttons
constexpr float Corridor = 4.0f;
constexpr float StragglerDistance = 6.0f;
// Seconds of running before an obstacle at which the bot asks for its size.
constexpr float LeadSeconds = 1.5f;

const char* const BigButton = "Canvas/LevelPanel/Content/SizeButtons/BigButton";
const char* const SmallButton = "Canvas/LevelPanel/Content/SizeButtons/SmallButton";
const char* const ReviveWithAd = "Canvas/RevivePanel/Content/Safe/Offer/AdReviveGroup/Button";
const char* const ReviveWithCurrency = "Canvas/RevivePanel/Content/Safe/Offer/CurrencyReviveGroup/Button";

// Screens' buttons by path. A path lookup walks the whole scene, so found objects are kept and a
// path that found nothing is tried again only every few frames.
struct Lookup {
    engine::Ref<engine::GameObject> object;
    // The frame number from which a failed search may be repeated.
    int retryAt = 0;
};
std::map<std::string, Lookup, std::less<>>& Lookups() {
    static std::map<std::string, Lookup, std::less<>> lookups;
    return lookups;
}
int& FrameNumber() {
    static int frame = 0;
    return frame;
}
constexpr int RetryFrames = 15;

engine::GameObject* FindActive(engine::Scene& scene, const char* path) {
    Lookup& lookup = Lookups()[path];
    // An empty reference, whether never found or since destroyed, leads to a new search, but not
    // before retryAt: a miss at frame 100 is repeated at frame 115 at the earliest. An object that
    // was found but is inactive stays cached, so a screen that opens later needs no new search.
    if (!lookup.object && FrameNumber() >= lookup.retryAt) {
        lookup.object = scene.Find(path);
        lookup.retryAt = FrameNumber() + RetryFrames;
    }
    engine::GameObject* object = lookup.object.Get();
    return object != nullptr && object->ActiveInHierarchy() ? object : nullptr;
}

// Walks up the parents, starting with the object itself, so an object counts as being within
// itself. Null gives false.
bool IsWithin(const engine::GameObject* object, const engine::GameObject& ancestor) {
    for (const engine::Transform* at = object != nullptr ? &object->GetTransform() : nullptr; at != nullptr;
         at = at->Parent()) {
        if (&at->GetGameObject() == &ancestor) {
            return true;
        }
    }
    return false;
}

// Where to tap a button that a player could tap now: shown, interactable and not covered.
std::optional<engine::Vector2> TapPoint(engine::Scene& scene, const char* path) {
    engine::GameObject* object = FindActive(scene, path);
    if (object == nullptr) {
        return std::nullopt;
    }
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(&object->GetTransform());
    const engine::ui::Selectable* button = object->GetComponent<engine::ui::Selectable>();
    if (rect == nullptr || button == nullptr || !button->IsInteractable()) {
        return std::nullopt;
    }
    const engine::Vector2 centre = engine::ui::ScreenCenter(*rect);
    // The topmost graphic at the centre may be a label or icon inside the button, which still
    // counts as the button; a graphic from elsewhere means that it is covered.
    const engine::ui::Graphic* top = engine::ui::EventSystem::Raycast(centre);
    if (top == nullptr || !IsWithin(&top->GetGameObject(), *object)) {
        return std::nullopt;
    }
    return centre;
}

// A button of a screen and whether the bot presses it under its settings, topmost screens first.
struct ScreenButton {
    const char* path;
    bool (*wanted)(const Settings&, engine::Scene&);
};

bool Always(const Settings&, engine::Scene&) {
    return true;
}

bool ReviveAd(const Settings& settings, engine::Scene&) {
    return settings.revive == ReviveChoice::WithAd;
}

bool ReviveCurrency(const Settings& settings, engine::Scene&) {
    return settings.revive == ReviveChoice::WithCurrency;
}

// Declining when asked to, or when the revive asked for is not on offer.
bool DeclineRevive(const Settings& settings, engine::Scene& scene) {
    switch (settings.revive) {
        case ReviveChoice::Decline:
            return true;
        case ReviveChoice::WithAd:
            // TapPoint makes the same test that the tap itself needs, so an offer that is hidden,
            // disabled or covered counts as absent.
            return !TapPoint(scene, ReviveWithAd);
        case ReviveChoice::WithCurrency:
            return !TapPoint(scene, ReviveWithCurrency);
    }
    return true;
}

// The order is the priority: TapScreens goes through the entries from the top and taps the first
// one that has been ready long enough.
const ScreenButton ScreenButtons[] = {
    // The stand-ins' own screens lie over the game's.
    {"MediationAd(Clone)/TopBar/Close", &Always},
    {"StoreReviewDialog(Clone)/Sheet/NotNow", &Always},
    {"Services/AdsCanvas/FakeAdPanel/Content/Dim/Rewarded/Watched", &Always},
    {"Services/AdsCanvas/FakeAdPanel/Content/Dim/Interstitial/Watched", &Always},
    {"Canvas/PolicyPanel/Content/Card/AcceptButton", &Always},
    {ReviveWithAd, &ReviveAd},
    {ReviveWithCurrency, &ReviveCurrency},
    {"Canvas/RevivePanel/Content/Safe/TryAgainGroup/Button", &DeclineRevive},
    {"Canvas/RewardPanel/Content/Safe/ClaimBasicGroup/Button", &Always},
    {"Canvas/LevelSummaryPanel/Content/Safe/NextGroup/Button", &Always},
    {"Canvas/RatePanel/Content/Card/LaterButton", &Always},
    {"Canvas/HomePanel/Content/PlayButton", &Always},
};

// Holds what the bot remembers between frames: the survey of the level, the buttons it has seen,
// the speed estimate and the state of the steering finger.
class Bot {
public:
    explicit Bot(const Settings& chosen) : settings(chosen) {}

    void Frame() {
        if (!engine::SceneManager::HasActive()) {
            hand.Reset();
            return;
        }
        engine::Scene& scene = engine::SceneManager::Active();
        // Found objects and the survey belong to one scene, so they are dropped before anything
        // below uses them.
        if (&scene != lastScene) {
            lastScene = &scene;
            ForgetScene();
        }
        ++FrameNumber();
        const double now = engine::Time::GameTimeAsDouble();
        FollowLevel(scene);
        // While a tap or swipe is still under way no new decision is made, but Feed must run each
        // frame to carry the gesture on. An open screen goes before steering.
        if (!hand.Busy() && !TapScreens(scene, now)) {
            Play(scene, now);
        }
        hand.Feed();
    }

    void Finish() { hand.Reset(); }

private:
    void ForgetScene() {
        Lookups().clear();
        hand.Reset();
        survey.Clear();
        spawner = nullptr;
        steering = false;
        seen.clear();
        wrongId.reset();
    }

    // A new level on stage is read at once, while the revive flag still tells a revived run.
    void FollowLevel(engine::Scene& scene) {
        if (!spawner) {
            spawner = scene.FindObjectOfType<LevelSpawner>();
        }
        const LevelSpawner* levels = spawner.Get();
        engine::GameObject* level = levels != nullptr ? levels->currentLevel.Get() : nullptr;
        // Comparing with the surveyed root makes each level be read once; a level still under
        // construction is left for a later frame.
        if (level == nullptr || level == survey.Root() || level->UnderConstruction()) {
            return;
        }
        survey.Read(*level);
        wrongId.reset();
        const Game* game = Game::Instance();
        // In Wrong mode one demand is picked to be answered wrongly, the first decisive one. A
        // revived run gets none, so the bot does not fail at the same point again.
        if (settings.mode == Mode::Wrong && (game == nullptr || !game->isRevive)) {
            if (const std::optional<int> first = FirstDecisive(survey.GetCourse())) {
                // The id is kept rather than the index, and Play looks the index up again after
                // each refresh of the survey.
                wrongId = survey.DemandId(*first);
            }
        }
        // The new giant starts elsewhere, and measuring from the old position would turn that jump
        // into a speed.
        lastZ.reset();
    }

    bool TapScreens(engine::Scene& scene, double now) {
        for (const ScreenButton& button : ScreenButtons) {
            if (!button.wanted(settings, scene)) {
                continue;
            }
            const std::optional<engine::Vector2> point = TapPoint(scene, button.path);
            if (!point) {
                // A button that can't be tapped at the moment loses its first sighting, so its
                // reaction time starts over when it returns.
                seen.erase(button.path);
                continue;
            }
            // try_emplace keeps the time of the first sighting: a button first seen at 10.0 s is
            // tapped from 10.35 s on. Removing the entry at the tap makes a button that stays on
            // screen wait its time again.
            const auto [at, fresh] = seen.try_emplace(button.path, now);
            if (!fresh && now - at->second >= ReactionSeconds) {
                seen.erase(at);
                Tap(*point);
                return true;
            }
        }
        return false;
    }

    void Tap(engine::Vector2 at) {
        hand.Tap(at);
        // The tap has taken the finger away from the drag, so steering must begin with a new hold.
        steering = false;
    }

    void Play(engine::Scene& scene, double now) {
        const Game* game = Game::Instance();
        engine::Transform* giant = PlayerMoving::movingTransform.Get();
        engine::Camera* camera = engine::Camera::Main();
        // Outside a running level, or without a giant, camera or surveyed level, the finger is
        // lifted so that no drag carries over.
        if (game == nullptr || game->state != State::GameIsRunning || giant == nullptr || camera == nullptr ||
            survey.Root() == nullptr) {
            hand.Lift();
            steering = false;
            return;
        }
        survey.Refresh();
        const Course& course = survey.GetCourse();
        const Runner runner = ReadRunner(*giant, now);
        Policy policy;
        if (wrongId) {
            policy.wrongAt = survey.DemandIndex(*wrongId);
        }
        // The look-ahead distance grows with speed: 13.5 at a speed of 9, and never less than 8
        // for a slow giant.
        const float lead = std::max(8.0f, LeadSeconds * runner.speed);

        if (const std::optional<Scale> ask = SizeToAsk(course, runner, policy, lead);
            ask && now - lastAsk >= AskAgainSeconds) {
            const char* path = *ask == Scale::Big ? BigButton : SmallButton;
            if (const std::optional<engine::Vector2> point = TapPoint(scene, path)) {
                // The time is noted only when the button can be tapped; otherwise the bot steers
                // on this frame and asks again on the next.
                lastAsk = now;
                if (const std::optional<int> next = NextDemand(course, runner.z)) {
                    engine::Log::Info(std::string("Autoplay: ") + (*ask == Scale::Big ? "big" : "small") +
                                      " for the " + course.demands[static_cast<size_t>(*next)].name);
                }
                Tap(*point);
                return;
            }
        }
        const LaneChoice lane = ChooseLane(course, runner, policy, Corridor, lead);
        // The wait is a little longer than the controller's own pause, so a swipe is not spent
        // while it would be ignored.
        if (lane.crowdThreatened && now - lastSwipe >= SwipeCooldown) {
            lastSwipe = now;
            steering = false;
            hand.SwipeUp(engine::Vector2(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f),
                         SwipePixels);
            return;
        }
        Steer(*camera, runner, lane.x);
    }

    Runner ReadRunner(const engine::Transform& giant, double now) {
        Runner runner;
        const engine::Vector3 at = giant.Position();
        runner.x = at.x;
        runner.z = at.z;
        runner.scale = PlayerController::scale;
        // Needs an earlier position and time that has moved on, which also rules out a division by
        // zero.
        if (lastZ && now > lastTime) {
            const float measured = (at.z - *lastZ) / static_cast<float>(now - lastTime);
            // Standstills and jumps are left out of the estimate. The rest is smoothed: from 9.0,
            // a measured 10.0 moves the speed to 9.2.
            if (measured > 1.0f && measured < 30.0f) {
                speed += (measured - speed) * 0.2f;
            }
        }
        lastZ = at.z;
        lastTime = now;
        runner.speed = speed;
        const engine::Transform* centre = Crowd::crowdCenter.Get();
        if (centre != nullptr) {
            float left = 0.0f;
            float right = 0.0f;
            float depth = 0.0f;
            bool any = false;
            const engine::Vector3 middle = centre->Position();
            for (const engine::Ref<engine::GameObject>& person : Crowd::people) {
                const engine::GameObject* man = person.Get();
                const engine::NavMeshAgent* agent =
                    man != nullptr ? man->GetComponent<engine::NavMeshAgent>() : nullptr;
                if (agent == nullptr || !agent->Enabled()) {
                    continue;
                }
                const engine::Vector3 p = man->GetTransform().Position();
                if (std::abs(p.z - middle.z) > StragglerDistance) {
                    continue;  // left behind somewhere: the lane no longer matters to him
                }
                // The extents are measured from the giant, not from the crowd's centre, with 0.3
                // added for a body's width. With the giant at x 1.0 and a man at -0.5, left
                // becomes 1.8 and right stays 0, since neither falls below 0.
                left = std::max(left, at.x - p.x + 0.3f);
                right = std::max(right, p.x - at.x + 0.3f);
                depth = std::max(depth, std::abs(p.z - middle.z) + 0.3f);
                any = true;
            }
            // Stays false when all the people are stragglers or have no enabled agent, even though
            // a crowd centre exists.
            runner.hasCrowd = any;
            runner.crowdZ = middle.z;
            runner.crowdLeft = left;
            runner.crowdRight = right;
            runner.crowdDepth = std::max(0.8f, depth);
        }
        return runner;
    }

    // Drags so that the point under the finger moves by the wanted step; the camera's own motion
    // between frames is taken out by aiming at a world x rather than a screen x.
    void Steer(const engine::Camera& camera, const Runner& runner, float targetX) {
        const float width = static_cast<float>(engine::Screen::Width());
        const float y = static_cast<float>(engine::Screen::Height()) * FingerHeight;
        // The world x at both screen edges, taken at the finger's depth, gives the straight-line
        // mapping between screen and world used below.
        const float left = camera.ScreenToWorldPoint(engine::Vector3(0.0f, y, TouchDepth)).x;
        const float right = camera.ScreenToWorldPoint(engine::Vector3(width, y, TouchDepth)).x;
        // Without a usable width the mapping back to the screen would divide by almost zero.
        if (std::abs(right - left) < 1e-3f) {
            return;
        }
        // The first frame only puts the finger down in the middle; the drag starts on the next one
        // from that point.
        if (!steering || !hand.Down()) {
            fingerWorldX = left + (right - left) * 0.5f;
            steering = true;
            hand.Hold(engine::Vector2(width * 0.5f, y));
            return;
        }
        // The step is a share of the distance to the lane, with a limit: 0.4 away gives 0.14,
        // while 1.0 away would give 0.35 and is cut to 0.2.
        const float step = std::clamp((targetX - runner.x) * SteerGain, -MaxStepPerFrame, MaxStepPerFrame);
        fingerWorldX += step;
        const float screenX = (fingerWorldX - left) / (right - left) * width;
        if (screenX < width * 0.1f || screenX > width * 0.9f) {
            // Out of room on the screen: lift and put the finger down again in the middle.
            steering = false;
            hand.Lift();
            return;
        }
        hand.Hold(engine::Vector2(screenX, y));
    }

    Settings settings;
    PointerHand hand;
    CourseSurvey survey;
    engine::Ref<LevelSpawner> spawner;
    // Used only to notice a change of scene by its address, never to reach into the scene.
    engine::Scene* lastScene = nullptr;
    // When each button, by path, was first found ready to tap.
    std::map<std::string, double> seen;
    std::optional<int> wrongId;
    // Far in the past, so the first request need not wait; lastSwipe starts the same way.
    double lastAsk = -1e9;
    double lastSwipe = -1e9;
    std::optional<float> lastZ;
    double lastTime = 0.0;
    // The assumed speed until the first usable measurement; it is kept from level to level.
    float speed = 9.0f;
    bool steering = false;
    // Where the finger is in world x; it has meaning only while steering is true.
    float fingerWorldX = 0.0f;
};

// Empty while no bot runs, which is also what Running reports.
std::optional<Bot>& Instance() {
    static std::optional<Bot> bot;
    return bot;
}

}  // namespace

void Start(const Settings& settings) {
    // Stopping first lifts the old bot's finger and removes its system, so a second Start replaces
    // the bot instead of adding another system under the same name.
    Stop();
    Instance().emplace(settings);
    engine::Frame::AddSystem(engine::FramePhase::BeforeFrame, SystemName, [] {
        if (Instance()) {
            Instance()->Frame();
        }
    });
}

void Stop() {
    // Both parts are checked separately, so Stop may be called when nothing runs, as Start does
    // the first time.
    if (engine::Frame::HasSystem(SystemName)) {
        engine::Frame::RemoveSystem(SystemName);
    }
    if (Instance()) {
        // Resets the hand before the bot goes, so that no gesture is left unfinished.
        Instance()->Finish();
        Instance().reset();
    }
}

bool Running() {
    return Instance().has_value();
}

}  // namespace autoplay
