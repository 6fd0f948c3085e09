// The autoplay bot's two choices on a course: which size to ask for and when (early enough before
// the obstacle, never before a gate that would undo it, wrong on purpose for the wrong-size bot),
// and where to steer (food of the planned size, off fall zones, through the wanted gate, the crowd
// clear of its pits).

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/gameplay/autoplay/course.h"

namespace {

using autoplay::Course;
using autoplay::Demand;
using autoplay::Food;
using autoplay::Gate;
using autoplay::Hazard;
using autoplay::Policy;
using autoplay::Runner;
using autoplay::SizeSet;

// Hands small hand-built courses to the planning functions and compares the size or lane they
// return; no scene and no frames are involved. Builders fix the length and the passing sizes of
// each obstacle, so a test mostly states positions along the run. SizeToAsk decides about a button
// now, PlannedScaleAt predicts the size at a later point, and ChooseLane steers by what is
// planned. All three are given the same lead, the distance before an obstacle from which its size
// may be asked for.
constexpr float Lead = 13.5f;

// The body is a length, not an end position: Tunnel(80) runs from 80 to 87.5. A demand that is not
// decisive is passed over when the wrong-size bot looks for its obstacle.
Demand MakeDemand(const std::string& name, float z, float body, SizeSet passes, bool decisive = true) {
    Demand demand;
    demand.name = name;
    demand.z = z;
    demand.end = z + body;
    demand.passes = passes;
    demand.decisive = decisive;
    return demand;
}

Demand Wall(float z) {
    return MakeDemand("wall", z, 2.2f, SizeSet::Only(Scale::Big));
}
Demand Tunnel(float z) {
    return MakeDemand("tunnel", z, 7.5f, SizeSet::Only(Scale::Small));
}
// Small and average both pass here, so an average runner has nothing to ask for.
Demand Passage(float z) {
    return MakeDemand("passage", z, 11.5f, SizeSet::AllBut(Scale::Big));
}
Demand SideFan(float z) {
    return MakeDemand("side fan", z, 12.0f, SizeSet::AllBut(Scale::Small), false);
}
Demand AverageFrame(float z) {
    return MakeDemand("average frame", z, 2.0f, SizeSet::Only(Scale::Average));
}
// Reaches from -6 to 6, so the tests treat it as a gate that the runner goes through whatever its
// lane.
Gate FullGate(float z, Scale sets) {
    return Gate{z, -6.0f, 6.0f, sets};
}

// The crowd fields keep their defaults; a test about the crowd has to fill them in itself.
Runner At(float z, Scale scale, float x = 0.0f) {
    Runner runner;
    runner.z = z;
    runner.x = x;
    runner.scale = scale;
    return runner;
}

TEST(AutoplaySizeSet, PicksASizeTheButtonsGiveInsideOrOutsideTheSet) {
    struct Case {
        const char* name;
        SizeSet set;
        Scale pick;
        Scale wrong;
    };
    const Case cases[] = {
        {"only big", SizeSet::Only(Scale::Big), Scale::Big, Scale::Small},
        {"only small", SizeSet::Only(Scale::Small), Scale::Small, Scale::Big},
        {"all but big", SizeSet::AllBut(Scale::Big), Scale::Small, Scale::Big},
        {"all but small", SizeSet::AllBut(Scale::Small), Scale::Big, Scale::Small},
        // Only an average gate reaches it; the wrong-size bot grows.
        {"only average", SizeSet::Only(Scale::Average), Scale::Average, Scale::Big},
    };
    // Besides the exact sizes, each pick has to lie inside its set and each wrong pick outside it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.set.Pick(), c.pick);
        EXPECT_TRUE(c.set.Contains(c.set.Pick()));
        EXPECT_EQ(c.set.PickWrong(), c.wrong);
        EXPECT_FALSE(c.set.Contains(c.set.PickWrong()));
    }
    // Pick returns just one member, so the average size's place in a set is checked directly.
    EXPECT_TRUE(SizeSet::AllBut(Scale::Big).Contains(Scale::Average));
    EXPECT_FALSE(SizeSet::Only(Scale::Big).Contains(Scale::Average));
}

TEST(AutoplaySizeToAsk, AsksWithinTheLeadOnlyBehindBodiesAndGates) {
    struct Case {
        const char* name;
        Course course;
        Runner runner;
        bool wrong;
        // Empty means that no button is to be pressed, either because the size already fits,
        // because a gate will see to it, or because it is too early or too late.
        std::optional<Scale> expected;
    };
    // With a lead of 13.5, the wall at 100 may be asked for from 86.5 on: a runner at 80 does
    // nothing, one at 90 asks for big.
    const Course wallAhead{{Wall(100.0f)}, {}, {}, {}, 200.0f};
    const Course passageAhead{{Passage(100.0f)}, {}, {}, {}, 200.0f};
    const Course bigGateBefore{{Wall(100.0f)}, {FullGate(95.0f, Scale::Big)}, {}, {}, 200.0f};
    // At 90 the gate at 92 would undo the choice, so the bot waits. At 93.6 the gate is behind and
    // the wall 6.4 away, so it asks.
    const Course smallGateBefore{{Wall(100.0f)}, {FullGate(92.0f, Scale::Small)}, {}, {}, 200.0f};
    // At 86 the runner is still in the tunnel, which ends at 87.5, and growing there would be
    // wrong. At 97 it is out, and the wall is 13 away, just within the lead.
    const Course tunnelThenWall{{Tunnel(80.0f), Wall(110.0f)}, {}, {}, {}, 200.0f};
    // The frame needs the average size and the gate at 85 gives it. A runner at 92 has passed the
    // gate, so a small one gets no request; the wrong-size bot can still ask for big.
    const Course averageGateBefore{{AverageFrame(100.0f)}, {FullGate(85.0f, Scale::Average)}, {}, {}, 200.0f};
    const Case cases[] = {
        {"far from the wall", wallAhead, At(80.0f, Scale::Average), false, std::nullopt},
        {"within the lead of the wall", wallAhead, At(90.0f, Scale::Average), false, Scale::Big},
        {"already big", wallAhead, At(90.0f, Scale::Big), false, std::nullopt},
        {"small at the wall, wrong on purpose", wallAhead, At(90.0f, Scale::Big), true, Scale::Small},
        {"average passes the passage", passageAhead, At(95.0f, Scale::Average), false, std::nullopt},
        {"the wrong bot grows for the passage", passageAhead, At(95.0f, Scale::Average), true, Scale::Big},
        {"a big gate does it", bigGateBefore, At(90.0f, Scale::Small), false, std::nullopt},
        {"not before a small gate", smallGateBefore, At(90.0f, Scale::Average), false, std::nullopt},
        {"behind the small gate", smallGateBefore, At(93.6f, Scale::Small), false, Scale::Big},
        {"inside the tunnel's body", tunnelThenWall, At(86.0f, Scale::Small), false, std::nullopt},
        {"out of the tunnel", tunnelThenWall, At(97.0f, Scale::Small), false, Scale::Big},
        {"past the last demand", wallAhead, At(101.0f, Scale::Small), false, std::nullopt},
        // No button gives the average size: the gate does it, or nothing does.
        {"big before the average gate", averageGateBefore, At(80.0f, Scale::Big), false, std::nullopt},
        {"missed the average gate", averageGateBefore, At(92.0f, Scale::Small), false, std::nullopt},
        {"the wrong bot grows for the frame", averageGateBefore, At(92.0f, Scale::Average), true, Scale::Big},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Policy policy;
        if (c.wrong) {
            // Left unset, the policy asks for the right size at every demand.
            policy.wrongAt = autoplay::FirstDecisive(c.course);
        }
        EXPECT_EQ(autoplay::SizeToAsk(c.course, c.runner, policy, Lead), c.expected);
    }
}

TEST(AutoplayPolicy, TheWrongBotGoesWrongAtTheFirstObstacleThatDecidesTheLevel) {
    // All three wanted sizes are big, but for different reasons: the side fan is not decisive and
    // gets its right size, the tunnel gets the wrong one, and the wall is right again. The default
    // policy wants small at the tunnel, which shows where the two part.
    const Course course{{SideFan(50.0f), Tunnel(90.0f), Wall(130.0f)}, {}, {}, {}, 200.0f};
    ASSERT_EQ(autoplay::FirstDecisive(course), 1);
    Policy wrong;
    wrong.wrongAt = autoplay::FirstDecisive(course);
    EXPECT_EQ(autoplay::WantedAt(course, 0, wrong), Scale::Big);
    EXPECT_EQ(autoplay::WantedAt(course, 1, wrong), Scale::Big);
    EXPECT_EQ(autoplay::WantedAt(course, 2, wrong), Scale::Big);
    EXPECT_EQ(autoplay::WantedAt(course, 1, Policy{}), Scale::Small);
    // A course without a decisive demand gives an empty result, so there is no place to go wrong.
    EXPECT_FALSE(autoplay::FirstDecisive(Course{{SideFan(50.0f)}, {}, {}, {}, 100.0f}));
}

TEST(AutoplayPlannedScale, FollowsGatesAndTheAsksAheadOfTheRunner) {
    // The gate at 40 makes the average runner small, which already suits the tunnel. The wall at
    // 120 may be asked for from 106.5 on, so the plan is still small at 100 and big at 110.
    const Course course{{Tunnel(80.0f), Wall(120.0f)}, {FullGate(40.0f, Scale::Small)}, {}, {}, 200.0f};
    const Runner runner = At(10.0f, Scale::Average);
    EXPECT_EQ(autoplay::PlannedScaleAt(course, runner, Policy{}, 30.0f, Lead), Scale::Average);
    EXPECT_EQ(autoplay::PlannedScaleAt(course, runner, Policy{}, 60.0f, Lead), Scale::Small);
    EXPECT_EQ(autoplay::PlannedScaleAt(course, runner, Policy{}, 100.0f, Lead), Scale::Small);
    EXPECT_EQ(autoplay::PlannedScaleAt(course, runner, Policy{}, 110.0f, Lead), Scale::Big);
}

// Food three units to either side; the giant runs in the middle.
Course FoodBothSides(Scale left, Scale right) {
    // A food entry gives its start and end along the run, then its left and right edges, then its
    // size.
    Course course;
    course.food.push_back(Food{20.0f, 21.8f, -3.9f, -2.1f, left});
    course.food.push_back(Food{20.0f, 21.8f, 2.1f, 3.9f, right});
    course.finishZ = 200.0f;
    return course;
}

TEST(AutoplayLane, HeadsForFoodOfThePlannedSizeAndAwayFromTheOther) {
    EXPECT_LT(autoplay::ChooseLane(FoodBothSides(Scale::Average, Scale::Big), At(10.0f, Scale::Average), {},
                                   4.0f, Lead)
                  .x,
              -2.0f);
    EXPECT_GT(
        autoplay::ChooseLane(FoodBothSides(Scale::Small, Scale::Big), At(10.0f, Scale::Big), {}, 4.0f, Lead)
            .x,
        2.0f);
    // Bad food straight ahead: the giant leaves the line.
    Course ahead;
    // The food reaches 0.9 to either side, so a lane beyond 1.4 clears its edge by more than half
    // a unit. Either side will do, hence the absolute value.
    ahead.food.push_back(Food{20.0f, 21.8f, -0.9f, 0.9f, Scale::Small});
    EXPECT_GT(std::abs(autoplay::ChooseLane(ahead, At(10.0f, Scale::Big), {}, 4.0f, Lead).x), 1.4f);
}

TEST(AutoplayLane, KeepsTheLegsOnABridgeDeckAndGoesThroughTheWantedGate) {
    Course bridge;
    // The two hazards leave a deck from -2.9 to 2.9. Food of the fitting size lies outside it and
    // the runner starts at 3.5 on that side, so staying off the drop has to outweigh both the food
    // and the shorter way.
    bridge.hazards.push_back(Hazard{Hazard::For::Giant, 22.0f, 38.0f, -23.0f, -2.9f, false});
    bridge.hazards.push_back(Hazard{Hazard::For::Giant, 22.0f, 38.0f, 2.9f, 23.0f, false});
    bridge.food.push_back(Food{25.0f, 26.8f, 3.1f, 4.9f, Scale::Small});
    const float onDeck = autoplay::ChooseLane(bridge, At(20.0f, Scale::Small, 3.5f), {}, 4.0f, Lead).x;
    EXPECT_LT(std::abs(onDeck), 2.0f);

    Course gates;
    gates.demands.push_back(Tunnel(60.0f));
    gates.gates.push_back(Gate{30.0f, -6.0f, 0.0f, Scale::Big});
    gates.gates.push_back(Gate{30.0f, 0.0f, 6.0f, Scale::Small});
    const float through = autoplay::ChooseLane(gates, At(20.0f, Scale::Average), {}, 4.0f, Lead).x;
    // The gates meet at 0. With 0.55 taken off towards the neighbour, 0.8 must be left, so the
    // lane has to be 1.35 or more. The wrong-size bot wants the big gate and must mirror this at
    // -1.35 or less.
    EXPECT_GE(through - 0.55f, 0.8f) << "inside the small gate, clear of the big one";
    Policy wrong;
    wrong.wrongAt = 0;
    EXPECT_LE(autoplay::ChooseLane(gates, At(20.0f, Scale::Average), wrong, 4.0f, Lead).x + 0.55f, -0.8f);

    Course averageGate;
    averageGate.demands.push_back(AverageFrame(60.0f));
    averageGate.gates.push_back(Gate{40.0f, -5.5f, -1.5f, Scale::Average});
    const float into = autoplay::ChooseLane(averageGate, At(30.0f, Scale::Big), {}, 4.0f, Lead).x;
    // The gate's right edge is at -1.5, which puts the lane at -2.85 or further left.
    EXPECT_LE(into + 0.55f, -1.5f - 0.8f) << "into the narrow average gate on the left";
}

TEST(AutoplayLane, SteersTheCrowdRoundItsPitsAndWarnsWhenItCannot) {
    Course pits;
    pits.hazards.push_back(Hazard{Hazard::For::Crowd, 30.0f, 32.4f, -4.8f, -2.4f, true});
    pits.hazards.push_back(Hazard{Hazard::For::Crowd, 34.0f, 36.4f, -2.2f, 0.2f, true});
    // The giant is level with the first pit, but the crowd runs 6 behind it at 24, so both pits
    // still lie ahead of the men.
    Runner runner = At(30.0f, Scale::Big);
    runner.hasCrowd = true;
    runner.crowdZ = 24.0f;
    runner.crowdLeft = 1.6f;
    runner.crowdRight = 1.6f;
    const autoplay::LaneChoice clear = autoplay::ChooseLane(pits, runner, {}, 4.0f, Lead);
    // Asks for a lane of at least 2.0. The crowd reaches 1.6 to the left, to 0.4, which clears the
    // second pit's edge at 0.2.
    EXPECT_GE(clear.x - 1.8f, 0.2f);
    EXPECT_FALSE(clear.crowdThreatened);

    // Pits across the whole width right in front of the men: only a swipe helps.
    Course wall;
    for (float x = -6.0f; x < 6.0f; x += 2.4f) {
        wall.hazards.push_back(Hazard{Hazard::For::Crowd, 26.0f, 28.4f, x, x + 2.4f, true});
    }
    EXPECT_TRUE(autoplay::ChooseLane(wall, runner, {}, 4.0f, Lead).crowdThreatened);
    // Same pits, same runner, but no crowd: pits meant for the crowd are then no reason to warn.
    runner.hasCrowd = false;
    EXPECT_FALSE(autoplay::ChooseLane(wall, runner, {}, 4.0f, Lead).crowdThreatened);
}

}  // namespace
