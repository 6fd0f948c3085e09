/*
 * Steers one man by coroutines that share a single navigation agent. Most follow one pattern:
 * Resume lets the agent go, a timed loop keeps calling Aim, and Halt stops it again. The agent's
 * stopped flag therefore doubles as the sign that a man is idle, and the swipe and stomp handlers
 * decide by it. Since any routine can halt the agent under another, Connect, WinMove, Push and
 * both event handlers stop the running coroutines first, while ToCenter and Fight start alongside
 * them. The centre comes from Crowd's static crowdCenter, which may be empty.
 */
#include "game/gameplay/crowd/player_navigation.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/flow/events.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/crowd/crowd.h"
#include "game/gameplay/crowd/men.h"

void PlayerNavigation::Awake() {
    Events& hub = RequireHub("PlayerNavigation");
    Keep(hub.SwipeUp.Subscribe<&PlayerNavigation::OnSwipeUp>(this));
    Keep(hub.PeopleStepped.Subscribe<&PlayerNavigation::OnPeopleStepped>(this));
}

void PlayerNavigation::Start() {
    if (Men::IsCrowdMan(GetGameObject())) {
        ToCenter(0.7f);
    }
}

void PlayerNavigation::ToCenter(float time) {
    StartCoroutine(Regroup(time));
}

void PlayerNavigation::Connect() {
    StopAllCoroutines();
    const engine::Transform* center = Crowd::crowdCenter.Get();
    if (center == nullptr) {
        engine::Log::Warning("PlayerNavigation on '" + GetGameObject().Path() +
                             "' cannot join: the scene has no Crowd.");
        return;
    }
    const float distance = glm::length(center->Position() - GetTransform().Position());
    // The delay is the distance over 20, less 0.1 s: 12 units give 0.5 s and 2 units give 0. Below
    // 2 units the difference turns negative and abs makes it a short wait again, so a man right at
    // the centre waits 0.1 s.
    StartCoroutine(Join(std::abs(distance / 20.0f - 0.1f)));
}

void PlayerNavigation::Fight(engine::Transform* target) {
    StartCoroutine(Charge(target, 3.0f));
}

void PlayerNavigation::WinMove() {
    StopAllCoroutines();
    StartCoroutine(Flee());
}

void PlayerNavigation::Air() {
    Push(engine::Vector3(20.0f, 5.0f, 0.0f), false);
}

void PlayerNavigation::AirTop() {
    Push(engine::Vector3(0.0f, 40.0f, 10.0f), true);
}

void PlayerNavigation::Push(const engine::Vector3& impulse, bool solid) {
    // The routines end before the agent is switched off, so none of them goes on aiming it while
    // the body is thrown.
    StopAllCoroutines();
    if (engine::NavMeshAgent* agent = navMesh.Get()) {
        agent->SetEnabled(false);
    }
    engine::Rigidbody& body = Men::PhysicalBody(GetGameObject());
    if (solid) {
        Men::SetCapsuleSolid(GetGameObject(), true);
    }
    body.AddForce(impulse, engine::ForceMode::Impulse);
}

void PlayerNavigation::OnSwipeUp() {
    const engine::NavMeshAgent* agent = navMesh.Get();
    // Only a man whose agent is halted dodges. One still regrouping or already dodging ignores the
    // swipe, so repeated swipes do not restart the 0.5 s.
    if (agent == nullptr || !agent->IsStopped() || !agent->IsOnNavMesh() ||
        !Men::IsCrowdMan(GetGameObject())) {
        return;
    }
    StopAllCoroutines();
    StartCoroutine(Dodge(0.5f));
}

void PlayerNavigation::OnPeopleStepped() {
    const engine::NavMeshAgent* agent = navMesh.Get();
    if (agent == nullptr || !agent->IsOnNavMesh() || !Men::IsCrowdMan(GetGameObject())) {
        return;
    }
    // Each stomp cancels the wait begun by the one before, so the men regroup 2 s after the last
    // stomp, not the first.
    StopAllCoroutines();
    Halt();
    StartCoroutine(DelayedRegroup());
}

float PlayerNavigation::ElapsedSince(double start) {
    // The subtraction is done in double and only the small difference becomes a float, so short
    // intervals stay exact however long the game has run.
    return static_cast<float>(engine::Time::GameTimeAsDouble() - start);
}

engine::Routine PlayerNavigation::Regroup(float time) {
    Resume();
    const double start = engine::Time::GameTimeAsDouble();
    // The centre is read again on every pass, so the man follows a crowd that moves. The wait
    // comes before the first Aim, and the time is checked only between waits, so the routine can
    // overrun by about one interval. A time of 0 resumes and halts at once without aiming.
    while (ElapsedSince(start) < time) {
        co_await engine::WaitForSeconds(RefreshInterval);
        if (const engine::Transform* center = Crowd::crowdCenter.Get()) {
            Aim(center->Position());
        }
    }
    Halt();
}

engine::Routine PlayerNavigation::DelayedRegroup() {
    co_await engine::WaitForSeconds(2.0f);
    const engine::NavMeshAgent* agent = navMesh.Get();
    // ToCenter or Fight may have set the agent going during the 2 s. A man who is moving again is
    // left to that routine, which would otherwise be cut short by the Halt at the end of Regroup.
    if (agent == nullptr || !agent->IsStopped()) {
        co_return;
    }
    co_await Regroup(0.7f);
}

engine::Routine PlayerNavigation::Dodge(float time) {
    Resume();
    const double start = engine::Time::GameTimeAsDouble();
    while (ElapsedSince(start) < time) {
        const engine::Transform& self = GetTransform();
        const engine::Vector3 local = self.LocalPosition();
        // Taken from his current place on each pass, so the goal stays 5 units in front of him for
        // the whole dodge.
        const float ahead = self.Position().z + 5.0f;
        const engine::NavMeshAgent* agent = navMesh.Get();
        // Men cross to the other side of the crowd, and forward.
        if (local.x < 0.0f && agent != nullptr && agent->IsOnNavMesh()) {
            Aim(engine::Vector3(local.x + 10.0f, local.y, ahead));
        } else if (local.x >= 0.0f) {
            Aim(engine::Vector3(local.x - 10.0f, local.y, ahead));
        }
        co_await engine::WaitForSeconds(RefreshInterval);
    }
    Halt();
}

// The target is held as a Ref and looked up on each pass, because it can disappear during the
// charge. Without it no new destination is given, but the routine still runs its time and halts.
engine::Routine PlayerNavigation::Charge(engine::Ref<engine::Transform> target, float time) {
    Resume();
    SetTrigger("isRun");
    const double start = engine::Time::GameTimeAsDouble();
    while (ElapsedSince(start) < time) {
        if (const engine::Transform* at = target.Get()) {
            const engine::Vector3 position = at->Position();
            // The sideways offset is drawn anew on each pass, so men sent at one target do not all
            // press on one point. A target at x 4, z 30 gives a goal between x 3 and 5 at z 31.
            Aim(engine::Vector3(position.x + engine::Random::Range(-1.0f, 1.0f), 0.0f, position.z + 1.0f));
        }
        co_await engine::WaitForSeconds(RefreshInterval);
    }
    Halt();
}

engine::Routine PlayerNavigation::Flee() {
    const engine::Vector3 from = GetTransform().Position();
    // Picked once, so he runs in one direction. At FleeSpeed he covers about 42 units in 6 s, less
    // than the 50 ahead, so he is still running when the time is up.
    const engine::Vector3 destination(from.x + engine::Random::Range(-20.0f, 20.0f), from.y, from.z + 50.0f);
    SetTrigger("isRun");
    Resume();
    if (engine::NavMeshAgent* agent = navMesh.Get()) {
        agent->SetSpeed(FleeSpeed);
    }
    const double start = engine::Time::GameTimeAsDouble();
    while (ElapsedSince(start) < 6.0f) {
        Aim(destination);
        co_await engine::WaitForSeconds(RefreshInterval);
    }
    Halt();
    SetTrigger("isIdle");
}

engine::Routine PlayerNavigation::Join(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (engine::SkinnedMeshRenderer* renderer = meshRenderer.Get();
        renderer != nullptr && playerMaterial != nullptr) {
        renderer->SetSharedMaterial(playerMaterial);
    }
    // He is put under the centre before the hub announces him, so listeners to ManAddedToCrowd
    // already find him in his new place in the hierarchy.
    if (engine::Transform* center = Crowd::crowdCenter.Get()) {
        GetTransform().SetParent(center);
    }
    if (Events* hub = Events::Instance()) {
        hub->ManAddedToCrowd(&GetGameObject());
    }
    // The random delay of up to 0.4 s keeps men who join together from starting the run animation
    // in step. It runs beside the Regroup below, which does not wait for it.
    Invoke<&PlayerNavigation::Run>(engine::Random::Range(0.0f, 0.4f));
    co_await Regroup(1.0f);
}

void PlayerNavigation::Run() {
    SetTrigger("isRun");
}

void PlayerNavigation::SetTrigger(const char* name) {
    if (engine::Animator* man = animator.Get()) {
        man->SetTrigger(name);
    }
}

void PlayerNavigation::Resume() {
    if (engine::NavMeshAgent* agent = navMesh.Get()) {
        agent->SetIsStopped(false);
    }
}

void PlayerNavigation::Halt() {
    if (engine::NavMeshAgent* agent = navMesh.Get()) {
        agent->SetIsStopped(true);
    }
}

void PlayerNavigation::Aim(const engine::Vector3& destination) {
    if (engine::NavMeshAgent* agent = navMesh.Get()) {
        agent->SetDestination(destination);
    }
}

void PlayerNavigation::Reflect(engine::TypeBuilder<PlayerNavigation>& type) {
    type.Field("navMesh", &PlayerNavigation::navMesh)
        .Field("animator", &PlayerNavigation::animator)
        .Field("meshRenderer", &PlayerNavigation::meshRenderer)
        .Field("playerMaterial", &PlayerNavigation::playerMaterial);
}
