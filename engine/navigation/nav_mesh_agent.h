#pragma once
// The navigation agent component: its object walks the scene's navigation mesh toward a
// destination, steering round other agents, and the agent drives the object's position and
// heading each fixed step. Disabling the agent takes it out of the crowd (its path is dropped);
// enabling it puts it back where its object stands. Moving the object by other means (a parent,
// a tween) slides the agent along the mesh to the new place.

#include <cstdint>

#include "engine/core/enum_info.h"
#include "engine/core/math.h"
#include "engine/navigation/crowd.h"
#include "engine/scene/component.h"

namespace engine {

class NavMeshAgent : public Component {
    ENGINE_COMPONENT(NavMeshAgent)

public:
    [[nodiscard]] float Speed() const { return settings.speed; }
    void SetSpeed(float value);
    [[nodiscard]] float Acceleration() const { return settings.acceleration; }
    void SetAcceleration(float value);
    // Degrees per second the object turns toward where it walks.
    [[nodiscard]] float AngularSpeed() const { return angularSpeed; }
    void SetAngularSpeed(float value) { angularSpeed = value; }
    [[nodiscard]] float StoppingDistance() const { return settings.stoppingDistance; }
    void SetStoppingDistance(float value);
    [[nodiscard]] float Radius() const { return settings.radius; }
    void SetRadius(float value);
    [[nodiscard]] float Height() const { return settings.height; }
    void SetHeight(float value);
    [[nodiscard]] AvoidanceQuality ObstacleAvoidance() const { return settings.quality; }
    void SetObstacleAvoidance(AvoidanceQuality value);

    // A stopped agent stands where it is, keeping its destination.
    [[nodiscard]] bool IsStopped() const { return stopped; }
    void SetIsStopped(bool value);
    // Heads for the point of the mesh nearest to target; false when the agent is not on the mesh.
    bool SetDestination(const Vector3& target);
    [[nodiscard]] bool HasPath() const;
    // The destination on the mesh, or where the agent stands when it has none.
    [[nodiscard]] Vector3 Destination() const;
    // Straight-line distance left to the destination (zero without one).
    [[nodiscard]] float RemainingDistance() const;
    [[nodiscard]] bool IsOnNavMesh() const;
    // Teleports onto the mesh; false when no mesh is near position.
    bool Warp(const Vector3& position);
    [[nodiscard]] Vector3 Velocity() const;

    void OnEnable() override;
    void OnDisable() override;

    // For the navigation system, around each crowd update.
    void BeforeStep();
    void AfterStep(float deltaTime);

private:
    friend struct AgentRegistry;
    [[nodiscard]] bool Live() const;
    void SettingsChanged();

    NavAgentSettings settings;
    float angularSpeed = 120.0f;
    bool stopped = false;

    NavAgentId agent;
    uint32_t generation = 0;
    uint64_t writtenVersion = 0;
    int registryIndex = -1;
};

}  // namespace engine

ENGINE_REFLECT_ENUM(engine::AvoidanceQuality, None, Low, Medium, High);
