// The floating score of food, seen through the shipped camera: the text pops up inside the screen,
// in the bold face, next to the food the bot's giant has just eaten on the first level, and rises
// clear of the HUD's score and progress bar.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/components/camera.h"
#include "engine/scene/assets.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_utility.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_assets.h"
#include "game/gameplay/obstacles/food.h"
#include "game/ui/kit/effects/score_feedback_message.h"
#include "tests/scenario/levels_session.h"

namespace {

// The lowest screen y of a UI rectangle (y grows upward).
float Bottom(const engine::ui::RectTransform& rect) {
    const engine::Rect r = rect.GetRect();
    return engine::ui::LocalToScreenPoint(rect, engine::Vector2(r.x, r.y)).y;
}
float Top(const engine::ui::RectTransform& rect) {
    const engine::Rect r = rect.GetRect();
    return engine::ui::LocalToScreenPoint(rect, engine::Vector2(r.XMax(), r.YMax())).y;
}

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

TEST_F(FloatingScore, AFoodsScorePopsUpNextToItAndRisesClearOfTheHud) {
    scenario::Session session(dataDir);
    std::string error;
    ASSERT_TRUE(session.Start({0, autoplay::Settings{}}, &error)) << error;
    ASSERT_TRUE(session.RunUntil([&] { return !session.Delivered("ScoreAdded").empty(); }, 40.0));
    session.Frames(1);

    engine::Scene& scene = engine::SceneManager::Active();
    const float eatenZ = session.Delivered("ScoreAdded")[0]["SourcePosition"][2].get<float>();
    const Food* eaten = nullptr;
    for (const Food* food : scene.FindObjectsOfType<Food>(true)) {
        if (eaten == nullptr || std::abs(food->GetTransform().Position().z - eatenZ) <
                                    std::abs(eaten->GetTransform().Position().z - eatenZ)) {
            eaten = food;
        }
    }
    ASSERT_NE(eaten, nullptr);
    ASSERT_FALSE(eaten->model->ActiveSelf()) << "the food nearest the score's source was eaten";

    const auto* feedback = scene.Find("Canvas/FloatingScore")->GetComponent<ScoreFeedbackMessage>();
    const engine::ui::Text* shown = feedback->GraphicPool()[0].Get();
    ASSERT_NE(shown, nullptr);
    const auto* label = dynamic_cast<const engine::ui::RectTransform*>(&shown->GetTransform());
    ASSERT_NE(label, nullptr);

    const engine::Vector3 food = engine::Camera::Main()->WorldToScreenPoint(eaten->GetTransform().Position());
    const engine::Vector2 popped = engine::ui::ScreenCenter(*label);
    const float screenHeight = 1920.0f;
    EXPECT_LT(std::hypot(popped.x - food.x, popped.y - food.y), screenHeight * 0.12f)
        << "the text pops up at (" << popped.x << ", " << popped.y << "), the food was at (" << food.x << ", "
        << food.y << ")";

    const auto* score = dynamic_cast<const engine::ui::RectTransform*>(
        &scene.Find("Canvas/LevelPanel/Content/Score/Counter")->GetTransform());
    const auto* progress = dynamic_cast<const engine::ui::RectTransform*>(
        &scene.Find("Canvas/LevelPanel/Content/Progress")->GetTransform());
    ASSERT_NE(score, nullptr);
    ASSERT_NE(progress, nullptr);
    // The glyphs fill the middle of the label's box: its top third stays clear of the HUD.
    const auto glyphTop = [&] {
        const float top = Top(*label);
        return top - (top - Bottom(*label)) / 3.0f;
    };
    for (int frames = 0; frames <= 60; frames += 10) {
        SCOPED_TRACE(::testing::Message() << "after " << frames << " frames");
        session.Frames(frames == 0 ? 0 : 10);
        if (!shown->GetGameObject().ActiveInHierarchy()) {
            break;
        }
        EXPECT_LT(glyphTop(), Bottom(*score));
        EXPECT_LT(glyphTop(), Bottom(*progress));
    }
}

}  // namespace
