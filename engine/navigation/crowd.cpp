#include "engine/navigation/crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/navigation/detour_mesh.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

namespace {

using navigation_detail::QueryPointer;
using navigation_detail::WalkableFlag;

struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
using CrowdPointer = std::unique_ptr<dtCrowd, CrowdDeleter>;

constexpr int QueryNodes = 512;
constexpr float ArrivalEpsilon = 0.05f;
// A destination that moved less than this keeps the agent's path and only shifts its end, which
// is far cheaper than a new search when routines re-aim every few steps.
constexpr float RetargetDistance = 2.0f;
// Destinations are searched close by first, then in a wide box (a point ahead of the track end).
constexpr float NearSearch[3] = {2.0f, 4.0f, 2.0f};
constexpr float WideSearch[3] = {30.0f, 60.0f, 30.0f};
// Walking agents that sample avoidance each step; a player's crowd of a few dozen never reaches it.
constexpr int AvoidanceBudget = 160;

struct Agent {
    NavAgentSettings settings;
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    std::optional<Vector3> destination;
    dtPolyRef destinationPolygon = 0;
    bool stopped = false;
    bool arrived = false;
    bool far = false;                                // beyond the focus radius
    float pace = std::numeric_limits<float>::max();  // the speed its last avoidance sampling chose
    int index = -1;                                  // slot in the Detour crowd; -1 while off the mesh
};

float Distance2D(const Vector3& a, const Vector3& b) {
    const float x = a.x - b.x;
    const float z = a.z - b.z;
    return std::sqrt(x * x + z * z);
}

}  // namespace

struct Crowd::Impl {
    Impl(const NavMesh& mesh, int capacity, float maxAgentRadius)
        : mesh(mesh), capacity(std::max(capacity, 1)), maxAgentRadius(std::max(maxAgentRadius, 0.05f)) {}

    Agent& Find(NavAgentId id) {
        const auto found = agents.find(id.value);
        if (found == agents.end()) {
            throw std::invalid_argument("Unknown navigation agent " + std::to_string(id.value));
        }
        return found->second;
    }
    const Agent& Find(NavAgentId id) const { return const_cast<Impl*>(this)->Find(id); }

    // A new bake freed the mesh the Detour crowd pointed into, so everything is placed afresh.
    void Sync() {
        if (revision != mesh.Revision()) {
            Rebuild();
        }
    }

    void Rebuild() {
        for (auto& [id, agent] : agents) {
            agent.index = -1;
        }
        bySlot.assign(static_cast<size_t>(capacity), nullptr);
        resolvedValid = false;
        resolvedTarget = Vector3(std::numeric_limits<float>::quiet_NaN());
        crowd.reset();
        query.reset();
        revision = mesh.Revision();
        if (!mesh.IsBuilt()) {
            return;
        }
        dtNavMesh* navMesh = mesh.Internals().mesh.get();
        crowd.reset(dtAllocCrowd());
        query.reset(dtAllocNavMeshQuery());
        if (crowd == nullptr || !crowd->init(capacity, maxAgentRadius, navMesh) || query == nullptr ||
            dtStatusFailed(query->init(navMesh, QueryNodes))) {
            crowd.reset();
            query.reset();
            return;
        }
        SetAvoidanceLevels();
        crowd->getEditableFilter(0)->setIncludeFlags(WalkableFlag);
        filter.setIncludeFlags(WalkableFlag);
        for (auto& [id, agent] : agents) {
            if (!Place(agent)) {
                return;  // the crowd grew and was rebuilt, which placed everyone
            }
        }
    }

    void SetAvoidanceLevels() {
        struct Level {
            unsigned char divisions;
            unsigned char rings;
            unsigned char depth;
        };
        // Velocity samples per agent and step: 7, 11 and 30.
        const Level levels[] = {{6, 1, 1}, {5, 2, 1}, {7, 2, 2}};
        for (int i = 0; i < 3; ++i) {
            dtObstacleAvoidanceParams params = *crowd->getObstacleAvoidanceParams(0);
            params.velBias = 0.5f;
            params.adaptiveDivs = levels[i].divisions;
            params.adaptiveRings = levels[i].rings;
            params.adaptiveDepth = levels[i].depth;
            crowd->setObstacleAvoidanceParams(i, &params);
        }
    }

    [[nodiscard]] dtCrowdAgentParams Params(const Agent& agent) const {
        const NavAgentSettings& s = agent.settings;
        // Out of the focus, separation and collisions keep agents apart well enough.
        const AvoidanceQuality quality = agent.far ? AvoidanceQuality::None : s.quality;
        dtCrowdAgentParams params{};
        params.radius = std::max(s.radius, 0.01f);
        params.height = std::max(s.height, 0.01f);
        params.maxAcceleration = std::max(s.acceleration, 0.0f);
        params.maxSpeed = std::max(s.speed, 0.0f);
        // Neighbours and walls within four radii: enough for men walking at their own pace, and
        // small enough that dense crowds stay cheap. Far agents only need the ones they touch.
        params.collisionQueryRange = params.radius * (agent.far ? 2.5f : 4.0f);
        params.pathOptimizationRange = params.radius * 30.0f;
        params.separationWeight = std::max(s.separationWeight, 0.0f);
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS;
        if (!agent.far) {
            params.updateFlags |= DT_CROWD_SEPARATION;
        }
        if (quality != AvoidanceQuality::None) {
            params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
            params.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(quality) - 1);
        }
        // Shortcuts along the corridor matter only where the player looks.
        if (!agent.far) {
            params.updateFlags |= DT_CROWD_OPTIMIZE_TOPO;
        }
        params.queryFilterType = 0;
        return params;
    }

    // Puts the agent on the mesh if one is near; returns false when a full crowd had to grow,
    // which rebuilt it with every agent placed.
    bool Place(Agent& agent) {
        if (crowd == nullptr) {
            return true;
        }
        const dtCrowdAgentParams params = Params(agent);
        const int index = crowd->addAgent(&agent.position.x, &params);
        if (index < 0) {
            capacity *= 2;
            Rebuild();
            return false;
        }
        const dtCrowdAgent* placed = crowd->getAgent(index);
        if (placed->state == DT_CROWDAGENT_STATE_INVALID) {
            crowd->removeAgent(index);
            agent.index = -1;
            return true;
        }
        agent.index = index;
        Slot(index) = &agent;
        agent.position = Vector3(placed->npos[0], placed->npos[1], placed->npos[2]);
        agent.velocity = Vector3(0.0f);
        if (agent.stopped) {
            Freeze(agent);
        }
        if (agent.destination) {
            Aim(agent, *agent.destination);
        }
        return true;
    }

    // Detour passes over a frozen agent in every per-agent stage but still finds it in its
    // neighbour grid, so a stopped agent costs next to nothing and is still walked round.
    void Freeze(Agent& agent) {
        crowd->resetMoveTarget(agent.index);
        dtCrowdAgent* detour = crowd->getEditableAgent(agent.index);
        dtVset(detour->vel, 0, 0, 0);
        dtVset(detour->dvel, 0, 0, 0);
        dtVset(detour->nvel, 0, 0, 0);
        detour->nneis = 0;
        detour->state = DT_CROWDAGENT_STATE_INVALID;
        Truncate(*detour);
        agent.velocity = Vector3(0.0f);
    }

    void Thaw(Agent& agent) { crowd->getEditableAgent(agent.index)->state = DT_CROWDAGENT_STATE_WALKING; }

    // Without a target Detour cuts the corridor to the agent's polygon each step; a frozen agent
    // gets the same, so a new goal is reached from where it stands.
    static void Truncate(dtCrowdAgent& detour) {
        detour.corridor.reset(detour.corridor.getFirstPoly(), detour.npos);
        detour.partial = false;
    }

    void Unplace(Agent& agent) {
        if (crowd != nullptr && agent.index >= 0) {
            crowd->removeAgent(agent.index);
            Slot(agent.index) = nullptr;
        }
        agent.index = -1;
    }

    bool Nearest(const Vector3& point, const float* extents, dtPolyRef& polygon, Vector3& nearest) const {
        polygon = 0;
        float found[3];
        if (query == nullptr ||
            dtStatusFailed(query->findNearestPoly(&point.x, extents, &filter, &polygon, found)) ||
            polygon == 0) {
            return false;
        }
        nearest = Vector3(found[0], found[1], found[2]);
        return true;
    }

    // Resolves target onto the mesh and steers toward it unless stopped or already there.
    // The point of the mesh nearest to target. A whole crowd is usually aimed at one point in a
    // row, so the last answer is kept.
    bool Resolve(const Vector3& target, dtPolyRef& polygon, Vector3& nearest) {
        if (!(resolvedValid && resolvedTarget == target)) {
            resolvedValid = Nearest(target, NearSearch, resolvedPolygon, resolvedNearest) ||
                            Nearest(target, WideSearch, resolvedPolygon, resolvedNearest);
            resolvedTarget = target;
        }
        polygon = resolvedPolygon;
        nearest = resolvedNearest;
        return resolvedValid;
    }

    bool Aim(Agent& agent, const Vector3& target) {
        dtPolyRef polygon = 0;
        Vector3 nearest;
        if (!Resolve(target, polygon, nearest)) {
            return false;
        }
        // Routines re-aim every few steps; a goal that barely moved does not stir an agent that
        // already settled by it.
        const bool settled = agent.arrived && agent.destination &&
                             Distance2D(nearest, *agent.destination) <= agent.settings.radius;
        agent.destination = nearest;
        agent.destinationPolygon = polygon;
        agent.arrived = settled || Distance2D(agent.position, nearest) <=
                                       std::max(agent.settings.stoppingDistance, ArrivalEpsilon);
        if (agent.index < 0 || agent.stopped) {
            return true;
        }
        if (agent.arrived) {
            crowd->resetMoveTarget(agent.index);
            return true;
        }
        Steer(agent);
        return true;
    }

    void Steer(Agent& agent) {
        dtCrowdAgent* detour = crowd->getEditableAgent(agent.index);
        const Vector3& target = *agent.destination;
        // The corridor still leads to the last goal, also after an arrival or a stop; when the new
        // goal is near it, shifting the corridor's end replaces a path search.
        const bool reusable = (detour->targetState == DT_CROWDAGENT_TARGET_VALID ||
                               detour->targetState == DT_CROWDAGENT_TARGET_NONE) &&
                              !detour->partial && detour->corridor.getPathCount() > 0;
        if (reusable && dtVdist(detour->corridor.getTarget(), &target.x) < RetargetDistance &&
            detour->corridor.moveTargetPosition(&target.x, query.get(), &filter) &&
            dtVdist(detour->corridor.getTarget(), &target.x) < 0.01f) {
            dtVcopy(detour->targetPos, detour->corridor.getTarget());
            detour->targetRef = detour->corridor.getLastPoly();
            detour->targetState = DT_CROWDAGENT_TARGET_VALID;
            detour->targetReplan = false;
            detour->targetPathqRef = DT_PATHQ_INVALID;
            return;
        }
        crowd->requestMoveTarget(agent.index, agent.destinationPolygon, &target.x);
    }

    void BeforeUpdate() {
        // A crowd far larger than a player's spends most of its step sampling avoidance; past a
        // budget the walking agents take turns at it, one step in so many each, and steer along
        // their paths in between.
        const int share = std::max(1, (sampling + AvoidanceBudget - 1) / AvoidanceBudget);
        const int turn = static_cast<int>(steps++ % static_cast<unsigned>(share));
        sampling = 0;
        for (auto& [id, agent] : agents) {
            const bool far = focusRadius > 0.0f && Distance2D(agent.position, focus) > focusRadius;
            if (far != agent.far) {
                agent.far = far;
                if (agent.index >= 0) {
                    const dtCrowdAgentParams params = Params(agent);
                    crowd->updateAgentParameters(agent.index, &params);
                }
            }
            if (agent.index < 0 || agent.stopped) {
                continue;
            }
            dtCrowdAgent* detour = crowd->getEditableAgent(agent.index);
            const bool samples = !agent.far && agent.settings.quality != AvoidanceQuality::None;
            const bool onTurn = !samples || sampling++ % share == turn;
            // Between its turns an agent keeps the pace its last sampling chose, so one that had
            // to slow for the others does not run straight into them meanwhile.
            detour->params.maxSpeed =
                onTurn ? BrakingSpeed(agent) : std::min(BrakingSpeed(agent), agent.pace);
            if (samples) {
                SetFlag(*detour, DT_CROWD_OBSTACLE_AVOIDANCE, onTurn);
            }
            // A corridor of one or two polygons on open ground is already straight: the
            // visibility shortcut (a ray cast per agent per step) only pays on longer ones, and
            // in a crowd past the budget it takes turns as avoidance does.
            SetFlag(*detour, DT_CROWD_OPTIMIZE_VIS,
                    !agent.far && onTurn && detour->corridor.getPathCount() > 2);
        }
    }

    static void SetFlag(dtCrowdAgent& detour, unsigned char flag, bool on) {
        if (on) {
            detour.params.updateFlags |= flag;
        } else {
            detour.params.updateFlags &= static_cast<unsigned char>(~flag);
        }
    }

    // Slow enough to stop at the stopping distance with the agent's acceleration, instead of
    // arriving at full speed and coasting past.
    [[nodiscard]] float BrakingSpeed(const Agent& agent) const {
        const float speed = std::max(agent.settings.speed, 0.0f);
        if (agent.stopped || agent.arrived || !agent.destination) {
            return speed;
        }
        const float left = Distance2D(agent.position, *agent.destination) - agent.settings.stoppingDistance;
        const float braking =
            std::sqrt(2.0f * std::max(agent.settings.acceleration, 0.0f) * std::max(left, 0.0f));
        return std::min(speed, std::max(braking, ArrivalEpsilon));
    }

    void AfterUpdate() {
        for (auto& [id, agent] : agents) {
            if (agent.index < 0) {
                continue;
            }
            dtCrowdAgent* detour = crowd->getEditableAgent(agent.index);
            if (!agent.stopped && agent.destination && !agent.arrived &&
                Distance2D(Vector3(detour->npos[0], detour->npos[1], detour->npos[2]), *agent.destination) <=
                    std::max(agent.settings.stoppingDistance, ArrivalEpsilon)) {
                agent.arrived = true;
                crowd->resetMoveTarget(agent.index);
                dtVset(detour->vel, 0, 0, 0);
                dtVset(detour->nvel, 0, 0, 0);
            }
            agent.position = Vector3(detour->npos[0], detour->npos[1], detour->npos[2]);
            agent.velocity =
                agent.stopped ? Vector3(0.0f) : Vector3(detour->vel[0], detour->vel[1], detour->vel[2]);
            if ((detour->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0) {
                agent.pace = dtVlen(detour->nvel);
            }
        }
        SpreadArrival();
    }

    // Agents heading for one point cannot all reach it. One that is held up (slowed to a crawl)
    // by a neighbour nearer the goal settles when that neighbour has settled or when it is next to
    // the goal itself, so a group gathers around its goal instead of squeezing into it; agents
    // that can still walk round the settled ones keep going, which rounds the group off.
    void SpreadArrival() {
        settling.clear();
        for (auto& [id, agent] : agents) {
            if (agent.index < 0 || agent.stopped || agent.arrived || !agent.destination) {
                continue;
            }
            const dtCrowdAgent* detour = crowd->getAgent(agent.index);
            const float ownLeft = Distance2D(agent.position, *agent.destination);
            if (glm::length(agent.velocity) >= agent.settings.speed * 0.25f) {
                continue;
            }
            const bool atGoal = ownLeft <= agent.settings.stoppingDistance + agent.settings.radius * 2.0f;
            for (int n = 0; n < detour->nneis; ++n) {
                const Agent* other = Slot(detour->neis[n].idx);
                if (other == nullptr || !(other->arrived || atGoal) || !other->destination ||
                    Distance2D(*other->destination, *agent.destination) > agent.settings.radius * 2.0f) {
                    continue;
                }
                const float touch = (agent.settings.radius + other->settings.radius) * 1.2f;
                if (Distance2D(agent.position, other->position) <= touch &&
                    Distance2D(other->position, *agent.destination) < ownLeft) {
                    settling.push_back(&agent);
                    break;
                }
            }
        }
        for (Agent* agent : settling) {
            agent->arrived = true;
            crowd->resetMoveTarget(agent->index);
            dtCrowdAgent* detour = crowd->getEditableAgent(agent->index);
            dtVset(detour->vel, 0, 0, 0);
            dtVset(detour->nvel, 0, 0, 0);
            agent->velocity = Vector3(0.0f);
        }
    }

    const NavMesh& mesh;
    int capacity;
    float maxAgentRadius;
    int revision = -1;
    CrowdPointer crowd;
    QueryPointer query;
    dtQueryFilter filter;
    std::map<uint32_t, Agent> agents;
    std::vector<Agent*> bySlot;  // agents by their slot in the Detour crowd

    // Detour's slots run from 0 to below the capacity it was made with.
    Agent*& Slot(int index) { return bySlot[static_cast<size_t>(index)]; }
    std::vector<Agent*> settling;
    int sampling = 0;  // walking agents with avoidance at the last step
    unsigned steps = 0;
    uint32_t nextId = 1;
    Vector3 focus{0.0f};
    float focusRadius = 0.0f;
    bool resolvedValid = false;
    Vector3 resolvedTarget{0.0f};
    Vector3 resolvedNearest{0.0f};
    dtPolyRef resolvedPolygon = 0;
};

Crowd::Crowd(const NavMesh& mesh, int capacity, float maxAgentRadius)
    : impl(std::make_unique<Impl>(mesh, capacity, maxAgentRadius)) {}

Crowd::~Crowd() = default;

NavAgentId Crowd::AddAgent(const Vector3& position, const NavAgentSettings& settings) {
    impl->Sync();
    const uint32_t id = impl->nextId++;
    Agent& agent = impl->agents[id];
    agent.settings = settings;
    agent.position = position;
    agent.far = impl->focusRadius > 0.0f && Distance2D(position, impl->focus) > impl->focusRadius;
    impl->Place(agent);
    return NavAgentId{id};
}

void Crowd::RemoveAgent(NavAgentId id) {
    impl->Sync();
    impl->Unplace(impl->Find(id));
    impl->agents.erase(id.value);
}

bool Crowd::HasAgent(NavAgentId id) const {
    return impl->agents.contains(id.value);
}
int Crowd::AgentCount() const {
    return static_cast<int>(impl->agents.size());
}

void Crowd::SetSettings(NavAgentId id, const NavAgentSettings& settings) {
    impl->Sync();
    Agent& agent = impl->Find(id);
    agent.settings = settings;
    if (agent.index >= 0) {
        const dtCrowdAgentParams params = impl->Params(agent);
        impl->crowd->updateAgentParameters(agent.index, &params);
    }
}

const NavAgentSettings& Crowd::Settings(NavAgentId id) const {
    return impl->Find(id).settings;
}

bool Crowd::SetDestination(NavAgentId id, const Vector3& target) {
    impl->Sync();
    Agent& agent = impl->Find(id);
    if (agent.index < 0 || !std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
        return false;
    }
    return impl->Aim(agent, target);
}

std::optional<Vector3> Crowd::Destination(NavAgentId id) const {
    return impl->Find(id).destination;
}

void Crowd::SetStopped(NavAgentId id, bool stopped) {
    impl->Sync();
    Agent& agent = impl->Find(id);
    if (agent.stopped == stopped) {
        return;
    }
    agent.stopped = stopped;
    if (agent.index < 0) {
        return;
    }
    if (stopped) {
        impl->Freeze(agent);
        return;
    }
    impl->Thaw(agent);
    if (agent.destination && !agent.arrived) {
        impl->Steer(agent);
    }
}

bool Crowd::IsStopped(NavAgentId id) const {
    return impl->Find(id).stopped;
}
bool Crowd::HasArrived(NavAgentId id) const {
    return impl->Find(id).arrived;
}

bool Crowd::IsOnMesh(NavAgentId id) const {
    return impl->revision == impl->mesh.Revision() && impl->Find(id).index >= 0;
}

bool Crowd::Warp(NavAgentId id, const Vector3& position) {
    impl->Sync();
    Agent& agent = impl->Find(id);
    dtPolyRef polygon = 0;
    Vector3 nearest;
    const float* extents = impl->crowd != nullptr ? impl->crowd->getQueryHalfExtents() : NearSearch;
    if (!impl->Nearest(position, extents, polygon, nearest)) {
        return false;
    }
    impl->Unplace(agent);
    agent.position = position;
    impl->Place(agent);
    return true;
}

void Crowd::SetPosition(NavAgentId id, const Vector3& position) {
    impl->Sync();
    Agent& agent = impl->Find(id);
    if (agent.index < 0) {
        agent.position = position;
        impl->Place(agent);
        return;
    }
    dtCrowdAgent* detour = impl->crowd->getEditableAgent(agent.index);
    detour->corridor.movePosition(&position.x, impl->query.get(), &impl->filter);
    dtVcopy(detour->npos, detour->corridor.getPos());
    if (agent.stopped) {
        impl->Truncate(*detour);
    }
    agent.position = Vector3(detour->npos[0], detour->npos[1], detour->npos[2]);
}

Vector3 Crowd::Position(NavAgentId id) const {
    return impl->Find(id).position;
}
Vector3 Crowd::Velocity(NavAgentId id) const {
    return impl->Find(id).velocity;
}

void Crowd::SetFocus(const Vector3& point, float radius) {
    impl->focus = point;
    impl->focusRadius = std::max(radius, 0.0f);
}

void Crowd::Update(float deltaTime) {
    impl->Sync();
    if (impl->crowd == nullptr || !(deltaTime > 0.0f)) {
        return;
    }
    impl->BeforeUpdate();
    impl->crowd->update(deltaTime, nullptr);
    impl->AfterUpdate();
}

}  // namespace engine
