#pragma once
// The real main scene, headless, with every engine and game class registered as the executable
// does, an in-memory preference store, the privacy policy accepted, and the obstacle-free test
// road as the level, on which a test lays out its own gates, food and fail zone. The player is
// driven through real pointer clicks on named UI objects; the ad stand-in ends its ads by itself.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_module.h"
#include "engine/camera_rig/camera_rig_module.h"
#include "engine/core/state_reset.h"
#include "engine/input/input.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"
#include "engine/platform/application.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/screen.h"
#include "engine/render/render_module.h"
#include "engine/scene/assets.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_utility.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "game/core/events/level_events.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/flow/custom_level.h"
#include "game/flow/game.h"
#include "game/flow/level_spawner.h"
#include "game/flow/levels_manager.h"
#include "game/game_module.h"
#include "game/core/events/ad_events.h"
#include "game/ui/kit/panel.h"
#include "sdk/ad_mediation/stand_in.h"
#include "tests/support/headless_scene.h"

namespace road_testing {

// Every delivered T with the game time of its delivery.
template <class T>
class Timeline {
public:
    Timeline() { T::AddListener(*this); }
    ~Timeline() { T::RemoveListener(*this); }
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    void operator()(const T& event) {
        events.push_back(event.Shared());
        times.push_back(engine::Time::GameTimeAsDouble());
    }
    [[nodiscard]] size_t Count() const { return events.size(); }
    [[nodiscard]] const T& Last() const { return *events.back(); }

    std::vector<std::shared_ptr<const T>> events;
    std::vector<double> times;
};

class RoadTest : public testing_support::HeadlessScene {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override {
        HeadlessScene::SetUp();
        engine::Application::SetHeadless(true);
        dataFolder = std::filesystem::temp_directory_path() /
                     ("sizeshift_road_" + std::to_string(::getpid()) + "_" +
                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dataFolder);
        engine::Application::SetDataFolder(dataFolder.string());
        engine::Application::SetSystemLanguageOverride("English");
        engine::Screen::Reset();
        engine::Screen::SetSize(1080, 1920);
        engine::AssetDatabase::SetContentRoot(SIZESHIFT_SOURCE_DIR "/content");
        engine::PreferenceStore::OpenInMemory();
        engine::Input::Reset();
        engine::RegisterAudioTypes();
        engine::RegisterRenderTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterCameraRigTypes();
        engine::RegisterUiTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterNavigationTypes();
        engine::AudioSystem::Open({engine::AudioBackend::Null});
        game::RegisterGameTypes();
        engine::StateReset::RunAll();
        game::ResetLevelCounting();
        sdk::AdMediationStandIn::SetSeed(11);
        sdk::AdMediationStandIn::SetFillRate(1.0f);
        GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
    }
    void TearDown() override {
        HeadlessScene::TearDown();
        engine::AudioSystem::Close();
        engine::Application::SetSystemLanguageOverride("");
        engine::Screen::Reset();
        std::filesystem::remove_all(dataFolder);
    }

    // Loads the main scene with the test road as the level of every spawn; the first frame spawns it.
    void LoadGame() {
        engine::SceneManager::LoadNow("scenes/main.scene.json");
        LevelsManager* levels = GetScene().FindObjectOfType<LevelsManager>();
        ASSERT_NE(levels, nullptr);
        levels->testLevel = engine::AssetDatabase::Load<CustomLevel>("levels/fixtures/test_road.asset.json");
        ASSERT_NE(levels->testLevel, nullptr);
        Step(2);
    }

    // Whole frames as the executable runs them: input first, then the frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            RunFrame();
        }
    }
    // One frame after the input of the frame has been fed.
    virtual void RunFrame() { engine::Frame::Run(Frame); }
    void Wait(float seconds) {
        const double end = engine::Time::GameTimeAsDouble() + seconds - 1e-6;
        while (engine::Time::GameTimeAsDouble() < end) {
            Step();
        }
    }
    // Runs until the condition holds, at most the given game seconds; false when it never did.
    bool RunUntil(const std::function<bool()>& condition, float seconds) {
        const double end = engine::Time::GameTimeAsDouble() + seconds;
        while (!condition()) {
            if (engine::Time::GameTimeAsDouble() > end) {
                return false;
            }
            Step();
        }
        return true;
    }

    engine::GameObject* Find(const std::string& path) { return GetScene().Find(path); }
    // Fully visible and at full size, and the pointer at its centre reaches it (or a child of it)
    // before anything else.
    bool Clickable(const std::string& path) {
        engine::GameObject* object = Find(path);
        if (object == nullptr || !object->ActiveInHierarchy() ||
            engine::ui::CanvasGroup::EffectiveAlpha(*object) < 0.99f ||
            !engine::ui::CanvasGroup::AllowsInteraction(*object)) {
            return false;
        }
        // Below the root canvas, which the scaler sizes to the screen.
        for (const engine::Transform* at = &object->GetTransform(); at->Parent() != nullptr;
             at = at->Parent()) {
            if (at->LocalScale().x < 0.999f) {
                return false;
            }
        }
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(&object->GetTransform());
        const engine::ui::Graphic* top =
            rect != nullptr ? engine::ui::EventSystem::Raycast(engine::ui::ScreenCenter(*rect)) : nullptr;
        for (const engine::Transform* at = top != nullptr ? &top->GetTransform() : nullptr; at != nullptr;
             at = at->Parent()) {
            if (at == &object->GetTransform()) {
                return true;
            }
        }
        return false;
    }
    // Presses and releases the pointer at the centre of the UI object, as a finger would.
    void Click(const std::string& path) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->ActiveInHierarchy()) << path;
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(&object->GetTransform());
        ASSERT_NE(rect, nullptr) << path;
        engine::Input::BeginFrame();
        engine::Input::FeedPointerPosition(engine::ui::ScreenCenter(*rect));
        engine::Input::FeedPointerButton(0, true);
        RunFrame();
        engine::Input::BeginFrame();
        engine::Input::FeedPointerButton(0, false);
        RunFrame();
    }
    // Waits until the button can be clicked, then clicks it.
    void ClickWhenOffered(const std::string& path, float seconds = 10.0f) {
        ASSERT_TRUE(RunUntil([&] { return Clickable(path); }, seconds)) << path << " was never offered";
        Click(path);
    }

    bool PanelShown(const std::string& path) {
        engine::GameObject* content = Find(path + "/Content");
        return content != nullptr && content->ActiveSelf() &&
               engine::ui::CanvasGroup::EffectiveAlpha(*content) > 0.99f;
    }
    bool PanelHidden(const std::string& path) {
        engine::GameObject* content = Find(path + "/Content");
        return content != nullptr && !content->ActiveSelf();
    }

    // Lays a template on the spawned road at (x, 0, z); it goes with the road at the next spawn.
    void Place(const std::string& templatePath, float x, float z) {
        engine::Template* source = engine::AssetDatabase::Load<engine::Template>(templatePath);
        ASSERT_NE(source, nullptr) << templatePath;
        LevelSpawner* spawner = GetScene().FindObjectOfType<LevelSpawner>();
        ASSERT_NE(spawner, nullptr);
        engine::GameObject* road = spawner->currentLevel.Get();
        ASSERT_NE(road, nullptr);
        engine::Instantiate(*source, engine::Vector3(x, 0.0f, z), engine::math::Identity(),
                            &road->GetTransform());
    }

    // One gate (big), or two (big, then small), and the fail zone 25 units after the last.
    void PlaceGatesAndAFailZone(int gates) {
        if (gates >= 1) {
            Place("templates/gates/GateBig.template.json", 0.0f, 20.0f);
        }
        if (gates >= 2) {
            Place("templates/gates/GateSmall.template.json", 0.0f, 45.0f);
        }
        Place("templates/obstacles/FailZone.template.json", 0.0f, 25.0f * static_cast<float>(gates) + 25.0f);
    }

    void Play() { Click("Canvas/HomePanel/Content/PlayButton"); }

    [[nodiscard]] engine::GameObject* Giant() {
        LevelSpawner* spawner = GetScene().FindObjectOfType<LevelSpawner>();
        return spawner != nullptr ? spawner->player.Get() : nullptr;
    }

    std::filesystem::path dataFolder;

    static int Currency() { return GameState::Default().Get<CurrencySavable>()->Value(); }
    static void SetCurrency(int value) { GameState::Default().Get<CurrencySavable>()->SetValue(value); }
    static int LevelIndex() { return GameState::Default().Get<LevelIndexSavable>()->Value(); }
    static int RewardProgress() { return GameState::Default().Get<RewardProgressSavable>()->Value(); }
    static void SetRewardProgress(int value) {
        GameState::Default().Get<RewardProgressSavable>()->SetValue(value);
    }
};

// The same road on a simulated Android phone, where the key store holds ad units, so that rewarded
// ads run through the ad stand-in (5 s each) instead of ending at once.
class PhoneRoadTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        ASSERT_TRUE(engine::Screen::SetDeviceProfile("android"));
    }
};

}  // namespace road_testing
