#pragma once
// How a canvas turns screen pixels into canvas units. With ScaleWithScreenSize the canvas keeps
// the reference resolution's layout on any screen: the scale factor blends the width ratio and the
// height ratio in log space, so matchWidthOrHeight 0 fits the width, 1 the height, and 0.5 gives
// the geometric mean, which treats growing one side like shrinking the other.

#include "engine/core/enum_info.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// Expand: the whole reference area stays visible; Shrink: the reference area fills the screen.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler)

public:
    // The scale factor for a screen of this size in pixels; 1 when either size is not positive.
    [[nodiscard]] float ScaleFactorFor(Vector2 screenSize) const;

    [[nodiscard]] ScaleMode UiScaleMode() const { return uiScaleMode; }
    void SetUiScaleMode(ScaleMode value);
    // The factor of ConstantPixelSize.
    [[nodiscard]] float ScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(float value);
    [[nodiscard]] Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value);
    [[nodiscard]] ScreenMatchMode MatchMode() const { return screenMatchMode; }
    void SetMatchMode(ScreenMatchMode value);
    [[nodiscard]] float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);

private:
    // Setters lay the canvas out again at once, so the change shows in this frame's rectangles.
    void Relayout();

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
};

}  // namespace engine::ui

ENGINE_REFLECT_ENUM(engine::ui::ScaleMode, ConstantPixelSize, ScaleWithScreenSize);
ENGINE_REFLECT_ENUM(engine::ui::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);
