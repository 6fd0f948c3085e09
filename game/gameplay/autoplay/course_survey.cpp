/*
 * Builds the course in two stages. Read walks the level once and records, for each component it
 * recognises, a reference to the box or transform together with the facts that stay the same;
 * Refresh then rebuilds the course lists from those records at their present positions. Places on
 * the track are world-space box extents, with z running along the track and x across it. Refresh
 * looks only at what Read recorded, so an object spawned later is not seen until the next Read.
 * Demand ids belong to the records, so they outlast the filtering and sorting of each Refresh.
 */
#include "game/gameplay/autoplay/course_survey.h"

#include <algorithm>
#include <limits>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/gameplay/battle/battle_triggers.h"
#include "game/gameplay/battle/gigant_moving.h"
#include "game/gameplay/crowd/crowd.h"
#include "game/gameplay/crowd/gigant_trigger.h"
#include "game/gameplay/crowd/hole.h"
#include "game/gameplay/crowd/player_connector.h"
#include "game/gameplay/giant/size_gates.h"
#include "game/gameplay/obstacles/abuss_cube_trigger.h"
#include "game/gameplay/obstacles/air_fans.h"
#include "game/gameplay/obstacles/breakables.h"
#include "game/gameplay/obstacles/fall_zones.h"
#include "game/gameplay/obstacles/finish.h"
#include "game/gameplay/obstacles/finish_bonus.h"
#include "game/gameplay/obstacles/food.h"
#include "game/gameplay/obstacles/size_test_triggers.h"

namespace autoplay {
namespace {

// Colliders this wide are ground, not the body of an obstacle.
constexpr float GroundWidth = 30.0f;
// A small or average giant carried over a river by an updraft lands this far on; a side fan
// pushes for about a second.
constexpr float UpdraftFlight = 70.0f;
constexpr float SidePush = 10.0f;
// Added past the squad's own body: a body that ends 4 units after the trigger's start gives a
// demand 10 units long.
constexpr float SquadFlight = 6.0f;

template <class T>
bool Has(const engine::GameObject& object) {
    return object.GetComponent<T>() != nullptr;
}

// The object of a level that holds a whole obstacle: the child of the level's root it belongs to.
const engine::GameObject& ObstacleRoot(const engine::GameObject& object, const engine::GameObject* level) {
    // Climbs until the parent is the level itself. With a null level, or an object outside it, the
    // climb ends at the topmost ancestor instead.
    const engine::Transform* at = &object.GetTransform();
    while (at->Parent() != nullptr && &at->Parent()->GetGameObject() != level) {
        at = at->Parent();
    }
    return at->GetGameObject();
}

}  // namespace

// Takes the extent over all eight transformed corners, because under rotation any corner may
// become the outermost one. A box 4 wide and 2 deep turned by 90 degrees about y comes out 2 wide
// and 4 deep.
Footprint FootprintOf(const engine::BoxCollider& box) {
    const engine::Transform& transform = box.GetTransform();
    const engine::Vector3 half = box.Size() * 0.5f;
    // Starts inside out, so the first corner replaces all four limits.
    Footprint print{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                    std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    // The three low bits of the counter choose the signs of x, y and z: corner 5 is binary 101 and
    // stands for +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vector3 local =
            box.Center() + engine::Vector3((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                           (corner & 4) ? half.z : -half.z);
        const engine::Vector3 world = transform.TransformPoint(local);
        print.xMin = std::min(print.xMin, world.x);
        print.xMax = std::max(print.xMax, world.x);
        print.z0 = std::min(print.z0, world.z);
        print.z1 = std::max(print.z1, world.z);
    }
    return print;
}

void CourseSurvey::Clear() {
    root = nullptr;
    demands.clear();
    gates.clear();
    food.clear();
    hazards.clear();
    walkers.clear();
    joiners.clear();
    finish = nullptr;
    // Replacing the whole course also resets finishZ, which Refresh leaves alone when there is no
    // finish box.
    course = Course{};
}

void CourseSurvey::Read(engine::GameObject& level) {
    Clear();
    // Must be set after Clear, which empties it, and before the walk, because AddDemand finds an
    // obstacle's root by comparing parents with it.
    root = &level;
    level.ForEachInHierarchy([this](engine::GameObject& object) { ReadObject(object); });
    Refresh();
}

// Measures how far the solid boxes of the whole obstacle reach beyond the trigger's start. The
// search begins at triggerStart, so the result is never negative: a trigger starting at 100 with a
// solid box ending at 112 gives 12, and an obstacle without solid boxes gives 0.
float CourseSurvey::BodyEnd(const engine::GameObject& object, float triggerStart) const {
    const engine::GameObject& whole = ObstacleRoot(object, root.Get());
    float end = triggerStart;
    for (engine::BoxCollider* box : whole.GetComponentsInChildren<engine::BoxCollider>(true)) {
        if (box->IsTrigger()) {
            continue;
        }
        const Footprint print = FootprintOf(*box);
        // A ground box counted here would stretch the obstacle over the whole piece of track it
        // stands on.
        if (print.xMax - print.xMin < GroundWidth) {
            end = std::max(end, print.z1);
        }
    }
    return end - triggerStart;
}

void CourseSurvey::AddDemand(engine::GameObject& object, const char* name, SizeSet passes, bool decisive,
                             float extraEnd) {
    // An object without a box has no place on the track, so it yields no demand.
    engine::BoxCollider* trigger = object.GetComponent<engine::BoxCollider>();
    if (trigger == nullptr) {
        return;
    }
    DemandSource source;
    source.trigger = trigger;
    source.demand.name = std::string(name) + " (" + ObstacleRoot(object, root.Get()).GetName() + ")";
    source.demand.passes = passes;
    source.demand.decisive = decisive;
    const Footprint print = FootprintOf(*trigger);
    // Keeps the longer of the trigger and the body, as a length from the trigger's start, so that
    // Refresh can add it to wherever the trigger has moved. A trigger from 50 to 53 with a body
    // reaching 60 stores 10.
    source.bodyEnd = std::max(print.z1 - print.z0, BodyEnd(object, print.z0));
    source.extraEnd = extraEnd;
    // The position in the record list serves as the id. Records are only appended until the next
    // Clear, so it stays unique and fixed for one reading.
    source.id = static_cast<int>(demands.size());
    demands.push_back(std::move(source));
}

// Sorts one object into the records. The first chain adds at most one demand and its first match
// wins, so the order matters for an object with several of these components. The box chain below
// is separate, so the same object may also become a gate, food, a hazard or the finish.
void CourseSurvey::ReadObject(engine::GameObject& object) {
    if (Has<Wall>(object)) {
        AddDemand(object, "wall", SizeSet::Only(Scale::Big), true, 0.0f);
    } else if (Has<WallForwardTrigger>(object)) {
        AddDemand(object, "climbing wall", SizeSet::Only(Scale::Big), true, 0.0f);
    } else if (Has<GateBigTrigger>(object)) {
        AddDemand(object, "big gate", SizeSet::Only(Scale::Big), true, 0.0f);
    } else if (Has<GateSmallTrigger>(object)) {
        AddDemand(object, "small tunnel", SizeSet::Only(Scale::Small), true, 0.0f);
    } else if (Has<GateAverageTrigger>(object)) {
        AddDemand(object, "average frame", SizeSet::Only(Scale::Average), true, 0.0f);
    } else if (Has<WallsLeftRight>(object)) {
        AddDemand(object, "narrow passage", SizeSet::AllBut(Scale::Big), true, 0.0f);
    } else if (Has<MouseHoleCollider>(object)) {
        AddDemand(object, "mouse holes", SizeSet::AllBut(Scale::Small), true, 0.0f);
    } else if (Has<AbussCubetrigger>(object)) {
        AddDemand(object, "abyss block", SizeSet::Only(Scale::Big), true, 0.0f);
    } else if (Has<Bridge>(object)) {
        AddDemand(object, "bridge", SizeSet::AllBut(Scale::Big), true, 0.0f);
    } else if (Has<AirFan>(object)) {
        AddDemand(object, "side fan", SizeSet::AllBut(Scale::Small), false, SidePush);
    } else if (Has<AirFanTop>(object)) {
        // The flight lengthens the demand well past the fan: with a body of 5 at z 200 it ends at
        // 275.
        AddDemand(object, "updraft", SizeSet::AllBut(Scale::Big), true, UpdraftFlight);
    } else if (Has<BattleTrigger>(object)) {
        AddDemand(object, "squad", SizeSet::AllBut(Scale::Small), true, SquadFlight);
    } else if (Has<FinishBonus>(object)) {
        // The bonus steps carry a big giant furthest; the level is won by then, so nothing is decided.
        AddDemand(object, "finish bonus", SizeSet::Only(Scale::Big), false, 0.0f);
    }
    if (engine::BoxCollider* box = object.GetComponent<engine::BoxCollider>()) {
        if (Has<Bigx2>(object)) {
            gates.push_back({box, Scale::Big});
        } else if (Has<Smallx2>(object)) {
            gates.push_back({box, Scale::Small});
        } else if (Has<AverageGate>(object)) {
            gates.push_back({box, Scale::Average});
        } else if (const ::Food* item = object.GetComponent<::Food>()) {
            // The model is kept beside the box because Refresh tells eaten food by the model being
            // inactive.
            food.push_back({box, item->model, item->foodType});
        } else if (Has<RagdollTrigger>(object)) {
            // Off a bridge's deck the giant falls, and men walk into the river.
            hazards.push_back({box, Hazard::For::Giant, false, 0.0f});
            // One box gives two hazards, since the crowd's copy is widened by 0.3 on each side
            // while the giant's keeps the bare footprint.
            hazards.push_back({box, Hazard::For::Crowd, false, 0.3f});
        } else if (Has<FailTrigger>(object) || Has<AirFanTrigger>(object)) {
            hazards.push_back({box, Hazard::For::Giant, false, 0.0f});
        } else if (Has<Hole>(object)) {
            // The true here is swipeDodges: holes and giant triggers are the two hazards recorded
            // as avoidable by a swipe.
            hazards.push_back({box, Hazard::For::Crowd, true, 0.15f});
        } else if (Has<GigantTrigger>(object)) {
            hazards.push_back({box, Hazard::For::Crowd, true, 0.0f});
        } else if (object.CompareTag("GigantLeg")) {
            // Legs in the level are an enemy giant's: they crush the men they touch.
            hazards.push_back({box, Hazard::For::Crowd, false, 0.4f});
        } else if (Has<::Finish>(object)) {
            // With several finish objects the last one visited is kept.
            finish = box;
        }
    }
    if (Has<PlayerConnector>(object)) {
        // Men waiting to join are stepped round, not on.
        joiners.push_back(&object.GetTransform());
    }
    if (Has<GigantMoving>(object)) {
        walkers.push_back(&object.GetTransform());
    }
}

// Rebuilds the lists from scratch at current positions. The indices of demands may change with
// every call, so a caller that follows one demand across frames should hold its id.
void CourseSurvey::Refresh() {
    course.demands.clear();
    course.gates.clear();
    course.food.clear();
    course.hazards.clear();
    for (const DemandSource& source : demands) {
        const engine::BoxCollider* trigger = source.trigger.Get();
        // A destroyed or inactive trigger drops out of the course, yet its record stays, so an
        // object that is switched on again returns under the same id.
        if (trigger == nullptr || !trigger->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        Demand demand = source.demand;
        const Footprint print = FootprintOf(*trigger);
        demand.z = print.z0;
        // Uses the start read just now, so a squad that walks carries its end along: start 120,
        // body 8 and extra 6 give 134.
        demand.end = print.z0 + source.bodyEnd + source.extraEnd;
        demand.id = source.id;
        course.demands.push_back(std::move(demand));
    }
    // The stable sort keeps demands with equal z in the order they were read, so their indices do
    // not swap between frames.
    std::stable_sort(course.demands.begin(), course.demands.end(),
                     [](const Demand& a, const Demand& b) { return a.z < b.z; });
    for (const GateSource& source : gates) {
        // Unlike demands, gates stay listed while their box exists, whether or not the object is
        // active.
        if (const engine::BoxCollider* trigger = source.trigger.Get()) {
            const Footprint print = FootprintOf(*trigger);
            course.gates.push_back({print.z0, print.xMin, print.xMax, source.sets});
        }
    }
    std::sort(course.gates.begin(), course.gates.end(),
              [](const Gate& a, const Gate& b) { return a.z < b.z; });
    for (const FoodSource& source : food) {
        const engine::BoxCollider* trigger = source.trigger.Get();
        const engine::GameObject* model = source.model.Get();
        // Food without a model cannot show that it was eaten, so it stays as long as its box
        // exists.
        if (trigger == nullptr || (model != nullptr && !model->ActiveInHierarchy())) {
            continue;
        }
        const Footprint print = FootprintOf(*trigger);
        course.food.push_back({print.z0, print.z1, print.xMin, print.xMax, source.kind});
    }
    for (const HazardSource& source : hazards) {
        const engine::BoxCollider* box = source.box.Get();
        // A disabled collider is skipped even on an active object, so a danger that has been
        // switched off no longer steers the bot.
        if (box == nullptr || !box->GetGameObject().ActiveInHierarchy() || !box->IsActiveAndEnabled()) {
            continue;
        }
        const Footprint print = FootprintOf(*box);
        // The widening applies to all four sides: a hole from x -1 to 1 with 0.15 covers -1.15 to
        // 1.15.
        course.hazards.push_back({source.who, print.z0 - source.widen, print.z1 + source.widen,
                                  print.xMin - source.widen, print.xMax + source.widen, source.swipeDodges,
                                  source.weight});
    }
    for (const engine::Ref<engine::Transform>& joiner : joiners) {
        const engine::Transform* at = joiner.Get();
        // Once a man has joined he runs with the crowd and is no longer in the way.
        if (at != nullptr && !Crowd::IsListed(&at->GetGameObject())) {
            const engine::Vector3 p = at->Position();
            // A joiner is recorded by transform alone, so it gets a fixed area 0.8 wide and 1.2
            // long around its position.
            Hazard hazard{Hazard::For::Giant, p.z - 0.6f, p.z + 0.6f, p.x - 0.4f, p.x + 0.4f, false};
            // Far below the weight of 1 that hazards recorded from boxes carry.
            hazard.weight = 0.1f;
            course.hazards.push_back(hazard);
        }
    }
    for (const engine::Ref<engine::Transform>& walker : walkers) {
        if (const engine::Transform* at = walker.Get()) {
            // The giant keeps its legs clear of an enemy giant's body.
            const engine::Vector3 p = at->Position();
            course.hazards.push_back(
                {Hazard::For::Giant, p.z - 1.2f, p.z + 1.2f, p.x - 1.2f, p.x + 1.2f, false});
        }
    }
    // If the finish box is gone, finishZ keeps its last known value.
    if (const engine::BoxCollider* line = finish.Get()) {
        course.finishZ = FootprintOf(*line).z0;
    }
}

// The index must lie within the demands of the latest Refresh; it is not checked.
int CourseSurvey::DemandId(int index) const {
    return course.demands[static_cast<size_t>(index)].id;
}

// Searches by id, since sorting and skipping part ids from indices: if demand 0 is inactive, the
// demand with id 1 may sit at index 0. The result is empty when the last Refresh left that demand
// out.
std::optional<int> CourseSurvey::DemandIndex(int id) const {
    for (size_t i = 0; i < course.demands.size(); ++i) {
        if (course.demands[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

}  // namespace autoplay
