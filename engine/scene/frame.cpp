/*
 * Keeps one process-wide list of named callbacks, sorted whenever one is added, and drives a frame
 * by calling them between the steps of the clocks, the active scene, the delayed calls and the
 * routines. Frame::Run goes through the phases in a fixed order, and RunPhase picks the callbacks
 * of one phase out of the shared list. The active scene is looked up anew at several points
 * instead of being held for the whole frame.
 */
#include "engine/scene/frame.h"

#include <algorithm>
#include <vector>

#include "engine/core/callback_guard.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/delayed_calls.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"

namespace engine {
namespace {

struct System {
    FramePhase phase;
    std::string name;
    std::function<void()> run;
    int order;
    int sequence;
};

struct Systems {
    std::vector<System> list;
    int sequence = 0;
};

Systems& S() {
    static Systems systems;
    return systems;
}

// A system removed while its phase runs is still called this time, and one added meanwhile waits
// for the next run of its phase.
void RunPhase(FramePhase phase) {
    // Copy: a system may register or remove systems.
    std::vector<System> systems;
    for (const System& system : S().list) {
        if (system.phase == phase) {
            systems.push_back(system);
        }
    }
    for (const System& system : systems) {
        CallbackGuard::Run(system.name, system.run);
    }
}

}  // namespace

void Frame::AddSystem(FramePhase phase, std::string name, std::function<void()> run, int order) {
    Systems& s = S();
    // A name is unique across all phases: adding it again replaces the old entry, and the fresh
    // sequence number puts it behind systems of equal order.
    RemoveSystem(name);
    s.list.push_back({phase, std::move(name), std::move(run), order, s.sequence++});
    std::stable_sort(s.list.begin(), s.list.end(), [](const System& a, const System& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
}

void Frame::RemoveSystem(const std::string& name) {
    std::erase_if(S().list, [&](const System& system) { return system.name == name; });
}

bool Frame::HasSystem(const std::string& name) {
    return std::any_of(S().list.begin(), S().list.end(), [&](const System& system) { return system.name == name; });
}

void Frame::Run(float realDelta) {
    RunPhase(FramePhase::BeforeFrame);
    const int fixedSteps = Time::BeginFrame(realDelta);
    for (int step = 0; step < fixedSteps; ++step) {
        Time::BeginFixedStep();
        Scene& scene = SceneManager::Active();
        scene.RunPendingStarts();
        scene.FixedUpdate();
        Routines::ResumeFixedStep();
        RunPhase(FramePhase::FixedStep);
        Time::EndFixedStep();
    }
    Scene& scene = SceneManager::Active();
    scene.RunPendingStarts();
    RunPhase(FramePhase::BeforeUpdate);
    scene.Update();
    DelayedCalls::RunDue();
    Routines::ResumeFrame();
    RunPhase(FramePhase::AfterRoutines);
    SceneManager::Active().LateUpdate();
    RunPhase(FramePhase::AfterLateUpdate);
    RunPhase(FramePhase::Render);
    SceneManager::Active().ProcessDestroyed();
    SceneManager::ProcessPendingLoad();
    RunPhase(FramePhase::EndOfFrame);
}

void Frame::ClearSystems() { S().list.clear(); }

}  // namespace engine
