#pragma once
// Agents walking on a NavMesh with local avoidance (DetourCrowd), updated once per fixed step.
//
// Agents added before the mesh is baked, or away from it, wait off the mesh and are placed when
// a bake brings a mesh under them. A rebake keeps every agent with its destination. In a crowd of
// a few hundred walking agents, far more than a player's, avoidance is sampled by turns.

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/math.h"

namespace engine {

class NavMesh;

struct NavAgentId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    auto operator<=>(const NavAgentId&) const = default;
};

// Avoidance effort per agent; higher looks smoother and costs more.
enum class AvoidanceQuality { None, Low, Medium, High };

struct NavAgentSettings {
    float radius = 0.25f;
    float height = 1.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;  // the agent stops this close to its destination
    float separationWeight = 2.0f;  // how hard it keeps its distance from neighbours
    AvoidanceQuality quality = AvoidanceQuality::Medium;
};

class Crowd {
public:
    // capacity grows on demand; maxAgentRadius sizes the neighbour grid and how far from the
    // mesh an agent may be placed.
    explicit Crowd(const NavMesh& mesh, int capacity = 256, float maxAgentRadius = 0.5f);
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    NavAgentId AddAgent(const Vector3& position, const NavAgentSettings& settings = {});
    void RemoveAgent(NavAgentId agent);
    [[nodiscard]] bool HasAgent(NavAgentId agent) const;
    [[nodiscard]] int AgentCount() const;

    void SetSettings(NavAgentId agent, const NavAgentSettings& settings);
    [[nodiscard]] const NavAgentSettings& Settings(NavAgentId agent) const;

    // Heads for the nearest point of the mesh to target; false when the agent is off the mesh
    // or no mesh lies near target.
    bool SetDestination(NavAgentId agent, const Vector3& target);
    [[nodiscard]] std::optional<Vector3> Destination(NavAgentId agent) const;
    // A stopped agent keeps its place and its destination and has no velocity; it costs the step
    // next to nothing, and walking agents still go round it.
    void SetStopped(NavAgentId agent, bool stopped);
    [[nodiscard]] bool IsStopped(NavAgentId agent) const;
    // Within the stopping distance of its destination.
    [[nodiscard]] bool HasArrived(NavAgentId agent) const;

    [[nodiscard]] bool IsOnMesh(NavAgentId agent) const;
    // Teleports to the mesh at position; false (and no change) when no mesh is near it.
    bool Warp(NavAgentId agent, const Vector3& position);
    // Slides along the mesh toward position, as when something else moved the agent's object.
    void SetPosition(NavAgentId agent, const Vector3& position);
    [[nodiscard]] Vector3 Position(NavAgentId agent) const;
    [[nodiscard]] Vector3 Velocity(NavAgentId agent) const;

    // Agents further than radius from point steer without obstacle avoidance and without path
    // shortcuts (separation still keeps them apart); a radius of zero gives every agent its own
    // quality.
    void SetFocus(const Vector3& point, float radius);

    void Update(float deltaTime);

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
