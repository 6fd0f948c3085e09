/*
 * Turns a snapshot of the course and the runner into the size to ask for and the x to steer to,
 * keeping nothing between calls. Size logic rests on the next unmet demand and on the earliest z
 * at which a change for it will last. The lane search builds on the same logic: it simulates the
 * planned size at each piece of food, and judges a gate by the demand that follows it. Forward is
 * increasing z, and demands and gates must be sorted by it, because the scans stop at the first
 * match or carry an index forward.
 */
#include "game/gameplay/autoplay/course.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace autoplay {
namespace {

// Stands in for the previous demand's z when there is none, so that every gate before the first
// demand counts.
constexpr float Lowest = -std::numeric_limits<float>::infinity();
// The giant's legs reach this far past its position; a demand closer than that has been met.
constexpr float LegReach = 0.6f;
// Half the width of what the giant touches with its legs, and a margin kept from fall zones.
constexpr float GiantHalfWidth = 0.55f;
constexpr float FallMargin = 0.45f;
// How far ahead the lane choice looks, and how fast the bot moves the giant sideways at most.
constexpr float Horizon = 28.0f;
// Measured from the front of the crowd, not from the giant.
constexpr float CrowdHorizon = 16.0f;
constexpr float LateralSpeed = 11.0f;
constexpr float SwipeWarning = 0.45f;  // seconds before the crowd walks in
constexpr float FullWidth = 11.5f;
constexpr float GateMargin = 0.8f;

// A gate this wide cannot be steered around, so the plan takes its size as certain. The default
// gate, from -6 to 6, is 12 wide and counts.
bool Forced(const Gate& gate) {
    return gate.xMax - gate.xMin >= FullWidth;
}

bool Overlaps(float a0, float a1, float b0, float b1) {
    return a0 < b1 && b0 < a1;
}

// Nearer things weigh more.
float Nearness(float ahead) {
    // Gives 1 at or behind the reference point, 0.5 at 8 ahead and about 0.22 at 28. It never
    // falls to zero, so callers cut off distant things themselves.
    return 1.0f / (1.0f + std::max(0.0f, ahead) / 8.0f);
}

// Whether the size passes demand i the way the policy plays it: the winning bot wants a size the
// demand lets through, the wrong-size bot one it does not.
bool Suits(const Course& course, int i, const Policy& policy, Scale scale) {
    const bool passes = course.demands[static_cast<size_t>(i)].passes.Contains(scale);
    // An empty wrongAt equals no index, so the winning bot always takes the second branch.
    return policy.wrongAt == i ? !passes : passes;
}

}  // namespace

SizeSet SizeSet::Only(Scale scale) {
    SizeSet set;
    set.big = scale == Scale::Big;
    set.average = scale == Scale::Average;
    set.small = scale == Scale::Small;
    return set;
}

SizeSet SizeSet::AllBut(Scale scale) {
    SizeSet set{true, true, true};
    set.big = scale != Scale::Big;
    set.average = scale != Scale::Average;
    set.small = scale != Scale::Small;
    return set;
}

bool SizeSet::Contains(Scale scale) const {
    switch (scale) {
        case Scale::Big:
            return big;
        case Scale::Average:
            return average;
        case Scale::Small:
            return small;
    }
    return false;
}

// Big is preferred, then Small, so a set of average and small gives Small. An empty set gives
// Average.
Scale SizeSet::Pick() const {
    return big ? Scale::Big : small ? Scale::Small : Scale::Average;
}

Scale SizeSet::PickWrong() const {
    return !big ? Scale::Big : Scale::Small;
}

std::optional<int> FirstDecisive(const Course& course) {
    for (size_t i = 0; i < course.demands.size(); ++i) {
        if (course.demands[i].decisive) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// With a demand at 10, the index moves on once the giant is at about 9.4, while its centre is
// still short of the obstacle.
std::optional<int> NextDemand(const Course& course, float z) {
    for (size_t i = 0; i < course.demands.size(); ++i) {
        if (course.demands[i].z > z + LegReach) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

Scale WantedAt(const Course& course, int i, const Policy& policy) {
    const SizeSet& passes = course.demands[static_cast<size_t>(i)].passes;
    return policy.wrongAt == i ? passes.PickWrong() : passes.Pick();
}

// The latest of three limits wins. For a demand at 50 with a lead of 15, a previous body ending at
// 38 and a gate at 40, the point moves from 35 to 38 and then to 41.5.
float SwitchPoint(const Course& course, int i, float lead) {
    const Demand& demand = course.demands[static_cast<size_t>(i)];
    float from = demand.z - lead;
    float previousZ = Lowest;
    if (i > 0) {
        const Demand& previous = course.demands[static_cast<size_t>(i - 1)];
        from = std::max(from, previous.end);
        previousZ = previous.z;
    }
    // A gate in between would undo an earlier change, so the bot asks behind the last one.
    for (const Gate& gate : course.gates) {
        if (gate.z > previousZ && gate.z < demand.z) {
            from = std::max(from, gate.z + 1.5f);
        }
    }
    return from;
}

// Replays the run from the runner's z to the given z, applying forced gates and the bot's own
// changes in order. With an average giant at 0, a lead of 10 and a small-only demand at 30, the
// change falls at 20: the answer is Average for 15 and Small for 25.
Scale PlannedScaleAt(const Course& course, const Runner& runner, const Policy& policy, float z, float lead) {
    Scale scale = runner.scale;
    const std::optional<int> next = NextDemand(course, runner.z);
    size_t gate = 0;
    // The gate index is shared between calls and only moves forward, so no gate is applied twice
    // or after a later size change.
    auto passGatesUpTo = [&](float until) {
        for (; gate < course.gates.size() && course.gates[gate].z <= until; ++gate) {
            if (course.gates[gate].z > runner.z && Forced(course.gates[gate])) {
                scale = course.gates[gate].sets;
            }
        }
    };
    if (next) {
        for (int i = *next; i < static_cast<int>(course.demands.size()); ++i) {
            // A switch point already behind the runner counts as a change made right now.
            const float switchAt = std::max(SwitchPoint(course, i, lead), runner.z);
            if (switchAt > z) {
                break;
            }
            passGatesUpTo(switchAt);
            if (!Suits(course, i, policy, scale)) {
                scale = WantedAt(course, i, policy);
            }
            // The next change waits for this demand's end, so with that end at or past its z,
            // later demands cannot alter the size at z.
            if (course.demands[static_cast<size_t>(i)].z > z) {
                break;
            }
        }
    }
    passGatesUpTo(z);
    return scale;
}

std::optional<Scale> SizeToAsk(const Course& course, const Runner& runner, const Policy& policy, float lead) {
    const std::optional<int> next = NextDemand(course, runner.z);
    if (!next || runner.z < SwitchPoint(course, *next, lead)) {
        return std::nullopt;
    }
    const Demand& demand = course.demands[static_cast<size_t>(*next)];
    Scale predicted = runner.scale;
    for (const Gate& gate : course.gates) {
        if (gate.z > runner.z && gate.z < demand.z && Forced(gate)) {
            predicted = gate.sets;
        }
    }
    // Once the runner's size suits the demand nothing more is asked, so calling this repeatedly
    // does not repeat the press.
    if (Suits(course, *next, policy, predicted)) {
        return std::nullopt;
    }
    const Scale wanted = WantedAt(course, *next, policy);
    if (wanted == Scale::Average) {
        return std::nullopt;
    }
    return wanted;
}

// Scores lanes a quarter unit apart and takes the cheapest; rewards are negative costs. The limit
// must not be negative, since std::clamp needs its bounds in order.
LaneChoice ChooseLane(const Course& course, const Runner& runner, const Policy& policy, float limit,
                      float lead) {
    // The floor keeps the division in reachable valid when the giant stands still.
    const float speed = std::max(1.0f, runner.speed);
    const float crowdFront = runner.crowdZ + runner.crowdDepth;
    const float crowdBack = runner.crowdZ - runner.crowdDepth;
    // The sideways distance the giant can cover before it arrives, plus half a unit of slack. At
    // speed 9, something 4.5 ahead is reachable within 6 units.
    auto reachable = [&](float x, float ahead) {
        return std::abs(x - runner.x) <= LateralSpeed * std::max(0.0f, ahead) / speed + 0.5f;
    };
    auto crowdCost = [&](float x, bool* threatened) {
        float cost = 0.0f;
        if (!runner.hasCrowd) {
            return cost;
        }
        // The crowd is taken to shift sideways with the giant, so its reach is laid around the
        // candidate lane.
        const float left = x - runner.crowdLeft - 0.2f;
        const float right = x + runner.crowdRight + 0.2f;
        for (const Hazard& hazard : course.hazards) {
            if (hazard.who != Hazard::For::Crowd || hazard.z1 < crowdBack ||
                hazard.z0 > crowdFront + CrowdHorizon || !Overlaps(left, right, hazard.xMin, hazard.xMax)) {
                continue;
            }
            cost += 40.0f * hazard.weight * Nearness(hazard.z0 - crowdFront);
            // At speed 9 the warning starts about 4 units before the front of the crowd meets the
            // hazard.
            if (threatened != nullptr && hazard.swipeDodges &&
                hazard.z0 < crowdFront + speed * SwipeWarning) {
                *threatened = true;
            }
        }
        return cost;
    };

    // The planned size depends on z and not on the lane, so it is worked out once per food here.
    // Entries left at 0 for food out of range are never read, as the lane loop skips the same
    // food.
    std::vector<char> goodFood(course.food.size(), 0);
    for (size_t f = 0; f < course.food.size(); ++f) {
        const Food& food = course.food[f];
        if (food.z1 >= runner.z + LegReach && food.z0 - runner.z <= Horizon) {
            goodFood[f] = food.kind == PlannedScaleAt(course, runner, policy, food.z0, lead) ? 1 : 0;
        }
    }

    float bestX = std::clamp(runner.x, -limit, limit);
    float bestCost = std::numeric_limits<float>::infinity();
    // The small slack keeps the right-hand edge lane when rounding carries x just past the limit.
    for (float x = -limit; x <= limit + 1e-4f; x += 0.25f) {
        // Mild pulls toward the present lane and the centre, which decide only between otherwise
        // similar lanes: moving 4 units costs 0.2.
        float cost = 0.05f * std::abs(x - runner.x) + 0.01f * std::abs(x);
        const float left = x - GiantHalfWidth;
        const float right = x + GiantHalfWidth;
        for (size_t f = 0; f < course.food.size(); ++f) {
            const Food& food = course.food[f];
            const float ahead = food.z0 - runner.z;
            if (food.z1 < runner.z + LegReach || ahead > Horizon ||
                !Overlaps(left, right, food.xMin, food.xMax)) {
                continue;
            }
            const bool good = goodFood[f] != 0;
            if (good && reachable(x, ahead)) {
                // The surer the nearer the middle.
                const float half = (food.xMax - food.xMin) * 0.5f + GiantHalfWidth;
                // Runs from 0 at the middle to 1 where the giant barely touches, so the reward
                // before nearness falls from 6 to 2.4. Good food out of reach neither attracts nor
                // repels.
                const float offCentre = std::abs(x - (food.xMin + food.xMax) * 0.5f) / half;
                cost -= 6.0f * Nearness(ahead) * (1.0f - 0.6f * std::min(1.0f, offCentre));
            } else if (!good) {
                // Dearer than the best reward for good food at the same distance, and charged
                // whether or not the lane can be reached in time.
                cost += 9.0f * Nearness(ahead);
            }
        }
        for (const Hazard& hazard : course.hazards) {
            if (hazard.who != Hazard::For::Giant || hazard.z1 < runner.z || hazard.z0 > runner.z + Horizon) {
                continue;
            }
            if (Overlaps(left - FallMargin, right + FallMargin, hazard.xMin, hazard.xMax)) {
                cost += 200.0f * hazard.weight * Nearness(hazard.z0 - runner.z);
            }
        }
        for (const Gate& gate : course.gates) {
            const float ahead = gate.z - runner.z;
            // A forced gate is met in every lane, so it cannot help to choose one.
            if (Forced(gate) || ahead < LegReach || ahead > Horizon) {
                continue;
            }
            // With no demand after the gate it counts as unwanted and is steered around.
            const std::optional<int> after = NextDemand(course, gate.z);
            const bool wanted = after && Suits(course, *after, policy, gate.sets);
            // Through the middle of the gate it wants, well clear of the other one.
            if (wanted && left >= gate.xMin + GateMargin && right <= gate.xMax - GateMargin) {
                cost -= 15.0f * Nearness(ahead);
            } else if (!wanted && Overlaps(left - GateMargin, right + GateMargin, gate.xMin, gate.xMax)) {
                cost += 60.0f * Nearness(ahead);
            }
        }
        cost += crowdCost(x, nullptr);
        // Near ties keep the lane found first, the leftmost, so rounding noise does not decide.
        if (cost < bestCost - 1e-5f) {
            bestCost = cost;
            bestX = x;
        }
    }
    LaneChoice choice;
    choice.x = bestX;
    // Threatened where the giant will really be soon, not only where it heads.
    crowdCost(runner.x, &choice.crowdThreatened);
    return choice;
}

}  // namespace autoplay
