/*
 * Keeps a scene object and its agent in the shared crowd in step. Enabling creates a crowd agent
 * at the object's position; each fixed step then runs BeforeStep, the crowd update and AfterStep,
 * so outside moves go from transform to crowd and results come back. The transform version kept in
 * writtenVersion tells an outside move from the agent's own write. Crowd access is guarded by
 * Live, and without a live agent the setters just store their value while the queries return a
 * neutral one.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_scene.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"

namespace engine {

namespace {

// Below this speed an agent keeps its heading instead of turning toward noise.
constexpr float TurnSpeed = 0.1f;

}  // namespace

// A handle belongs to the crowd that issued it. After Navigation::Reset the generations differ,
// and the old handle must not be used on the new crowd.
bool NavMeshAgent::Live() const {
    return agent && generation == Navigation::Generation();
}

void NavMeshAgent::OnEnable() {
    Crowd& crowd = Navigation::GetCrowd();
    generation = Navigation::Generation();
    agent = crowd.AddAgent(GetTransform().Position(), settings);
    // The flag may have been set while no crowd agent existed, so the new one is told here.
    crowd.SetStopped(agent, stopped);
    writtenVersion = GetTransform().Version();
    AgentRegistry::Add(*this);
}

void NavMeshAgent::OnDisable() {
    AgentRegistry::Remove(*this);
    // An agent of an older generation went away with its crowd, leaving just the handle to clear.
    if (Live()) {
        Navigation::GetCrowd().RemoveAgent(agent);
    }
    agent = {};
}

// Without a live agent the new values wait in settings until OnEnable passes them to AddAgent.
void NavMeshAgent::SettingsChanged() {
    if (Live()) {
        Navigation::GetCrowd().SetSettings(agent, settings);
    }
}

void NavMeshAgent::SetSpeed(float value) {
    settings.speed = value;
    SettingsChanged();
}

void NavMeshAgent::SetAcceleration(float value) {
    settings.acceleration = value;
    SettingsChanged();
}

void NavMeshAgent::SetStoppingDistance(float value) {
    settings.stoppingDistance = value;
    SettingsChanged();
}

void NavMeshAgent::SetRadius(float value) {
    settings.radius = value;
    SettingsChanged();
}

void NavMeshAgent::SetHeight(float value) {
    settings.height = value;
    SettingsChanged();
}

void NavMeshAgent::SetObstacleAvoidance(AvoidanceQuality value) {
    settings.quality = value;
    SettingsChanged();
}

void NavMeshAgent::SetIsStopped(bool value) {
    stopped = value;
    if (Live()) {
        Navigation::GetCrowd().SetStopped(agent, value);
    }
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!Live()) {
        return false;
    }
    // Sends a pending outside move to the crowd first, so the destination is set from where the
    // object now stands.
    BeforeStep();
    return Navigation::GetCrowd().SetDestination(agent, target);
}

bool NavMeshAgent::HasPath() const {
    return Live() && Navigation::GetCrowd().Destination(agent).has_value();
}

Vector3 NavMeshAgent::Destination() const {
    if (Live()) {
        if (const auto destination = Navigation::GetCrowd().Destination(agent)) {
            return *destination;
        }
    }
    return GetTransform().Position();
}

float NavMeshAgent::RemainingDistance() const {
    if (!Live()) {
        return 0.0f;
    }
    const Crowd& crowd = Navigation::GetCrowd();
    const auto destination = crowd.Destination(agent);
    return destination ? glm::length(*destination - crowd.Position(agent)) : 0.0f;
}

bool NavMeshAgent::IsOnNavMesh() const {
    return Live() && Navigation::GetCrowd().IsOnMesh(agent);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!Live() || !Navigation::GetCrowd().Warp(agent, position)) {
        return false;
    }
    Transform& transform = GetTransform();
    // Writes the position the crowd settled on, which may differ from the requested one. Recording
    // the version afterwards keeps BeforeStep from taking the warp for an outside move.
    transform.SetPosition(Navigation::GetCrowd().Position(agent));
    writtenVersion = transform.Version();
    return true;
}

Vector3 NavMeshAgent::Velocity() const {
    return Live() ? Navigation::GetCrowd().Velocity(agent) : Vector3(0.0f);
}

void NavMeshAgent::BeforeStep() {
    if (!Live()) {
        return;
    }
    const Transform& transform = GetTransform();
    if (transform.Version() != writtenVersion) {
        Navigation::GetCrowd().SetPosition(agent, transform.Position());
        writtenVersion = transform.Version();
    }
}

void NavMeshAgent::AfterStep(float deltaTime) {
    if (!Live()) {
        return;
    }
    Crowd& crowd = Navigation::GetCrowd();
    // Off the mesh the transform is left alone, so the object stays where it was placed.
    if (!crowd.IsOnMesh(agent)) {
        return;
    }
    Transform& transform = GetTransform();
    const Vector3 position = crowd.Position(agent);
    if (position != transform.Position()) {
        transform.SetPosition(position);
    }
    const Vector3 velocity = crowd.Velocity(agent);
    // Height is dropped so that walking up or down a slope does not pitch the object.
    const Vector3 heading(velocity.x, 0.0f, velocity.z);
    if (angularSpeed > 0.0f && glm::length(heading) > TurnSpeed) {
        const Quaternion current = transform.Rotation();
        const Quaternion wanted = math::LookRotation(heading);
        // A quaternion and its negative are the same rotation, hence the absolute value. The cap
        // at 1 keeps rounding error from making acos return NaN.
        const float cosine = std::min(1.0f, std::abs(glm::dot(current, wanted)));
        // The dot product is the cosine of half the angle: 0.7071 gives 45 degrees, doubled to 90.
        const float angle = 2.0f * std::acos(cosine) * math::Rad2Deg;
        const float step = angularSpeed * deltaTime;
        // At 120 degrees per second and a 0.02 s step the limit is 2.4 degrees: a 90 degree turn
        // slerps by 2.4 / 90, about 0.027, while a 2 degree turn lands on wanted at once.
        transform.SetRotation(angle <= step ? wanted : glm::slerp(current, wanted, step / angle));
    }
    // Recorded after both writes, or the next BeforeStep would send the agent's own result back as
    // an outside move.
    writtenVersion = transform.Version();
}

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

}  // namespace engine
