/*
 * Checks which men the crowd counts and how the counter above them shows that number. The first
 * group of tests crushes men or sends hub signals, then compares Crowd::people and the journal.
 * The second puts a ManCounter on a crowd of three and follows its text and scale as counts
 * arrive. Both let one frame pass after building, so that the crowd has listed its men. After a
 * signal, most results are read with no frame in between, so the handlers have to act within the
 * call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/components/text_mesh.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "game/audio/feedback_event_manager.h"
#include "game/audio/feedback_placement_data.h"
#include "game/core/events/vibration_requested.h"
#include "game/core/events/level_events.h"
#include "game/gameplay/crowd/man_counter.h"
#include "tests/game/gameplay/crowd_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class CrowdRegistryTest : public CrowdScene {
protected:
    // Calls the destroyer's handler with the leg instead of waiting for physics. The signals of
    // the crush are in the journal when this returns.
    void Crush(PlayerNavigation& man) {
        man.GetGameObject().GetComponent<PlayerDestroyer>()->OnTriggerEnter(*leg);
    }
};

TEST_F(CrowdRegistryTest, StartListsTheMenOfTheRootButNotItsOtherChildren) {
    Crowd& crowd = MakeCrowd(5);
    // This child has neither the tag nor the components of a man. The root now has six children,
    // and only five may be listed.
    Create("Counter", &crowd.GetTransform());
    Frames(1);
    ASSERT_EQ(Crowd::people.size(), 5u);
    for (size_t i = 0; i < men.size(); ++i) {
        // The list also keeps the order in which the men were made.
        EXPECT_EQ(Crowd::people[i].Get(), &men[i]->GetGameObject());
    }
    EXPECT_EQ(Crowd::crowdCenter.Get(), &crowd.GetTransform());
}

TEST_F(CrowdRegistryTest, CrushingTheLastManCountsZeroThenFailsAndAnEmptyCrowdFailsAgain) {
    MakeCrowd(2);
    // He has a PlayerDestroyer but is not under the crowd root, so he can be crushed without ever
    // being listed.
    PlayerNavigation& outsider = Man({4, 0, 30}, nullptr, "Squad man");
    Frames(1);
    Crush(*men[0]);
    EXPECT_EQ(Names(), (Strings{"ManDestroyed(Man 0)", "PeopleCountChanged(1)"}));
    journal.clear();
    Crush(*men[1]);
    // The count of zero has to come before the failure, so listeners have the final number when
    // the level fails.
    EXPECT_EQ(Names(), (Strings{"ManDestroyed(Man 1)", "PeopleCountChanged(0)", "LevelFailed"}));
    journal.clear();
    Crush(outsider);
    // No count is announced, because he was not listed. The crowd is already empty, though, so the
    // failure is raised again.
    EXPECT_EQ(Names(), (Strings{"ManDestroyed(Squad man)", "LevelFailed"}));
}

TEST_F(CrowdRegistryTest, UnknownMissingAndRepeatedMenLeaveTheCountAlone) {
    MakeCrowd(3);
    PlayerNavigation& stranger = Man({4, 0, 30}, nullptr, "Stranger");
    Frames(1);
    hub->ManDestroyed(&stranger.GetGameObject());
    hub->ManDestroyed(nullptr);
    hub->ManAddedToCrowd(&men[0]->GetGameObject());
    hub->ManAddedToCrowd(nullptr);
    // A repeated total would show as 3 and a wrong removal as 2, so the sum covers both. A man
    // listed twice is caught by the size check below.
    EXPECT_EQ(CountOf("PeopleCountChanged(3)") + CountOf("PeopleCountChanged(2)"), 0);
    EXPECT_EQ(CountOf("LevelFailed"), 0);
    EXPECT_EQ(Crowd::people.size(), 3u);

    // The same stranger now joins and makes 3 + 1 = 4, which shows that he was ignored above only
    // because he was not listed.
    hub->ManAddedToCrowd(&stranger.GetGameObject());
    EXPECT_EQ(CountOf("PeopleCountChanged(4)"), 1);
    EXPECT_TRUE(Crowd::IsListed(&stranger.GetGameObject()));
}

TEST_F(CrowdRegistryTest, CrushedManLeavesBloodUnderTheGameAndFeedback) {
    MakeCrowd(2);
    engine::GameObject& feedback = Create("Feedback");
    auto* manager = feedback.AddComponent<FeedbackEventManager>();
    FeedbackPlacementData table;
    table.feedbacks = {
        {FeedbackEventData::FeedbackEventType::OrganCrush, VibrationType::HeavyImpact, nullptr}};
    // The manager is given the address of a local table, so the table has to stay in scope while
    // men are crushed.
    manager->feedbackPlacementData = &table;
    Recorder<VibrationRequested> vibrations;
    PlayerDestroyer& destroyer = *men[1]->GetGameObject().GetComponent<PlayerDestroyer>();
    destroyer.bloodTemplate =
        engine::AssetDatabase::Load<engine::Template>("templates/effects/crowd_blood_decal.template.json");
    destroyer.bloodParticles = engine::AssetDatabase::Load<engine::Template>("effects/blood.template.json");
    Frames(1);
    const Vector3 at = men[1]->GetTransform().Position();
    // The decal is expected at the man's x and z but at the height stored in its template, so the
    // height is taken from the prototype and not from the man.
    const float decalHeight = destroyer.bloodTemplate->Prototype().GetTransform().LocalPosition().y;

    Crush(*men[1]);
    // The object lives until the end of the frame, so a second touch can still reach it. It must
    // not signal, vibrate or leave blood again.
    Crush(*men[1]);
    EXPECT_EQ(CountOf("ManDestroyed(Man 1)"), 1) << "a man is crushed once";
    ASSERT_EQ(vibrations.Count(), 1u);
    EXPECT_EQ(vibrations.Last().VibrationType, VibrationType::HeavyImpact);
    const engine::Transform& under = game->GetTransform();
    // One decal and one particle effect, in that order; a second crush that went through would
    // leave four children.
    ASSERT_EQ(under.ChildCount(), 2);
    const Vector3 decal = under.GetChild(0).Position();
    EXPECT_FLOAT_EQ(decal.x, at.x);
    EXPECT_FLOAT_EQ(decal.y, decalHeight);
    EXPECT_FLOAT_EQ(decal.z, at.z);
    EXPECT_EQ(under.GetChild(1).GetGameObject().GetName(), "Blood(Clone)");
    // The reference turns false once the object is gone. The plain pointer in men does not, so it
    // must not be used after the next frame.
    engine::Ref<engine::GameObject> man(&men[1]->GetGameObject());
    Frames(1);
    EXPECT_FALSE(man) << "destroyed at the end of the frame of the crush";
}

// The counter above a crowd of three men, whose text starts at scale 1.
class ManCounterTest : public CrowdScene {
protected:
    void SetUp() override {
        CrowdScene::SetUp();
        Crowd& crowd = MakeCrowd(3);
        engine::GameObject& text = Create("Counter", &crowd.GetTransform());
        textMesh = text.AddComponent<engine::TextMesh>();
        counter = text.AddComponent<ManCounter>();
        // The text is wired before the first frame, so the counter can show the crowd's 3 from its
        // start.
        counter->counter = textMesh;
        Frames(1);
    }
    float TextScale() const { return textMesh->GetTransform().LocalScale().x; }

    engine::TextMesh* textMesh = nullptr;
    ManCounter* counter = nullptr;
};

TEST_F(ManCounterTest, ShowsTheCrowdHiddenUntilTheRunAndHidesAfterIt) {
    EXPECT_EQ(textMesh->GetText(), "3");
    EXPECT_FLOAT_EQ(TextScale(), ManCounter::HiddenScale);
    LevelStarted::Raise(0, 0, 1.0f);
    EXPECT_FLOAT_EQ(TextScale(), 1.0f);
    LevelFinished::Raise(0, LevelResult::Failed, 0);
    EXPECT_FLOAT_EQ(TextScale(), ManCounter::HiddenScale);
}

TEST_F(ManCounterTest, CountsWithAPopThatSettlesAfterTheCount) {
    LevelStarted::Raise(0, 0, 1.0f);
    const float start = engine::Time::GameTime();
    hub->PeopleCountChanged(13);
    EXPECT_EQ(counter->CurrentValue(), 13);
    std::vector<int> shown;
    float peak = 0.0f;
    float peakAt = 0.0f;
    float countedAt = -1.0f;
    float settledAt = -1.0f;
    // The count takes up to 0.5 s and the pop settles about 0.15 s later, so 0.8 s covers both
    // with some room.
    while (engine::Time::GameTime() - start < 0.8f) {
        Frames(1);
        const float now = engine::Time::GameTime() - start;
        const int value = std::stoi(textMesh->GetText());
        // Stores a value only when it changes: frames showing 3, 5, 5, 8 give 3, 5, 8.
        if (shown.empty() || shown.back() != value) {
            shown.push_back(value);
        }
        if (value == 13 && countedAt < 0.0f) {
            countedAt = now;
        }
        if (TextScale() > peak) {
            peak = TextScale();
            peakAt = now;
        }
        // The scale is also 1 before the pop begins, so settling counts only after a peak above 1
        // has been seen.
        if (peak > 1.0f && settledAt < 0.0f && TextScale() == 1.0f) {
            settledAt = now;
        }
    }
    EXPECT_GT(shown.size(), 3u) << "intermediate values are shown";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 13);
    // Allows one frame at 60 per second beyond the half second, about 0.517 s. A count that never
    // arrived would leave -1 and pass here; the check on the last value above catches that.
    EXPECT_LE(countedAt, 0.5f + 1.0f / 60.0f);
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
    EXPECT_NEAR(peakAt, 0.15f, 0.03f);
    EXPECT_FLOAT_EQ(TextScale(), 1.0f);
    EXPECT_NEAR(settledAt, 0.5f + 0.15f, 0.03f) << "the pop holds through the count and settles after it";
}

TEST_F(ManCounterTest, TheSameValueCompletesTheRunningCountWithoutAPop) {
    LevelStarted::Raise(0, 0, 1.0f);
    hub->PeopleCountChanged(9);
    // Stops partway through the count, which the next line confirms, so the repeated 9 arrives
    // while the count and its pop are running.
    Seconds(0.1f);
    ASSERT_NE(textMesh->GetText(), "9");
    hub->PeopleCountChanged(9);
    EXPECT_EQ(textMesh->GetText(), "9");
    EXPECT_FLOAT_EQ(TextScale(), 1.0f) << "the running pop was completed";
    // Waits a little longer to show that no leftover pop changes the scale later.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(TextScale(), 1.0f);
}

TEST_F(ManCounterTest, ACounterOutOfTheSceneShowsTheValueAtOnce) {
    LevelStarted::Raise(0, 0, 1.0f);
    // Once inactive, the counter cannot rely on frames to count upwards, so the text must be right
    // as soon as the signal returns and the scale must stay at 1.
    counter->GetGameObject().SetActive(false);
    hub->PeopleCountChanged(7);
    EXPECT_EQ(textMesh->GetText(), "7");
    EXPECT_FLOAT_EQ(TextScale(), 1.0f);
}

}  // namespace
