#pragma once
// A small man on the navigation mesh, in the player's crowd or in an enemy squad: his routines
// regroup him on the crowd's centre, dodge a stomp, charge a target, flee a big giant and bring a
// new man into the crowd. Every routine refreshes the agent's destination every 0.05 s of game
// time. A fan's push takes him off navigation for good.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace engine {
class Animator;
class Material;
class NavMeshAgent;
class SkinnedMeshRenderer;
}  // namespace engine

class PlayerNavigation : public engine::Component {
    ENGINE_COMPONENT(PlayerNavigation)
public:
    engine::Ref<engine::NavMeshAgent> navMesh;
    engine::Ref<engine::Animator> animator;
    // The crowd's look, taken when the man joins.
    engine::Ref<engine::SkinnedMeshRenderer> meshRenderer;
    engine::Material* playerMaterial = nullptr;

    static constexpr float RefreshInterval = 0.05f;
    static constexpr float FleeSpeed = 7.0f;

    void Awake() override;
    // Crowd men regroup for 0.7 s.
    void Start() override;

    // Regroups on the crowd's centre for time seconds; other routines go on.
    void ToCenter(float time);
    // Joins the crowd after a delay that grows with the distance to its centre.
    void Connect();
    // Charges the target for 3 s; other routines go on.
    void Fight(engine::Transform* target);
    // Stops everything and flees 50 units ahead for 6 s.
    void WinMove();
    // A side fan's push: off navigation, thrown sideways.
    void Air();
    // An updraft's push: off navigation, solid, thrown up and forward.
    void AirTop();

    void OnSwipeUp();
    void OnPeopleStepped();

private:
    engine::Routine Regroup(float time);
    engine::Routine DelayedRegroup();
    engine::Routine Dodge(float time);
    engine::Routine Charge(engine::Ref<engine::Transform> target, float time);
    engine::Routine Flee();
    engine::Routine Join(float delay);

    [[nodiscard]] static float ElapsedSince(double start);
    void Run();
    void SetTrigger(const char* name);
    void Resume();
    void Halt();
    void Aim(const engine::Vector3& destination);
    void Push(const engine::Vector3& impulse, bool solid);
};
