// The floating score of food, seen through the shipped camera: the text pops up inside the screen,
// in the bold face, when the bot's giant eats its way down the first level. The text is placed
// from a world point high above the food, so a camera that looks down too steeply loses it.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/scene/assets.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_assets.h"
#include "game/ui/kit/effects/score_feedback_message.h"
#include "tests/scenario/levels_session.h"

namespace {

class FloatingScore : public ::testing::Test {
protected:
    void SetUp() override { dataDir = scenario::FreshDataDir("floating-score"); }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    std::filesystem::path dataDir;
};

TEST_F(FloatingScore, FoodScoresPopUpOnScreenInTheBoldFace) {
    scenario::Session session(dataDir);
    std::string error;
    ASSERT_TRUE(session.Start({0, autoplay::Settings{}}, &error)) << error;
    ASSERT_TRUE(session.RunUntil([&] { return !session.Delivered("ScoreAdded").empty(); }, 40.0))
        << "the first level has food on the bot's way";
    session.Frames(1);

    engine::GameObject* object = engine::SceneManager::Active().Find("Canvas/FloatingScore");
    ASSERT_NE(object, nullptr) << "the main canvas holds the floating score";
    const auto* feedback = object->GetComponent<ScoreFeedbackMessage>();
    ASSERT_NE(feedback, nullptr);
    const engine::ui::Text* shown = feedback->GraphicPool()[0].Get();
    ASSERT_NE(shown, nullptr) << "the score change made a floating text";
    EXPECT_TRUE(shown->GetGameObject().ActiveInHierarchy());
    const std::string text = shown->GetText();
    EXPECT_TRUE(text == "+10" || text == "-10") << text;

    const auto* bold = engine::AssetDatabase::Load<engine::ui::FontAsset>("fonts/Bold.ttf");
    EXPECT_EQ(shown->GetFont(), bold);

    // Placed from the canvas centre; the whole label is on screen as it pops up, and still is when
    // the pop-in ends and it starts to fade on its way up.
    const auto* canvas = dynamic_cast<const engine::ui::RectTransform*>(&object->GetTransform());
    const auto* label = dynamic_cast<const engine::ui::RectTransform*>(&shown->GetTransform());
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(label, nullptr);
    const engine::Vector2 half = canvas->Size() * 0.5f;
    const engine::Vector2 extent = label->Size() * 0.5f;
    for (int frames : {0, 15}) {
        session.Frames(frames);
        const engine::Vector2 at = label->AnchoredPosition();
        EXPECT_LT(std::abs(at.x) + extent.x, half.x) << "after " << frames << " frames: " << at.x;
        EXPECT_GT(at.y - extent.y, -half.y) << "after " << frames << " frames: " << at.y;
        EXPECT_LT(at.y + extent.y, half.y) << "after " << frames << " frames: " << at.y;
    }
}

}  // namespace
