/*
 * Checks the feedback components that float a text or an image up from a world point. A show call,
 * or a ScoreAdded event for the score variant, maps the point through the main camera to a
 * position on the canvas, takes the next slot of a fixed pool and restarts the copy of the
 * template graphic held there. The tests read that copy back through GraphicPool and step time to
 * follow its scale, height and fade. Slots are used in turn, so the expected slot follows from the
 * number of calls made so far.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/components/camera.h"
#include "engine/render/sprites/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_assets.h"
#include "game/core/events/level_events.h"
#include "game/ui/kit/effects/feedback_image.h"
#include "game/ui/kit/effects/feedback_message.h"
#include "game/ui/kit/effects/score_feedback_message.h"
#include "tests/game/ui/kit/effects_fixture.h"

namespace {

using effects_testing::EffectsTest;

const engine::Color Yellow{1.0f, 0.82f, 0.25f, 1.0f};

// A main camera 10 units behind the origin looking along +z, and feedback components stretched
// over the canvas with a label template "Message" (or an image template "Icon") on a child.
class FeedbackTest : public EffectsTest {
protected:
    // The tag is what makes this the main camera for the components under test. Without one they
    // place everything at the centre.
    void SetUp() override {
        EffectsTest::SetUp();
        engine::GameObject& eye = Create("Main Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye.AddComponent<engine::Camera>();
    }

    template <class F>
    F& MakeFeedback() {
        // The object stays inactive until the template child is complete. Nothing here assigns the
        // template to the component, which finds the label itself, so the child must exist before
        // activation. The frame at the end lets the start hook run, which hides the template.
        engine::GameObject& object = Element("Feedback");
        auto& rect = Rect(object);
        // Anchors at the corners with zero offsets make the rect fill the canvas, so its centre is
        // the canvas centre and anchored positions can be compared with canvas units.
        rect.SetAnchors(engine::Vector2(0.0f), engine::Vector2(1.0f));
        rect.SetOffsetMin(engine::Vector2(0.0f));
        rect.SetOffsetMax(engine::Vector2(0.0f));
        engine::GameObject& graphic = Child(object, "Message");
        Rect(graphic).SetSizeDelta({480.0f, 150.0f});
        auto* text = graphic.AddComponent<engine::ui::Text>();
        text->SetFontSize(96.0f);
        text->SetOutlineWidth(7.0f);
        text->SetColor(Yellow);
        F* feedback = object.AddComponent<F>();
        Activate(*feedback);
        Frames(1);
        return *feedback;
    }

    // The world point the camera shows at this viewport point.
    [[nodiscard]] engine::Vector3 AtViewport(float x, float y) const {
        // A depth of 10 from a camera at z = -10 puts the point on the plane z = 0.
        return camera->ViewportToWorldPoint({x, y, 10.0f});
    }

    // Counts by the clone's name, so the template, named plain "Message", and other children stay
    // out. ActiveSelf looks at the copy's own flag and not at its parents.
    static int ActiveCopies(const engine::Component& feedback) {
        int active = 0;
        const engine::Transform& parent = feedback.GetTransform();
        for (int i = 0; i < parent.ChildCount(); ++i) {
            const engine::GameObject& child = parent.GetChild(i).GetGameObject();
            active += child.GetName() == "Message(Clone)" && child.ActiveSelf() ? 1 : 0;
        }
        return active;
    }

    engine::Camera* camera = nullptr;
};

TEST_F(FeedbackTest, WorldPointsMapToCanvasUnitsFromTheCanvasCentre) {
    engine::Screen::SetSize(540, 960);  // half the reference resolution: one canvas unit is half a pixel
    FeedbackMessage& feedback = MakeFeedback<FeedbackMessage>();
    const struct {
        float vx;
        float vy;
        engine::Vector2 expected;
    } cases[] = {
        {0.5f, 0.5f, {0.0f, 0.0f}},
        {1.0f, 1.0f, {540.0f, 960.0f}},
        {0.0f, 0.0f, {-540.0f, -960.0f}},
        {0.25f, 0.75f, {-270.0f, 480.0f}},
    };
    // Each expectation is the viewport point's distance from 0.5 times the 1080 x 1920 reference:
    // 0.25 gives -0.25 * 1080 = -270 and 0.75 gives 0.25 * 1920 = 480. Answers in pixels would be
    // half as large on this screen.
    for (const auto& c : cases) {
        const engine::Vector2 p = feedback.WorldToAnchoredPosition(AtViewport(c.vx, c.vy));
        EXPECT_NEAR(p.x, c.expected.x, 0.05f) << c.vx << ", " << c.vy;
        EXPECT_NEAR(p.y, c.expected.y, 0.05f) << c.vx << ", " << c.vy;
    }
    // The camera pointer still converts the point, which would map to (540, 960) with a main
    // camera, so a zero result can only come from the fallback.
    camera->GetGameObject().SetActive(false);
    EXPECT_EQ(feedback.WorldToAnchoredPosition(AtViewport(1.0f, 1.0f)), engine::Vector2(0.0f))
        << "without a main camera texts show at the centre";
}

TEST_F(FeedbackTest, AFloatingTextPopsUpAtThePointRisesFadesAndHidesAfterOneSecond) {
    FeedbackMessage& feedback = MakeFeedback<FeedbackMessage>();
    EXPECT_FALSE(feedback.message->GetGameObject().ActiveSelf()) << "the template hides at start";
    const engine::Vector3 where = AtViewport(0.75f, 0.5f);
    feedback.ShowRaw("Great!", where);
    engine::ui::Text* shown = feedback.GraphicPool()[0].Get();
    // The copy exists as soon as the call returns, at scale 0 and at its start position. No frame
    // is needed before reading it.
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown, feedback.message.Get());
    EXPECT_EQ(shown->GetText(), "Great!");
    EXPECT_EQ(shown->GetColor(), Yellow);
    EXPECT_EQ(shown->FontSize(), 96.0f) << "a copy of the template label";
    EXPECT_EQ(shown->OutlineWidth(), 7.0f);
    EXPECT_EQ(Rect(shown->GetGameObject()).SizeDelta(), engine::Vector2(480.0f, 150.0f));
    EXPECT_TRUE(shown->GetGameObject().ActiveSelf());
    EXPECT_EQ(shown->GetTransform().LocalScale(), engine::Vector3(0.0f));
    const engine::Vector2 start = Rect(shown->GetGameObject()).AnchoredPosition();
    EXPECT_NEAR(start.x, 270.0f, 0.05f);
    EXPECT_NEAR(start.y, 0.0f, 0.05f);

    Seconds(0.25f, 0.05f);
    EXPECT_NEAR(shown->GetTransform().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(shown->GetColor().a, 1.0f, 1e-3f) << "the fade begins once the pop-in is over";
    // The whole climb is 200 units in one second. An even climb would be at 50 after 0.25 s, so
    // more than 100 shows that it starts fast and slows down.
    EXPECT_GT(Rect(shown->GetGameObject()).AnchoredPosition().y, 100.0f) << "rising fast at first";

    // The steps stop at 0.95 s and 1.05 s, on either side of the one second a text lives.
    Seconds(0.7f, 0.05f);
    EXPECT_TRUE(shown->GetGameObject().ActiveSelf());
    Seconds(0.1f, 0.05f);
    EXPECT_FALSE(shown->GetGameObject().ActiveSelf());
    EXPECT_NEAR(shown->GetColor().a, 0.0f, 1e-3f);
    EXPECT_NEAR(Rect(shown->GetGameObject()).AnchoredPosition().y, 200.0f, 0.05f);
}

// Zero does not count as a gain: it has no plus sign and shares the red colour and font A with
// losses.
struct ScoreCase {
    int score;
    const char* text;
    engine::Color color;
    bool fontB;
};

void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << "score " << c.score;
}

class ScoreFeedbackTest : public FeedbackTest, public testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreFeedbackTest, GainsShowWhiteWithFontBAndEverythingElseRedWithFontA) {
    engine::ui::FontAsset fontA;
    engine::ui::FontAsset fontB;
    ScoreFeedbackMessage& feedback = MakeFeedback<ScoreFeedbackMessage>();
    // Set after activation and the first frame, so the fonts have to be read when a score is
    // shown. The two assets are told apart by address only.
    feedback.FontAssetA = &fontA;
    feedback.FontAssetB = &fontB;

    // The text is up when Raise returns, since the checks follow without a frame. A viewport
    // height of 0.25 gives (0.25 - 0.5) * 1920 = -480.
    ScoreAdded::Raise(GetParam().score, 40, AtViewport(0.5f, 0.25f));

    const engine::ui::Text* shown = feedback.GraphicPool()[0].Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetText(), GetParam().text);
    EXPECT_EQ(shown->GetColor(), GetParam().color);
    EXPECT_EQ(shown->GetFont(), GetParam().fontB ? &fontB : &fontA);
    EXPECT_NEAR(Rect(shown->GetGameObject()).AnchoredPosition().y, -480.0f, 0.05f)
        << "where the score was made";
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoreFeedbackTest,
                         testing::Values(ScoreCase{12, "+12", engine::Color(1, 1, 1, 1), true},
                                         ScoreCase{1, "+1", engine::Color(1, 1, 1, 1), true},
                                         ScoreCase{0, "0", engine::Color(1, 0, 0, 1), false},
                                         ScoreCase{-5, "-5", engine::Color(1, 0, 0, 1), false}));

TEST_F(FeedbackTest, TwelveScoresWithinASecondCutTheOldestTwoShortAndNeverFloatMoreThanTen) {
    ScoreFeedbackMessage& feedback = MakeFeedback<ScoreFeedbackMessage>();
    const engine::Transform& parent = feedback.GetTransform();
    // A score every 0.05 s means that none of the first ten has ended when the eleventh comes at
    // 0.5 s. Scores 11 and 12 therefore take slots 0 and 1 from texts still in the air.
    for (int i = 1; i <= 12; ++i) {
        ScoreAdded::Raise(i, i, AtViewport(0.5f, 0.5f));
        EXPECT_LE(ActiveCopies(feedback), 10);
        Seconds(0.05f, 0.05f);
    }
    EXPECT_EQ(parent.ChildCount(), 11) << "the template and one copy per slot, no more";
    // Twelve uses of ten slots leave the index at 12 - 10 = 2, the slot that still shows the third
    // score and is next to be reused.
    EXPECT_EQ(feedback.CurrentIndex(), 2);
    EXPECT_EQ(feedback.GraphicPool()[0]->GetText(), "+11");
    EXPECT_EQ(feedback.GraphicPool()[1]->GetText(), "+12");
    EXPECT_EQ(feedback.GraphicPool()[2]->GetText(), "+3");
    // The reused slot restarted: its text rises from the point again instead of ending its old climb.
    EXPECT_LT(Rect(feedback.GraphicPool()[0]->GetGameObject()).AnchoredPosition().y, 120.0f);
    // At 0.6 s the text in slot 2 is 0.5 s old and high up, while the one in slot 0 has only
    // climbed for 0.1 s.
    EXPECT_GT(Rect(feedback.GraphicPool()[2]->GetGameObject()).AnchoredPosition().y, 150.0f);

    Seconds(1.0f);
    EXPECT_EQ(ActiveCopies(feedback), 0);
    EXPECT_EQ(parent.ChildCount(), 11);
}

TEST_F(FeedbackTest, ATextWithItsOwnColourLeavesTheNextUseOfTheSlotWithTheTemplatesColour) {
    FeedbackMessage& feedback = MakeFeedback<FeedbackMessage>();
    const engine::Color blue{0.18f, 0.55f, 1.0f, 1.0f};
    // Fills every slot with the blue text, so that the next call comes round to slot 0 and would
    // inherit the colour if it were not set anew.
    for (int i = 0; i < FeedbackMessage::PoolSize; ++i) {
        feedback.ShowRaw("x2", AtViewport(0.5f, 0.5f), blue);
    }
    EXPECT_EQ(feedback.GraphicPool()[0]->GetColor(), blue);
    feedback.ShowRaw("Nice!", AtViewport(0.5f, 0.5f));
    EXPECT_EQ(feedback.GraphicPool()[0]->GetColor(), Yellow);
    EXPECT_EQ(feedback.GraphicPool()[0]->GetText(), "Nice!");
}

TEST_F(FeedbackTest, AKeyShowsEachOfItsLocalizedVariantsAndNothingElse) {
    FeedbackMessage& feedback = MakeFeedback<FeedbackMessage>();
    const std::set<std::string> variants{"Great!", "Awesome!", "Amazing!", "Perfect!", "Nice!", "Cool!"};
    std::set<std::string> seen;
    // With six equally likely variants, the chance that 120 draws miss one is about two in a
    // billion. Comparing whole sets also catches any text outside the list.
    for (int i = 0; i < 120; ++i) {
        feedback.Show("PraiseMessages", AtViewport(0.5f, 0.5f));
        seen.insert(feedback.GraphicPool()[static_cast<size_t>(i % FeedbackMessage::PoolSize)]->GetText());
    }
    EXPECT_EQ(seen, variants);

    // 120 is a multiple of the pool size, so this call is back at slot 0.
    feedback.Show("NoSuchKey", AtViewport(0.5f, 0.5f));
    EXPECT_EQ(feedback.GraphicPool()[0]->GetText(), "NoSuchKey") << "a missing key shows itself";
}

TEST_F(FeedbackTest, AFloatingImageShowsTheGivenSpriteOnACopyOfTheTemplateImage) {
    engine::GameObject& object = Element("Rewards");
    engine::GameObject& icon = Child(object, "Icon");
    // No sprite is set on the template, so the null check at the end can tell whether showing one
    // changed the template instead of the copy.
    icon.AddComponent<engine::ui::Image>()->SetColor(Yellow);
    auto* feedback = object.AddComponent<FeedbackImage>();
    Activate(*feedback);
    Frames(1);
    auto sprite = std::make_shared<engine::Sprite>();

    feedback->Show(sprite, AtViewport(0.5f, 0.5f));

    const engine::ui::Image* shown = feedback->GraphicPool()[0].Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetGameObject().GetName(), "Icon(Clone)");
    EXPECT_EQ(shown->GetSprite(), sprite);
    EXPECT_EQ(shown->GetColor(), Yellow);
    EXPECT_EQ(feedback->image->GetSprite(), nullptr) << "the template keeps its own sprite";
}

TEST_F(FeedbackTest, WithoutATemplateGraphicNothingShowsAndOneWarningSaysWhy) {
    engine::GameObject& object = Element("Empty");
    auto* feedback = object.AddComponent<FeedbackMessage>();
    Activate(*feedback);
    Frames(1);
    // The capture starts after the first frame, so the single warning it counts belongs to the two
    // calls below and not to activation.
    engine::LogCapture log;

    feedback->ShowRaw("+5", AtViewport(0.5f, 0.5f));
    feedback->ShowRaw("+6", AtViewport(0.5f, 0.5f));

    EXPECT_EQ(object.GetTransform().ChildCount(), 0);
    EXPECT_EQ(log.Count("no template graphic"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "FeedbackMessage on 'Canvas/Empty'"));
}

}  // namespace
