/*
 * Lets a test place one obstacle, call its trigger handler directly, run time on and compare what
 * was announced. Hub signals and static bus events both end in Note, which stamps them with the
 * seconds since the last Touch. Feedback takes a detour: the manager turns a feedback type into a
 * vibration through the table built here, and a bus probe turns that vibration back into the
 * type's name. Probes are attached during set-up, and those on the bus have to be gone before the
 * scene is torn down.
 */
#pragma once
// The flow scene with the obstacles' types, a feedback table that gives each moment its own
// vibration so that feedback requests can be told apart, a leg collider of the giant and a man's
// collider to touch obstacles with, and a journal of everything the obstacles announce (hub
// signals, feedback, camera shakes, scores), each entry with the game time it came at.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_module.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/audio/feedback_event_manager.h"
#include "game/audio/audio_module.h"
#include "game/core/events/vibration_requested.h"
#include "game/core/events/camera_events.h"
#include "game/core/events/level_events.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/gameplay/gameplay_module.h"
#include "tests/game/flow/flow_fixture.h"

class ObstacleScene : public FlowScene {
protected:
    using FeedbackType = FeedbackEventData::FeedbackEventType;

    // The text is matched letter for letter, as in "LevelFailed", "feedback WallHit" or
    // "CameraShake(1)", so the wording made by the probes is part of what the tests rely on.
    struct Entry {
        std::string what;
        float at = 0.0f;  // game seconds after the last Touch
    };

    // The base set-up has to come first, because the hub and the game used below are its members.
    // Feedback manager and probes follow the state reset, so they are attached to freshly reset
    // state.
    void SetUp() override {
        FlowScene::SetUp();
        engine::RegisterPhysicsTypes();
        RegisterGameAudioTypes();
        RegisterGameplayTypes();
        engine::StateReset::RunAll();
        MakeFeedbackManager();
        Watch();
        leg = &Collider("Leg", "GigantLeg", 1);
        man = &Collider("Man", "Player", 2);
        PlayerController::scale = Scale::Average;
        // A run in progress lets a test see an obstacle end it, as the fall zone does by going
        // back to InMenu.
        game->state = State::GameIsRunning;
    }

    void TearDown() override {
        // Destroying the probes takes them off the event classes' listener lists. Those lists
        // outlive the fixture, so a probe left there would be called with a pointer to a dead
        // scene.
        bus.clear();
        FlowScene::TearDown();
        // Size and time scale are static and would carry over into the next test.
        PlayerController::scale = Scale::Average;
        engine::Time::SetTimeScale(1.0f);
    }

    // An object carrying the component under test, with its trigger box on the obstacle layer.
    template <class T>
    T& Place(const std::string& name = "Obstacle", engine::Vector3 position = engine::Vector3(0.0f)) {
        engine::GameObject& object = Create(name);
        object.SetLayer(3);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        // The component goes on last, when position, layer and trigger box are already there for
        // it to find.
        return *object.AddComponent<T>();
    }

    // Makes a tagged trigger box on the given layer. It has no rigidbody, which is enough for
    // contacts made through Touch; a test that wants the physics step to find the contact adds
    // one.
    engine::Collider& Collider(const std::string& name, const std::string& tag, int layer) {
        engine::GameObject& object = Create(name);
        object.SetTag(tag);
        object.SetLayer(layer);
        engine::BoxCollider* box = object.AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        return *box;
    }

    // A contact of the giant's legs, as the physics step delivers it; times are counted from here.
    void Touch(engine::Component& obstacle, engine::Collider* by = nullptr) {
        // The time is taken before the handler runs, since the handler may announce at once. Taken
        // afterwards, an immediate signal at game time 7 would be measured from an earlier contact
        // at 2 and read 5 instead of 0.
        touchedAt = engine::Time::GameTime();
        obstacle.OnTriggerEnter(by != nullptr ? *by : *leg);
    }

    void Note(std::string what) {
        journal.push_back({std::move(what), engine::Time::GameTime() - touchedAt});
    }

    [[nodiscard]] std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Entry& entry : journal) {
            names.push_back(entry.what);
        }
        return names;
    }
    [[nodiscard]] int CountOf(const std::string& what) const {
        int count = 0;
        for (const Entry& entry : journal) {
            count += entry.what == what ? 1 : 0;
        }
        return count;
    }

    // Touch does not empty the journal, so a test that repeats a contact and wants a fresh list
    // has to clear it.
    std::vector<Entry> journal;
    float touchedAt = 0.0f;
    engine::Collider* leg = nullptr;
    engine::Collider* man = nullptr;

private:
    struct SignalProbe {
        ObstacleScene* scene;
        std::string name;
        void operator()() const { scene->Note(name); }
    };
    struct ScaleProbe {
        ObstacleScene* scene;
        void operator()(Scale size) const {
            scene->Note("Intoxicated(" + std::string(engine::EnumName(size)) + ")");
        }
    };
    // Listens to one bus event class while it lives.
    template <class T>
    struct BusProbe {
        explicit BusProbe(std::function<void(const T&)> note) : note(std::move(note)) {
            T::AddListener(*this);
        }
        ~BusProbe() { T::RemoveListener(*this); }
        // The destructor takes this very object off the listener list, so a copy would remove a
        // listener that was never added.
        BusProbe(const BusProbe&) = delete;
        BusProbe& operator=(const BusProbe&) = delete;
        void operator()(const T& e) { note(e); }
        std::function<void(const T&)> note;
    };
    // A common base lets one vector own probes for different event classes; the virtual destructor
    // makes clearing that vector deregister each of them.
    struct AnyProbe {
        virtual ~AnyProbe() = default;
    };
    template <class T>
    struct Holder : AnyProbe {
        // The probe is built in place because it can be neither copied nor moved.
        explicit Holder(std::function<void(const T&)> note) : probe(std::move(note)) {}
        BusProbe<T> probe;
    };

    void MakeFeedbackManager() {
        table = std::make_unique<FeedbackPlacementData>();
        for (const auto& [type, vibration] : Vibrations()) {
            FeedbackEventData entry;
            entry.feedbackEventType = type;
            entry.vibrationType = vibration;
            table->feedbacks.push_back(entry);
        }
        engine::GameObject& object = Create("Feedback");
        // The manager gets a bare pointer. The table belongs to the fixture and is released with
        // it, after TearDown.
        object.AddComponent<FeedbackEventManager>()->feedbackPlacementData = table.get();
    }

    // Each feedback type needs a vibration of its own. The lookup in Watch does not stop at the
    // first match, so two types sharing one vibration would put two entries in the journal for a
    // single request.
    static const std::map<FeedbackType, VibrationType>& Vibrations() {
        static const std::map<FeedbackType, VibrationType> pairs = {
            {FeedbackType::Transform, VibrationType::Selection},
            {FeedbackType::Collect, VibrationType::Success},
            {FeedbackType::WallDestroy, VibrationType::Warning},
            {FeedbackType::WallHit, VibrationType::Failure},
            {FeedbackType::TransformCloud, VibrationType::LightImpact},
        };
        return pairs;
    }

    void Watch() {
        const std::pair<Cindrel::Signal<>*, const char*> signals[] = {
            {&hub->Success, "Success"},
            {&hub->LevelFailed, "LevelFailed"},
            {&hub->WallHitting, "WallHitting"},
            {&hub->MouseHole, "MouseHole"},
            {&hub->Climbing, "Climbing"},
            {&hub->CameraStop, "CameraStop"},
            {&hub->BridgeDestroyed, "BridgeDestroyed"},
            {&hub->AirFun, "AirFun"},
            {&hub->AirFunTop, "AirFunTop"},
            {&hub->SpeedIncreased, "SpeedIncreased"},
            {&hub->CameraWin, "CameraWin"},
            {&hub->LevelWin, "LevelWin"},
        };
        for (const auto& [signal, name] : signals) {
            signalProbes.push_back({this, name});
            signal->Add(signalProbes.back());
        }
        // This signal carries a size, so it needs a probe that takes an argument.
        hub->Intoxicated.Add(scaleProbe);
        bus.push_back(std::make_unique<Holder<VibrationRequested>>([this](const VibrationRequested& e) {
            for (const auto& [type, vibration] : Vibrations()) {
                if (vibration == e.VibrationType) {
                    Note("feedback " + std::string(engine::EnumName(type)));
                }
            }
        }));
        // The intensity is written as its number, which gives texts such as "CameraShake(1)".
        bus.push_back(std::make_unique<Holder<CameraShakeRequested>>([this](const CameraShakeRequested& e) {
            Note("CameraShake(" + std::to_string(static_cast<int>(e.Intensity)) + ")");
        }));
        bus.push_back(std::make_unique<Holder<ScoreAdded>>(
            [this](const ScoreAdded& e) { Note("ScoreAdded(" + std::to_string(e.Score) + ")"); }));
    }

    std::unique_ptr<FeedbackPlacementData> table;
    // A deque leaves its elements where they are when it grows at the end, so a probe already
    // handed to a signal keeps its address; a vector could move it.
    std::deque<SignalProbe> signalProbes;
    ScaleProbe scaleProbe{this};
    std::vector<std::unique_ptr<AnyProbe>> bus;
};
