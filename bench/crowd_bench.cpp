// Cost of the player's crowd per man and fixed step: men built as the man template builds them
// (agent, trigger capsule on a kinematic body, navigation routines, heading) in a crowd that
// follows a giant running at 9 units per second, through the navigation and physics steps. Every
// 3 s the men dodge a swipe and regroup 1.5 s later, so they walk part of the time and are
// carried the rest, as in a run. Timing starts after the first regroup.
// bench-libraries: game_gameplay
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/state_reset.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_module.h"
#include "engine/scene/transform.h"
#include "engine/time/delayed_calls.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"
#include "game/flow/events.h"
#include "game/flow/game.h"
#include "game/gameplay/crowd/crowd.h"
#include "game/gameplay/crowd/crowd_follower.h"
#include "game/gameplay/crowd/man_facing.h"
#include "game/gameplay/crowd/player_navigation.h"
#include "game/gameplay/giant/player_moving.h"

namespace {

// Builds a running game scene in code and times whole frames of it, reporting the cost per man.
// The RunningCrowd constructor resets the engine's global state, registers the component types,
// bakes the track, adds the giant and the men, and then plays one full cycle untimed. Each Step
// raises the swipe or the regroup when its turn in the cycle comes, then runs one frame. A cycle
// of 150 steps in 3 s makes a step 0.02 s.
constexpr int StepsPerCycle = 150;  // 3 s

// Works on the engine's global scene, clock and routines, so two of these must not be alive at
// once: building or destroying one resets the scene of the other.
class RunningCrowd {
public:
    explicit RunningCrowd(int count) {
        engine::SceneManager::Reset("Bench");
        engine::Routines::Clear();
        engine::DelayedCalls::Clear();
        engine::Time::Reset();
        // A fixed seed gives each run the same random sequence.
        engine::Random::Seed(1);
        engine::StateReset::RunAll();
        engine::RegisterSceneTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterNavigationTypes();
        engine::Scene& scene = engine::SceneManager::Active();
        engine::GameObject& flow = scene.CreateGameObject("Game");
        hub = flow.AddComponent<Events>();
        flow.AddComponent<Game>()->state = State::GameIsRunning;

        engine::GameObject& track = scene.CreateGameObject("Track");
        // With the size centred on this position, the track reaches from z -10 to 810 and its top
        // lies at y 0, where the men stand.
        track.GetTransform().SetPosition({0, -0.5f, 400});
        track.AddComponent<engine::NavMeshSurface>()->SetSize({12, 1, 820});
        // Baked once the surface has its size and before any agent is added, so that the agents
        // find a mesh.
        engine::Navigation::Bake();

        engine::GameObject& giant = scene.CreateGameObject("Giant");
        giant.AddComponent<PlayerMoving>()->speed = 9.0f;
        engine::GameObject& root = scene.CreateGameObject("Crowd");
        root.GetTransform().SetPosition({0, 0, -6});
        root.AddComponent<Crowd>();
        root.AddComponent<CrowdFollower>();
        for (int i = 0; i < count; ++i) {
            engine::GameObject& man =
                scene.CreateGameObject("Man " + std::to_string(i), &root.GetTransform());
            man.SetTag("Player");
            man.SetLayer(2);
            // Rows of eight, 0.7 apart, which is more than the 0.6 diameter of an agent. Man 11
            // gets x -0.4 and z -5.7; man 59, the last of the largest crowd, gets z -9.9, just
            // inside the near end of the track.
            const float x = -2.5f + 0.7f * static_cast<float>(i % 8);
            const float z = -6.0f + 1.0f - 0.7f * static_cast<float>(i / 8);
            man.GetTransform().SetPosition({x, 0, z});
            engine::NavMeshAgent* agent = man.AddComponent<engine::NavMeshAgent>();
            agent->SetRadius(0.3f);
            agent->SetSpeed(6.0f);
            agent->SetAcceleration(24.0f);
            agent->SetStoppingDistance(0.1f);
            agent->SetAngularSpeed(0.0f);
            auto* capsule = man.AddComponent<engine::CapsuleCollider>();
            capsule->SetIsTrigger(true);
            capsule->SetRadius(0.3f);
            capsule->SetHeight(0.9f);
            // Half the height, so the capsule stands on the man's origin instead of being sunk
            // halfway below it.
            capsule->SetCenter({0, 0.45f, 0});
            man.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            man.AddComponent<ManFacing>();
            PlayerNavigation* navigation = man.AddComponent<PlayerNavigation>();
            navigation->navMesh = agent;
            // The scene owns the components; these pointers are good only until it is reset.
            men.push_back(navigation);
        }
        // Leaves step at 150, so the first timed step opens a new cycle with a swipe.
        for (int i = 0; i < StepsPerCycle; ++i) {
            Step();
        }
    }

    // Drops routines and delayed calls along with the scene, so none is left over for the next
    // crowd size.
    ~RunningCrowd() {
        engine::SceneManager::Reset("Bench");
        engine::Routines::Clear();
        engine::DelayedCalls::Clear();
    }

    void Step() {
        const int cycle = step % StepsPerCycle;
        // Raised before the frame runs, so the step that follows already works with the change.
        // The swipe falls on step 0 of a cycle and the regroup on step 75.
        if (cycle == 0) {
            hub->SwipeUp();
        } else if (cycle == StepsPerCycle / 2) {
            for (PlayerNavigation* man : men) {
                man->ToCenter(0.7f);
            }
        }
        engine::Frame::Run(engine::Time::FixedStep);
        ++step;
    }

private:
    Events* hub = nullptr;
    std::vector<PlayerNavigation*> men;
    int step = 0;
};

void BM_CrowdManStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RunningCrowd running(count);
    for (auto _ : state) {
        running.Step();
    }
    state.counters["men"] = count;
    // Rate and invert together give elapsed time divided by man-steps: 1500 iterations with 30 men
    // are 45000 man-steps, so 0.9 s would show as 20 microseconds.
    state.counters["per_man"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 1500 steps are ten whole cycles, which keeps the mix of walking and being carried equal for all
// crowd sizes. With the warm-up that is 33 s, or about 297 units at speed 9, well short of the
// track's end; raise the count with that length in mind.
BENCHMARK(BM_CrowdManStep)->Arg(12)->Arg(30)->Arg(60)->Iterations(1500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
