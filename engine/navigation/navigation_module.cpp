/*
 * Connects navigation to the engine: component types, the fixed-step system and the resets on
 * scene load and state reset.
 */
#include "engine/navigation/navigation_module.h"

#include "engine/core/state_reset.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/frame.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace engine {

void RegisterNavigationTypes() {
    RegisterType<NavMeshAgent>();
    RegisterType<NavMeshSurface>();
    // Before the physics step (order 10), which then sees where the agents went.
    Frame::AddSystem(
        FramePhase::FixedStep, "navigation", [] { Navigation::Simulate(Time::FixedDeltaTime()); }, 0);
    // The static's initializer runs on the first call only, so calling again adds no second
    // listener.
    static const bool listening = [] {
        SceneManager::AddLoadedListener([](Scene&) { Navigation::Reset(); });
        StateReset::Add("navigation", [] {
            // Reset keeps build settings and focus, as a scene load needs, so a full state reset
            // returns them to defaults itself.
            Navigation::SetBuildSettings({});
            Navigation::SetFocus(Vector3(0.0f), 0.0f);
            Navigation::Reset();
        });
        return true;
    }();
    (void)listening;
}

}  // namespace engine
