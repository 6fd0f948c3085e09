/*
 * Sets up a running game for crowd tests and records what the hub announces during them. SetUp
 * registers the component types, bakes the navigation, makes the leg and subscribes the journal
 * before it switches the game to its running state. Tests then build men or a crowd and step
 * frames. Each hub signal reaches a small functor that turns it into text and passes it to Note,
 * which adds the game time. Tests read the result through Names, TimeOf and CountOf, so the exact
 * wording of these texts is part of what they rely on.
 */
#pragma once
// The flow scene on a baked track 14 wide from z = -20 to 180, with men built as the crowd's man
// template builds them (tag "Player", a trigger capsule on a kinematic body, an agent, an animator
// with the men's graph, PlayerNavigation and PlayerDestroyer), a crowd of them, a leg of the giant
// to touch them with, and a journal of the crowd's and the battles' hub signals with the game
// time each came at.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_module.h"
#include "engine/scene/assets.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/audio/audio_module.h"
#include "game/gameplay/crowd/crowd.h"
#include "game/gameplay/gameplay_module.h"
#include "game/gameplay/crowd/player_destroyer.h"
#include "game/gameplay/crowd/player_navigation.h"
#include "game/gameplay/giant/player_controller.h"
#include "tests/game/flow/flow_fixture.h"

class CrowdScene : public FlowScene {
protected:
    using Vector3 = engine::Vector3;

    struct Entry {
        std::string what;
        float at = 0.0f;  // game seconds
    };

    void SetUp() override {
        FlowScene::SetUp();
        engine::RegisterPhysicsTypes();
        engine::RegisterNavigationTypes();
        engine::RegisterRenderTypes();
        engine::RegisterAnimationTypes();
        RegisterGameAudioTypes();
        RegisterGameplayTypes();
        engine::GameObject& track = Create("Track");
        // The surface is 1 high and centred at y = -0.5, so its top lies at y = 0, where the men
        // stand. In z it reaches 100 either way from 80, which gives -20 to 180.
        track.GetTransform().SetPosition({0, -0.5f, 80});
        track.AddComponent<engine::NavMeshSurface>()->SetSize({14, 1, 200});
        // Agents need the baked mesh, so this comes before any man is made. A fatal failure here
        // leaves SetUp, and gtest then skips the test body.
        ASSERT_TRUE(engine::Navigation::Bake().ok);
        leg = &LegCollider();
        // Subscribing at the end of the set-up means the journal catches signals from the test's
        // first frame on.
        Watch();
        // The state is assigned directly and no LevelStarted is raised. Tests of things that react
        // to the level start raise it themselves.
        game->state = State::GameIsRunning;
    }

    void TearDown() override {
        FlowScene::TearDown();
        // The time scale is global, so a test that changed it would otherwise slow down or speed
        // up the next one.
        engine::Time::SetTimeScale(1.0f);
    }

    // A man as the template builds him, standing at position.
    PlayerNavigation& Man(Vector3 position, engine::Transform* parent = nullptr,
                          const std::string& name = "Man") {
        engine::GameObject& man = Create(name, parent);
        man.SetTag("Player");
        man.SetLayer(2);
        man.GetTransform().SetPosition(position);
        engine::NavMeshAgent* agent = man.AddComponent<engine::NavMeshAgent>();
        agent->SetRadius(0.3f);
        agent->SetSpeed(6.0f);
        agent->SetAcceleration(20.0f);
        engine::CapsuleCollider* capsule = man.AddComponent<engine::CapsuleCollider>();
        capsule->SetIsTrigger(true);
        capsule->SetRadius(0.3f);
        capsule->SetHeight(0.9f);
        // Half of the 0.9 height, so the capsule stands with its lower end at the man's position
        // and its top at 0.9.
        capsule->SetCenter({0, 0.45f, 0});
        man.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        engine::Animator* animator = man.AddComponent<engine::Animator>();
        animator->SetController(
            engine::AssetDatabase::Load<engine::AnimatorController>("animation/man.asset.json"));
        man.AddComponent<PlayerDestroyer>();
        PlayerNavigation* navigation = man.AddComponent<PlayerNavigation>();
        // These references are wired by hand before a frame has run. The mesh renderer, the
        // material and the destroyer's blood templates stay unset, so a test that needs them must
        // assign them.
        navigation->navMesh = agent;
        navigation->animator = animator;
        return *navigation;
    }

    // A crowd root at position with count men in rows of four, 1.2 apart, around it.
    Crowd& MakeCrowd(int count, Vector3 position = {0, 0, 10}) {
        engine::GameObject& root = Create("Crowd");
        root.GetTransform().SetPosition(position);
        Crowd* crowd = root.AddComponent<Crowd>();
        for (int i = 0; i < count; ++i) {
            // Integer division gives the row and the remainder gives the place in it. Man 5 has 5
            // % 4 = 1 and 5 / 4 = 1, so his offset is x = -0.6, z = -1.2; with the default root he
            // stands at (-0.6, 0, 8.8).
            const Vector3 offset(-1.8f + 1.2f * static_cast<float>(i % 4), 0.0f,
                                 -1.2f * static_cast<float>(i / 4));
            // The men are children of the root, which is where the crowd looks for them. They are
            // appended, so index i in men matches "Man i" only for the first crowd a test makes.
            men.push_back(&Man(position + offset, &root.GetTransform(), "Man " + std::to_string(i)));
        }
        return *crowd;
    }

    // The leg is parked at y = -50, away from the track, so that it touches nobody by itself.
    // Tests pass it to trigger handlers directly.
    engine::Collider& LegCollider() {
        engine::GameObject& object = Create("Leg");
        object.SetTag("GigantLeg");
        object.SetLayer(1);
        object.GetTransform().SetPosition({0, -50, 0});
        engine::BoxCollider* box = object.AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        return *box;
    }

    static engine::Collider& CapsuleOf(PlayerNavigation& man) {
        return *man.GetGameObject().GetComponent<engine::CapsuleCollider>();
    }
    static engine::NavMeshAgent& AgentOf(PlayerNavigation& man) { return *man.navMesh; }
    static std::string StateOf(PlayerNavigation& man) {
        return std::string(man.animator->CurrentStateName());
    }

    void Note(std::string what) { journal.push_back({std::move(what), engine::Time::GameTime()}); }
    // Drops the times and keeps the order. Comparing the whole result therefore checks the
    // sequence and also that nothing else was announced.
    [[nodiscard]] std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Entry& entry : journal) {
            names.push_back(entry.what);
        }
        return names;
    }
    // The game time of the first entry named what, or -1.
    [[nodiscard]] float TimeOf(const std::string& what) const {
        for (const Entry& entry : journal) {
            if (entry.what == what) {
                return entry.at;
            }
        }
        return -1.0f;
    }
    // Matches the full text with its arguments, so "PeopleCountChanged(3)" does not count an
    // announcement of 2 or 4.
    [[nodiscard]] int CountOf(const std::string& what) const {
        int count = 0;
        for (const Entry& entry : journal) {
            count += entry.what == what ? 1 : 0;
        }
        return count;
    }

    std::vector<PlayerNavigation*> men;
    std::vector<Entry> journal;
    engine::Collider* leg = nullptr;

private:
    struct Plain {
        CrowdScene* scene;
        const char* name;
        void operator()() const { scene->Note(name); }
    };
    struct Count {
        CrowdScene* scene;
        void operator()(int n) const { scene->Note("PeopleCountChanged(" + std::to_string(n) + ")"); }
    };
    // A null man is written as "null" instead of being dereferenced, because tests send null
    // through these signals on purpose.
    struct ManSignal {
        CrowdScene* scene;
        const char* name;
        void operator()(engine::GameObject* man) const {
            scene->Note(std::string(name) + "(" + (man != nullptr ? man->GetName() : "null") + ")");
        }
    };
    struct Battle {
        CrowdScene* scene;
        const char* name;
        void operator()(engine::GameObject* who, engine::Transform* target) const {
            scene->Note(std::string(name) + "(" + (who != nullptr ? who->GetName() : "null") + ", " +
                        (target != nullptr ? target->GetGameObject().GetName() : "null") + ")");
        }
    };

    // Each vector is filled completely before its elements go to the hub and is not changed
    // afterwards, so the functors keep their addresses. The index used with each signal must match
    // the position of its name in the list.
    void Watch() {
        plain = {{this, "LevelFailed"}, {this, "Success"}, {this, "PeopleStepped"}};
        hub->LevelFailed.Add(plain[0]);
        hub->Success.Add(plain[1]);
        hub->PeopleStepped.Add(plain[2]);
        hub->PeopleCountChanged.Add(count);
        manSignals = {{this, "ManAddedToCrowd"}, {this, "ManDestroyed"}};
        hub->ManAddedToCrowd.Add(manSignals[0]);
        hub->ManDestroyed.Add(manSignals[1]);
        battles = {{this, "BattleStarted"},
                   {this, "BattleEnded"},
                   {this, "BattleMeleeStarted"},
                   {this, "BattleMeleeEnded"}};
        hub->BattleStarted.Add(battles[0]);
        hub->BattleEnded.Add(battles[1]);
        hub->BattleMeleeStarted.Add(battles[2]);
        hub->BattleMeleeEnded.Add(battles[3]);
    }

    std::vector<Plain> plain;
    Count count{this};
    std::vector<ManSignal> manSignals;
    std::vector<Battle> battles;
};

// Distance over the ground, with height ignored: (3, 5, 0) and (0, 0, 4) are 5 apart.
inline float Flat(const engine::Vector3& a, const engine::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
