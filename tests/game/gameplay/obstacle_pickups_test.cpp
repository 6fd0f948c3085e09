// Food scoring (gains, losses clamped at 0, sickness only when the score hits 0, the reported
// amount and where it pops up) and the bag that shows one more child per score change.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/animation/particles/particle_system.h"
#include "game/flow/levels_manager.h"
#include "game/gameplay/obstacles/bag.h"
#include "game/gameplay/obstacles/food.h"
#include "tests/game/gameplay/obstacle_fixture.h"

namespace {

// Adds a recorder of ScoreAdded events to the obstacle scene, so a test can count the events and
// read their payload beside the journal. The recorder lives only from SetUp to TearDown, created
// after the base has set up and dropped before the base tears down.
class PickupTest : public ObstacleScene {
protected:
    void SetUp() override {
        ObstacleScene::SetUp();
        engine::RegisterAnimationTypes();
        scores.emplace();
    }
    void TearDown() override {
        scores.reset();
        ObstacleScene::TearDown();
    }

    // The two effects hang under the food itself and not under its model. Hiding the model
    // therefore leaves them active, and a test can still ask whether they play.
    Food& MakeFood(Scale type, engine::Vector3 position) {
        Food& food = Place<Food>("Food", position);
        food.foodType = type;
        food.model = &Create("Apple", &food.GetTransform());
        food.collectTrue = MakeEffect(food, "Sparkle");
        food.collectFalse = MakeEffect(food, "Sour puff");
        return food;
    }

    engine::ParticleSystem* MakeEffect(Food& food, const std::string& name) {
        engine::ParticleSystem* effect =
            Create(name, &food.GetTransform()).AddComponent<engine::ParticleSystem>();
        // The effect is stopped as soon as it is made, so one that plays after a touch was started
        // by the food.
        effect->looping = false;
        effect->Stop(true);
        return effect;
    }

    std::optional<Recorder<ScoreAdded>> scores;
};

// One touch: the food's size, the giant's size, the total before and after, the amount announced
// and whether the giant falls sick. The announced amount is not always the real change: from 5
// points a wrong food leaves 0 and still reports -10.
struct FoodCase {
    Scale food;
    Scale giant;
    int before;
    int after;
    int reported;
    bool sick;
};

TEST_F(PickupTest, FoodScoresForItsOwnSizeAndCostsOtherwise) {
    // A matching size adds 10 and another size takes 10, in either direction. 30 falls to 20
    // without sickness, 10 lands exactly on 0 and does cause it, 5 is clamped to 0, and 0 stays 0
    // but still counts as hitting it.
    const FoodCase cases[] = {
        {Scale::Big, Scale::Big, 0, 10, 10, false},         {Scale::Small, Scale::Small, 30, 40, 10, false},
        {Scale::Average, Scale::Average, 5, 15, 10, false}, {Scale::Big, Scale::Small, 30, 20, -10, false},
        {Scale::Small, Scale::Big, 10, 0, -10, true},       {Scale::Average, Scale::Big, 5, 0, -10, true},
        {Scale::Big, Scale::Average, 0, 0, -10, true},
    };
    for (const FoodCase& c : cases) {
        const std::string label = std::string(engine::EnumName(c.food)) + " food, " +
                                  std::string(engine::EnumName(c.giant)) + " giant, score " +
                                  std::to_string(c.before);
        // Both logs would otherwise carry over from the previous case, and the count of one event
        // and the exact list of names below would fail.
        journal.clear();
        scores->events.clear();
        Food& food = MakeFood(c.food, engine::Vector3(1.5f, 1.0f, 40.0f));
        FixedSteps(1);
        // Score and size are set after the step and right before the touch, so nothing done in
        // that step can change them.
        LevelsManager::totalScore = c.before;
        PlayerController::scale = c.giant;

        Touch(food);

        EXPECT_EQ(LevelsManager::totalScore, c.after) << label;
        ASSERT_EQ(scores->Count(), 1u) << label;
        EXPECT_EQ(scores->Last().Score, c.reported) << label;
        EXPECT_EQ(scores->Last().TotalScore, c.after) << label;
        // The reported position is the food's own moved by 2 to the right and 2 up: (1.5, 1, 40)
        // becomes (3.5, 3, 40).
        EXPECT_EQ(scores->Last().SourcePosition, engine::Vector3(3.5f, 3.0f, 40.0f)) << label;
        std::vector<std::string> expected = {"feedback Collect"};
        if (c.sick) {
            expected.push_back("Intoxicated(" + std::string(engine::EnumName(c.giant)) + ")");
        }
        expected.push_back("ScoreAdded(" + std::to_string(c.reported) + ")");
        // The whole list is compared, which also fixes the order: feedback first, then sickness if
        // there is any, then the score.
        EXPECT_EQ(Names(), expected) << label;
        EXPECT_FALSE(food.model->ActiveSelf()) << label;
        EXPECT_EQ(food.collectTrue->IsPlaying(), c.reported > 0) << label;
        EXPECT_EQ(food.collectFalse->IsPlaying(), c.reported < 0) << label;
    }
}

TEST_F(PickupTest, EatenFoodIgnoresFurtherContacts) {
    Food& food = MakeFood(Scale::Average, engine::Vector3(0.0f));
    FixedSteps(1);
    // Contact with man must not use the food up: the model stays visible, and the next touch still
    // scores. The one after that adds nothing, so the total is 10 and not 20.
    Touch(food, man);
    EXPECT_TRUE(food.model->ActiveSelf());
    Touch(food);
    Touch(food);
    EXPECT_EQ(LevelsManager::totalScore, 10);
    EXPECT_EQ(scores->Count(), 1u);
}

// Ten steps of 3 degrees give a yaw of 30. The model starts tilted by 20 degrees because only a
// turn about the world's up axis keeps that tilt; a turn about its own up axis would change it.
TEST_F(PickupTest, FoodTurnsAboutTheWorldUpAxisEachFixedStep) {
    engine::GameObject& model = Create("Apple");
    model.GetTransform().SetEulerAngles(engine::Vector3(20.0f, 0.0f, 0.0f));
    FoodRotate* rotate = model.AddComponent<FoodRotate>();
    rotate->rotateSpeed = 3.0f;
    FixedSteps(10);
    const engine::Vector3 angles = model.GetTransform().EulerAngles();
    EXPECT_NEAR(angles.x, 20.0f, 1e-2f);
    EXPECT_NEAR(angles.y, 30.0f, 1e-2f);
}

class BagTest : public PickupTest {
protected:
    // The children are made before the Bag is added and the step is run, so the bag finds them in
    // place when it starts.
    Bag& MakeBag(int children) {
        engine::GameObject& object = Create("Bag");
        for (int i = 0; i < children; ++i) {
            Create("Coin " + std::to_string(i), &object.GetTransform());
        }
        Bag* bag = object.AddComponent<Bag>();
        FixedSteps(1);
        return *bag;
    }
    static bool Shown(Bag& bag, int child) {
        return bag.GetTransform().GetChild(child).GetGameObject().ActiveSelf();
    }
};

TEST_F(BagTest, ShowsOneMoreChildPerScoreChangeAndWrapsAfterTheLast) {
    Bag& bag = MakeBag(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Shown(bag, i));
    }
    struct Step {
        int score;
        int counterAfter;
        std::vector<bool> shown;
    };
    // A score of 0 is no change and leaves the counter at 1, while a loss counts like a gain. The
    // third change shows the last child and puts the counter back to 0. The fourth moves it to 1
    // again, and the children already shown stay shown.
    const Step steps[] = {
        {10, 1, {true, false, false}}, {0, 1, {true, false, false}}, {-10, 2, {true, true, false}},
        {10, 0, {true, true, true}},   {10, 1, {true, true, true}},
    };
    for (const Step& step : steps) {
        ScoreAdded::Raise(step.score, 0, engine::Vector3(0.0f));
        EXPECT_EQ(bag.counter, step.counterAfter) << "after a score of " << step.score;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Shown(bag, i), step.shown[static_cast<size_t>(i)]) << "child " << i;
        }
    }
}

TEST_F(BagTest, BagWithoutChildrenShowsNothing) {
    Bag& bag = MakeBag(0);
    ScoreAdded::Raise(10, 10, engine::Vector3(0.0f));
    // With no child to show, the counter must stay at 0 and not move on.
    EXPECT_EQ(bag.counter, 0);
    EXPECT_TRUE(bag.cubes.empty());
}

}  // namespace
