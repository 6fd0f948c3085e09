#include "game/gameplay/autoplay/autoplay.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/platform/screen.h"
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
// A button is tapped once it has been there to tap for this long, as a player would.
constexpr double ReactionSeconds = 0.35;
constexpr double AskAgainSeconds = 0.4;
// The swipe controller ignores swipes for 3 s after an upward one.
constexpr double SwipeCooldown = 3.2;
constexpr float SwipePixels = 260.0f;
constexpr float SteerGain = 0.35f;
// The most the finger moves in one frame, in world units of the giant's way.
constexpr float MaxStepPerFrame = 0.2f;
constexpr float FingerHeight = 0.42f;  // of the screen, above the size buttons
constexpr float Corridor = 4.0f;
// The feel for the finger a player gets from the first drags: half the screen's width sweeps the
// giant across the corridor.
constexpr float ScreenWidthsPerUnit = 0.5f / (2.0f * Corridor);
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

// The object at the path, shown or not; null when the scene has none. A fresh lookup does not wait
// for the retry: an object made since the last try is found at once.
engine::GameObject* Resolve(engine::Scene& scene, const char* path, bool fresh = false) {
    Lookup& lookup = Lookups()[path];
    if (!lookup.object && (fresh || FrameNumber() >= lookup.retryAt)) {
        lookup.object = scene.Find(path);
        lookup.retryAt = FrameNumber() + RetryFrames;
    }
    return lookup.object.Get();
}

engine::GameObject* FindActive(engine::Scene& scene, const char* path) {
    engine::GameObject* object = Resolve(scene, path);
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
// While the screen is shown the button must be there: a bot that waited for a button that does
// not exist would stand still until the run's time is up.
struct ScreenButton {
    const char* screen;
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

const char* const MediationAdScreen = "MediationAd(Clone)";
const char* const StoreReviewScreen = "StoreReviewDialog(Clone)";
const char* const FakeAdScreen = "Services/AdsCanvas/FakeAdPanel/Content";
const char* const PolicyScreen = "Canvas/PolicyPanel/Content";
const char* const ReviveScreen = "Canvas/RevivePanel/Content";
const char* const RewardScreen = "Canvas/RewardPanel/Content";
const char* const SummaryScreen = "Canvas/LevelSummaryPanel/Content";
const char* const RateScreen = "Canvas/RatePanel/Content";
const char* const HomeScreen = "Canvas/HomePanel/Content";
const char* const LevelScreen = "Canvas/LevelPanel/Content";

const ScreenButton ScreenButtons[] = {
    // The stand-ins' own screens lie over the game's.
    {MediationAdScreen, "MediationAd(Clone)/TopBar/Close", &Always},
    {StoreReviewScreen, "StoreReviewDialog(Clone)/Sheet/NotNow", &Always},
    {FakeAdScreen, "Services/AdsCanvas/FakeAdPanel/Content/Card/Rewarded/Watched", &Always},
    {FakeAdScreen, "Services/AdsCanvas/FakeAdPanel/Content/Card/Interstitial/Watched", &Always},
    {PolicyScreen, "Canvas/PolicyPanel/Content/Card/AcceptButton", &Always},
    {ReviveScreen, ReviveWithAd, &ReviveAd},
    {ReviveScreen, ReviveWithCurrency, &ReviveCurrency},
    {ReviveScreen, "Canvas/RevivePanel/Content/Safe/TryAgainGroup/Button", &DeclineRevive},
    {RewardScreen, "Canvas/RewardPanel/Content/Safe/ClaimBasicGroup/Button", &Always},
    {SummaryScreen, "Canvas/LevelSummaryPanel/Content/Safe/NextGroup/Button", &Always},
    {RateScreen, "Canvas/RatePanel/Content/Card/LaterButton", &Always},
    {HomeScreen, "Canvas/HomePanel/Content/PlayButton", &Always},
};

// The level screen's own buttons, asked for while the giant runs.
const ScreenButton SizeButtons[] = {
    {LevelScreen, BigButton, &Always},
    {LevelScreen, SmallButton, &Always},
};

std::span<const ScreenButton> ScreenButtonList() {
    return ScreenButtons;
}

std::span<const ScreenButton> SizeButtonList() {
    return SizeButtons;
}

class Bot {
public:
    explicit Bot(const Settings& chosen) : settings(chosen) {}

    void Frame() {
        if (!engine::SceneManager::HasActive()) {
            hand.Reset();
            return;
        }
        engine::Scene& scene = engine::SceneManager::Active();
        if (&scene != lastScene) {
            lastScene = &scene;
            ForgetScene();
        }
        ++FrameNumber();
        if (failure) {
            return;
        }
        if (const ScreenButton* missing = MissingButton(scene)) {
            failure = std::string("the shown screen '") + missing->screen + "' has no button '" +
                      missing->path + "' to press";
            engine::Log::Error("Autoplay: " + *failure + "; the bot stops playing.");
            hand.Reset();
            return;
        }
        const double now = engine::Time::GameTimeAsDouble();
        FollowLevel(scene);
        if (!hand.Busy() && !TapScreens(scene, now)) {
            Play(scene, now);
        }
        hand.Feed();
    }

    void Finish() { hand.Reset(); }
    [[nodiscard]] const std::optional<std::string>& Failure() const { return failure; }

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

    const ScreenButton* MissingButton(engine::Scene& scene) {
        for (const std::span<const ScreenButton> buttons : {ScreenButtonList(), SizeButtonList()}) {
            for (const ScreenButton& button : buttons) {
                if (FindActive(scene, button.screen) != nullptr &&
                    Resolve(scene, button.path, true) == nullptr && button.wanted(settings, scene)) {
                    return &button;
                }
            }
        }
        return nullptr;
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
        if (game == nullptr || game->state != State::GameIsRunning || giant == nullptr ||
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
        const float lead = std::max(8.0f, LeadSeconds * runner.speed);

        if (const std::optional<Scale> ask = SizeToAsk(course, runner, policy, lead);
            ask && now - lastAsk >= AskAgainSeconds) {
            const char* path = *ask == Scale::Big ? BigButton : SmallButton;
            if (const std::optional<engine::Vector2> point = TapPoint(scene, path)) {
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
        if (lane.crowdThreatened && now - lastSwipe >= SwipeCooldown) {
            lastSwipe = now;
            steering = false;
            hand.SwipeUp(engine::Vector2(static_cast<float>(engine::Screen::Width()) * 0.5f,
                                         static_cast<float>(engine::Screen::Height()) * 0.3f),
                         SwipePixels);
            return;
        }
        Steer(runner, lane.x);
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

    // Drags on the screen toward the wanted lane, a little each frame, watching where the giant
    // goes: only the pointer's screen position is fed, with no idea of the camera.
    void Steer(const Runner& runner, float targetX) {
        const float width = static_cast<float>(engine::Screen::Width());
        const float y = static_cast<float>(engine::Screen::Height()) * FingerHeight;
        if (!steering || !hand.Down()) {
            fingerX = width * 0.5f;
            steering = true;
            hand.Hold(engine::Vector2(fingerX, y));
            return;
        }
        const float step = std::clamp((targetX - runner.x) * SteerGain, -MaxStepPerFrame, MaxStepPerFrame);
        fingerX += step * ScreenWidthsPerUnit * width;
        if (fingerX < width * 0.1f || fingerX > width * 0.9f) {
            // Out of room on the screen: lift and put the finger down again in the middle.
            steering = false;
            hand.Lift();
            return;
        }
        hand.Hold(engine::Vector2(fingerX, y));
    }

    Settings settings;
    PointerHand hand;
    CourseSurvey survey;
    engine::Ref<LevelSpawner> spawner;
    engine::Scene* lastScene = nullptr;
    std::map<std::string, double> seen;
    std::optional<int> wrongId;
    double lastAsk = -1e9;
    double lastSwipe = -1e9;
    std::optional<float> lastZ;
    double lastTime = 0.0;
    float speed = 9.0f;
    bool steering = false;
    float fingerX = 0.0f;
    std::optional<std::string> failure;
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

std::optional<std::string> Failure() {
    return Instance() ? Instance()->Failure() : std::nullopt;
}

}  // namespace autoplay
