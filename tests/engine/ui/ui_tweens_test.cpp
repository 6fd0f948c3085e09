/*
 * Starts UI tweens, lets time run, and compares the values they leave behind. The waits last
 * longer than the tweens wherever an end value is checked, so the exact target can be expected.
 * The other checks stop partway, to see a value in motion or a tween cut short by its target's
 * destruction.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Vector2;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using ui_testing::UiTest;

TEST_F(UiTest, FadesAndColoursReachTheirEndValues) {
    engine::ui::Canvas& canvas = MakeCanvas();
    auto* group = canvas.GetGameObject().AddComponent<CanvasGroup>();
    Image& image = Box(canvas, {0, 0}, {100, 100});
    image.SetColor(Color(1.0f, 0.5f, 0.25f, 1.0f));
    Image& other = Box(canvas, {0, 0}, {100, 100}, "Other");

    // Linear easing makes the midpoint predictable: after 0.25 of 0.5 seconds the alpha is about
    // 0.5.
    engine::ui::DOFade(*group, 0.0f, 0.5f).SetEase(Ease::Linear);
    engine::ui::DOFade(image, 0.2f, 0.5f);
    engine::ui::DOColor(other, Color(0, 1, 0, 0.5f), 0.5f);
    Seconds(0.25f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.02f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    // Only the alpha fades.
    EXPECT_EQ(image.GetColor().WithAlpha(1.0f), Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_NEAR(image.GetColor().a, 0.2f, 1e-6f);
    EXPECT_EQ(other.GetColor(), Color(0, 1, 0, 0.5f));
}

TEST_F(UiTest, AnchoredPositionAxesCombineAndSizeTweens) {
    engine::ui::Canvas& canvas = MakeCanvas();
    engine::ui::RectTransform& rect = Element(canvas, {10, 20}, {100, 100});
    // The Y tween ends at 0.2 seconds while X runs on to 0.4. Each must write its own axis alone,
    // or the later steps of X would disturb the finished Y.
    engine::ui::DOAnchorPosX(rect, 300.0f, 0.4f);
    engine::ui::DOAnchorPosY(rect, -200.0f, 0.2f);
    engine::ui::DOSizeDelta(rect, {50, 400}, 0.3f);
    Seconds(0.5f);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(300, -200));
    EXPECT_EQ(rect.SizeDelta(), Vector2(50, 400));
    engine::ui::DOAnchorPos(rect, {0, 0}, 0.1f);
    Seconds(0.2f);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(0, 0));
}

TEST_F(UiTest, SliderValueTweenNotifiesEveryStep) {
    engine::ui::Canvas& canvas = MakeCanvas();
    auto* slider = Box(canvas, {0, 0}, {500, 40}).GetGameObject().AddComponent<engine::ui::Slider>();
    // The range is widened first so that the target of 80 lies inside it.
    slider->SetMaxValue(100);
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&values](float v) { values.push_back(v); });
    engine::ui::DOValue(*slider, 80.0f, 0.5f);
    Seconds(0.6f);
    EXPECT_EQ(slider->Value(), 80.0f);
    // More than ten calls show that listeners hear the steps in between and not just the end
    // value.
    EXPECT_GT(values.size(), 10u);
    EXPECT_EQ(values.back(), 80.0f);
}

TEST_F(UiTest, TweensEndWithTheirTarget) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Image& image = Box(canvas, {0, 0}, {100, 100});
    engine::ui::DOFade(image, 0.0f, 1.0f);
    // One tween targets the image and the other its transform, so both have to end when the shared
    // object goes.
    engine::ui::DOAnchorPosX(*image.GetComponent<engine::ui::RectTransform>(), 100.0f, 1.0f);
    Seconds(0.2f);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 2);
    GetScene().Destroy(image.GetGameObject());
    Seconds(0.2f);
    // After 0.4 of 1 second neither tween could have finished by itself, so the count drops
    // because the object was destroyed.
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0);
}

}  // namespace
