#pragma once
// What the autoplay bot knows of the level ahead, and the two choices it makes from it: which size
// the giant should have (and when to ask for it), and where across the track to steer. Plain data
// and pure functions, so the choices are tested without a scene.

#include <optional>
#include <string>
#include <vector>

#include "game/core/events/scale.h"

namespace autoplay {

// The sizes an obstacle lets through, as a set.
struct SizeSet {
    bool big = false;
    bool average = false;
    bool small = false;

    [[nodiscard]] static SizeSet Only(Scale scale);
    // Every size but the given one (narrow passages let all but the big giant through).
    [[nodiscard]] static SizeSet AllBut(Scale scale);
    [[nodiscard]] bool Contains(Scale scale) const;
    // The size to get into the set: one the buttons give, or Average for a set that only an
    // average gate reaches (no button makes it).
    [[nodiscard]] Scale Pick() const;
    // A size the buttons give that the set does not let through.
    [[nodiscard]] Scale PickWrong() const;
};

// Something on the track that tests the size as the giant's legs reach it.
struct Demand {
    std::string name;
    float z = 0.0f;    // where the test happens
    float end = 0.0f;  // where the obstacle's body ends: no size change before it
    SizeSet passes;
    // Failing it ends the level; a side fan only pushes, so it does not count as the test the
    // wrong-size bot fails.
    bool decisive = true;
    int id = 0;  // stays the same while the demand moves along the track
};

// A size gate: passing it sets the size.
struct Gate {
    float z = 0.0f;
    float xMin = -6.0f;
    float xMax = 6.0f;
    Scale sets = Scale::Big;
};

// Food of one size, in the giant's way or not.
struct Food {
    float z0 = 0.0f;
    float z1 = 0.0f;
    float xMin = 0.0f;
    float xMax = 0.0f;
    Scale kind = Scale::Average;
};

// A stretch of ground to keep off: the giant's legs (fall zones beside a bridge) or the crowd (its
// pits, an enemy giant's step zone and feet).
struct Hazard {
    enum class For { Giant, Crowd };
    For who = For::Giant;
    float z0 = 0.0f;
    float z1 = 0.0f;
    float xMin = 0.0f;
    float xMax = 0.0f;
    // The crowd's dangers can be dodged with an upward swipe as well.
    bool swipeDodges = false;
    // Below 1 for what costs a little (men waiting to join, trodden on), 1 for what ends the run.
    float weight = 1.0f;
};

struct Course {
    std::vector<Demand> demands;  // in order of z
    std::vector<Gate> gates;      // in order of z
    std::vector<Food> food;
    std::vector<Hazard> hazards;
    float finishZ = 0.0f;
};

// Where the giant and its crowd are.
struct Runner {
    float x = 0.0f;
    float z = 0.0f;
    Scale scale = Scale::Average;
    float speed = 9.0f;
    bool hasCrowd = false;
    float crowdZ = 0.0f;     // the crowd's centre
    float crowdLeft = 0.0f;  // how far the men reach either side of the giant's x
    float crowdRight = 0.0f;
    float crowdDepth = 1.5f;  // how far they reach before and behind the centre
};

// How the bot plays: to win, or picking a wrong size at the first decisive demand (wrongAt is its
// index in the course, or none).
struct Policy {
    std::optional<int> wrongAt;
};

// The index of the first decisive demand, where the wrong-size bot goes wrong.
[[nodiscard]] std::optional<int> FirstDecisive(const Course& course);

// The first demand the giant has not reached yet, or none.
[[nodiscard]] std::optional<int> NextDemand(const Course& course, float z);

// The size the bot wants to meet demand i with.
[[nodiscard]] Scale WantedAt(const Course& course, int i, const Policy& policy);

// From where on the bot may ask for the size demand i wants: behind the previous demand's body and
// the gates in between, and not earlier than the lead before the demand.
[[nodiscard]] float SwitchPoint(const Course& course, int i, float lead);

// The size the giant will have at z if the bot keeps to its plan from the runner's state on.
[[nodiscard]] Scale PlannedScaleAt(const Course& course, const Runner& runner, const Policy& policy, float z,
                                   float lead);

// The button to press now, if any (none for a demand only an average gate serves).
[[nodiscard]] std::optional<Scale> SizeToAsk(const Course& course, const Runner& runner, const Policy& policy,
                                             float lead);

struct LaneChoice {
    float x = 0.0f;
    // The crowd is about to walk into a danger the lane cannot avoid.
    bool crowdThreatened = false;
};

// Where across the corridor [-limit, limit] to steer: toward food of the planned size, away from
// other food, off fall zones and with the crowd clear of its dangers.
[[nodiscard]] LaneChoice ChooseLane(const Course& course, const Runner& runner, const Policy& policy,
                                    float limit, float lead);

}  // namespace autoplay
