/*
 * Checks that a size gate acts once: it sets the giant's size, hides its panel, stores its revive
 * point and raises the size signal followed by GatesPassed. Two tests walk a kinematic body with a
 * leg trigger through the gate in fixed steps, so that contact and tag decide; the other two call
 * Pass directly. SignalLog listens on the hub from SetUp to TearDown, which lets the tests compare
 * the order of the signals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/gameplay/giant/size_gates.h"
#include "tests/game/gameplay/giant_fixture.h"

namespace {

// Records the hub signals a gate raises, in order.
struct SignalLog {
    std::vector<std::string> names;
    void Big() { names.emplace_back("Big"); }
    void Small() { names.emplace_back("Small"); }
    void GatesPassed() { names.emplace_back("GatesPassed"); }
};

// A gate across the track at z 10 with its trigger panel and revive point, and a walker: a
// kinematic body with one leg trigger, tagged as the giant's legs unless a test says otherwise.
class GateTest : public GiantScene {
protected:
    void SetUp() override {
        GiantScene::SetUp();
        log = {};
        hub->Big.Add<&SignalLog::Big>(&log);
        hub->Small.Add<&SignalLog::Small>(&log);
        hub->GatesPassed.Add<&SignalLog::GatesPassed>(&log);
    }
    void TearDown() override {
        hub->Big.Remove<&SignalLog::Big>(&log);
        hub->Small.Remove<&SignalLog::Small>(&log);
        hub->GatesPassed.Remove<&SignalLog::GatesPassed>(&log);
        GiantScene::TearDown();
    }

    // A gate at z 10 spans 9.5 to 10.5 along the track, and its revive point, 4 units in front,
    // lies at z 6. The panel member follows the gate made last.
    template <class Gate>
    Gate& MakeGate(float z) {
        engine::GameObject& gate = Create("Gate");
        gate.GetTransform().SetPosition(Vector3(0.0f, 0.0f, z));
        gate.SetLayer(3);
        engine::BoxCollider* box = gate.AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(Vector3(12.0f, 4.0f, 1.0f));
        box->SetCenter(Vector3(0.0f, 2.0f, 0.0f));
        panel = &Create("Panel", &gate.GetTransform());
        engine::GameObject& revive = Create("Revive Position", &gate.GetTransform());
        revive.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, -4.0f));
        Gate* component = gate.AddComponent<Gate>();
        component->trigger = panel;
        component->revivePosition = &revive.GetTransform();
        return *component;
    }

    engine::Transform& MakeWalker(const std::string& tag, float z) {
        engine::GameObject& root = Create("Walker");
        root.GetTransform().SetPosition(Vector3(0.0f, 0.0f, z));
        root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        engine::GameObject& leg = Create("Leg", &root.GetTransform());
        leg.SetTag(tag);
        leg.SetLayer(1);
        // The foot covers heights 0 to 0.6, inside the gate's box, and its front edge runs 0.3
        // ahead of the walker's z.
        leg.GetTransform().SetLocalPosition(Vector3(0.3f, 0.3f, 0.0f));
        engine::SphereCollider* foot = leg.AddComponent<engine::SphereCollider>();
        foot->SetIsTrigger(true);
        foot->SetRadius(0.3f);
        return root.GetTransform();
    }

    // Moves the walker forward in steps of 0.2 for the given number of fixed steps.
    void Walk(engine::Transform& walker, int steps) {
        for (int i = 0; i < steps; ++i) {
            // Steps of 0.2 with a physics step after each can't jump over a box 1 deep.
            walker.Translate(Vector3(0.0f, 0.0f, 0.2f));
            FixedSteps(1);
        }
    }

    SignalLog log;
    engine::GameObject* panel = nullptr;
};

TEST_F(GateTest, TheGiantsLegsUseAGateOnceAndItStoresItsRevivePoint) {
    struct Case {
        const char* name;
        bool big;
        Scale size;
        const char* signal;
    };
    for (const Case c :
         {Case{"big gate", true, Scale::Big, "Big"}, Case{"small gate", false, Scale::Small, "Small"}}) {
        SCOPED_TRACE(c.name);
        // Each row gets a scene of its own, ended by the TearDown below, so the size, count and
        // log of the big gate don't reach the small one.
        SetUp();
        SizeGate& gate = c.big ? static_cast<SizeGate&>(MakeGate<Bigx2>(10.0f)) : MakeGate<Smallx2>(10.0f);
        engine::Transform& walker = MakeWalker("GigantLeg", 5.0f);
        FixedSteps(1);
        // Twenty steps bring the walker from 5 to about 9 and the foot's edge to 9.3, still short
        // of the box at 9.5; the ten steps after that take it to about 11, through the gate.
        Walk(walker, 20);
        EXPECT_LT(walker.Position().z, 9.0f);
        EXPECT_TRUE(log.names.empty());
        Walk(walker, 10);
        EXPECT_TRUE(gate.isDestroy);
        EXPECT_EQ(PlayerController::scale, c.size);
        EXPECT_FALSE(panel->ActiveSelf());
        ExpectNear(game->revivePosition, Vector3(0.0f, 0.0f, 6.0f));
        EXPECT_EQ(log.names, (std::vector<std::string>{c.signal, "GatesPassed"}));
        EXPECT_EQ(game->passedGatesCount, 1);

        // Back and through again: the gate has acted.
        walker.SetPosition(Vector3(0.0f, 0.0f, 5.0f));
        // A step out here lets the physics see the walker outside the box, so the second walk is a
        // new entry.
        FixedSteps(1);
        Walk(walker, 30);
        EXPECT_EQ(log.names.size(), 2u);
        EXPECT_EQ(game->passedGatesCount, 1);
        TearDown();
    }
    // gtest calls TearDown once more after the body, and that needs a hub to take the listeners
    // from.
    SetUp();
}

TEST_F(GateTest, OnlyTheGiantsLegsOpenAGate) {
    Bigx2& gate = MakeGate<Bigx2>(10.0f);
    engine::Transform& man = MakeWalker("Player", 5.0f);
    FixedSteps(1);
    // Forty steps reach about z 13, well beyond the gate, so it is the tag that keeps it shut.
    Walk(man, 40);
    EXPECT_FALSE(gate.isDestroy);
    EXPECT_EQ(PlayerController::scale, Scale::Average);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(log.names.empty());
}

TEST_F(GateTest, ABigGateForABigGiantStillCountsAndStoresTheRevivePoint) {
    PlayerController::scale = Scale::Big;
    // A far-off value shows that the point is stored anew: 30 - 4 gives 26, even though the size
    // doesn't change.
    game->revivePosition = Vector3(0.0f, 0.0f, -50.0f);
    Bigx2& gate = MakeGate<Bigx2>(30.0f);
    EXPECT_TRUE(gate.Pass());
    EXPECT_EQ(PlayerController::scale, Scale::Big);
    ExpectNear(game->revivePosition, Vector3(0.0f, 0.0f, 26.0f));
    EXPECT_EQ(log.names, (std::vector<std::string>{"Big", "GatesPassed"}));
    EXPECT_FALSE(gate.Pass());
}

TEST_F(GateTest, AGateWithoutItsObjectsStillSetsTheSizeAndCounts) {
    Smallx2& gate = MakeGate<Smallx2>(10.0f);
    gate.trigger.Reset();
    gate.revivePosition.Reset();
    // With no revive object the stored point must survive the pass, so it starts from a value that
    // is easy to recognise.
    game->revivePosition = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(gate.Pass());
    EXPECT_EQ(PlayerController::scale, Scale::Small);
    ExpectNear(game->revivePosition, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(game->passedGatesCount, 1);
}

}  // namespace
