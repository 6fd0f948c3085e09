/*
 * Connects navigation to the rest of the engine: it reflects the two components' properties, runs
 * the crowd in the fixed step and replaces mesh and crowd whenever a scene is loaded or the engine
 * state is reset.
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

// Properties go through the setters, so a change to a live agent reaches the crowd at once, while
// one made before enabling is just stored.
void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& type) {
    type.Property<float>("speed", &NavMeshAgent::Speed, &NavMeshAgent::SetSpeed)
        .Property<float>("acceleration", &NavMeshAgent::Acceleration, &NavMeshAgent::SetAcceleration)
        .Property<float>("angularSpeed", &NavMeshAgent::AngularSpeed, &NavMeshAgent::SetAngularSpeed)
        .Property<float>("stoppingDistance", &NavMeshAgent::StoppingDistance,
                         &NavMeshAgent::SetStoppingDistance)
        .Property<float>("radius", &NavMeshAgent::Radius, &NavMeshAgent::SetRadius)
        .Property<float>("height", &NavMeshAgent::Height, &NavMeshAgent::SetHeight)
        .Property<AvoidanceQuality>("obstacleAvoidance", &NavMeshAgent::ObstacleAvoidance,
                                    &NavMeshAgent::SetObstacleAvoidance)
        .Property<bool>("isStopped", &NavMeshAgent::IsStopped, &NavMeshAgent::SetIsStopped);
}

// These setters only store their value; a change shows in the mesh after the next bake.
void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& type) {
    type.Property<NavMeshSurfaceShape>("shape", &NavMeshSurface::Shape, &NavMeshSurface::SetShape)
        .Property<Vector3>("center", &NavMeshSurface::Center, &NavMeshSurface::SetCenter)
        .Property<Vector3>("size", &NavMeshSurface::Size, &NavMeshSurface::SetSize);
}

void RegisterNavigationTypes() {
    RegisterType<NavMeshAgent>();
    RegisterType<NavMeshSurface>();
    // Before the physics step (order 10), which then sees where the agents went.
    Frame::AddSystem(
        FramePhase::FixedStep, "navigation", [] { Navigation::Simulate(Time::FixedDeltaTime()); }, 0);
    // The initialiser of a local static runs once, so a repeated call adds no second listener or
    // reset hook.
    static const bool listening = [] {
        SceneManager::AddLoadedListener([](Scene&) { Navigation::Reset(); });
        StateReset::Add("navigation", [] {
            // Reset keeps the build settings and the focus, so a full state reset has to return
            // them to their defaults itself. The crowd that Reset then creates starts with the
            // zero focus.
            Navigation::SetBuildSettings({});
            Navigation::SetFocus(Vector3(0.0f), 0.0f);
            Navigation::Reset();
        });
        return true;
    }();
    (void)listening;
}

}  // namespace engine
