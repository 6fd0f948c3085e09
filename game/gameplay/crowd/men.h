#pragma once
// What the crowd's and the squads' components share about a man: who he belongs to, his agent,
// and the switch from navigation to physics (a solid capsule on a moving body) and back.

namespace engine {
class Collider;
class GameObject;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace Men {

// A Crowd on the man or above him: he is one of the player's crowd.
[[nodiscard]] bool IsCrowdMan(const engine::GameObject& man);
// A Squad above him: he is one of an enemy squad.
[[nodiscard]] bool IsSquadMan(const engine::GameObject& man);
// The object of a collider that entered a trigger, when it is a man (tag "Player").
[[nodiscard]] engine::GameObject* ManOf(const engine::Collider& other);
// The man's navigation agent: the one his PlayerNavigation names, else one on his object.
[[nodiscard]] engine::NavMeshAgent* AgentOf(const engine::GameObject& man);
// His rigid body, added when he carries none, now moved by physics (not kinematic).
engine::Rigidbody& PhysicalBody(engine::GameObject& man);
// Makes his capsule collider solid (he collides while on physics) or a trigger (navigating).
void SetCapsuleSolid(engine::GameObject& man, bool solid);

}  // namespace Men
