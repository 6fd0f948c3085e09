#pragma once
// Pooled texts and images that pop up at the screen position of a point in the world, float up
// and fade out. The pool holds PoolSize graphics, copied from the template graphic (Graphic()) on
// the first use of each slot and reused forever; slots are taken round-robin, so an eleventh
// graphic requested while ten still float cuts the oldest short.
//
// The template graphic belongs on a child of the component's object: the start hook deactivates
// it, and the copies are made beside it. Anchored positions are relative to the centre of the UI
// root, so the component's own rectangle must share that centre.

#include <array>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
class Graphic;
}

namespace feedback_detail {
// The rectangle of the outermost canvas above the component (the UI root); null without one.
[[nodiscard]] engine::ui::RectTransform* FindUiRoot(const engine::Component& component);
// (v.x W - W / 2, v.y H - H / 2) for the main camera's viewport point v of the world point and a
// UI root of W x H; the centre when there is no camera or no root.
[[nodiscard]] engine::Vector2 WorldToAnchoredPosition(const engine::ui::RectTransform* root,
                                                      const engine::Vector3& world);
// Places the graphic at p, shows it and builds its pop-in, rise and fade into the sequence.
void Animate(engine::ui::Graphic& graphic, engine::SequenceHandle& sequence, engine::Vector2 p,
             float showDuration, float hideDuration, float hideOffset);
// A copy of the template's object beside it, or null (logged) when it cannot be made.
[[nodiscard]] engine::GameObject* CopyTemplate(const engine::ui::Graphic& graphicTemplate,
                                               engine::Transform& parent);
void WarnNoTemplate(const engine::Component& component);
}  // namespace feedback_detail

template <class T>
class FeedbackGraphic : public engine::Component {
public:
    static constexpr int PoolSize = 10;

    float showDuration = 0.25f;
    float hideDuration = 0.75f;
    float hideOffset = 200.0f;

    [[nodiscard]] engine::Vector2 WorldToAnchoredPosition(const engine::Vector3& worldPosition) const {
        return feedback_detail::WorldToAnchoredPosition(canvasRectTransform.Get(), worldPosition);
    }

    [[nodiscard]] const std::array<engine::Ref<T>, PoolSize>& GraphicPool() const { return graphicPool; }
    [[nodiscard]] const std::array<engine::SequenceHandle, PoolSize>& AnimationSequencePool() const {
        return animationSequencePool;
    }
    [[nodiscard]] int CurrentIndex() const { return currentIndex; }
    [[nodiscard]] engine::Color OriginalColor() const { return originalColor; }

protected:
    // The template graphic that the pool copies.
    [[nodiscard]] virtual T* Graphic() const = 0;

    // Concrete classes find their template first, then call this.
    void Start() override {
        canvasRectTransform = feedback_detail::FindUiRoot(*this);
        T* graphic = Graphic();
        if (graphic != nullptr) {
            originalColor = graphic->GetColor();
            graphic->GetGameObject().SetActive(false);
        }
        for (engine::SequenceHandle& sequence : animationSequencePool) {
            sequence.Kill(false);
            sequence = engine::SequenceHandle();
        }
        graphicPool = {};
        currentIndex = 0;
    }

    // Takes the next slot and starts its animation; the colour is reset to originalColor or set
    // to the given one. Returns the slot's graphic for the caller to fill in, or null without a
    // template graphic.
    T* Show(const engine::Vector3& worldPosition) { return ShowIn(worldPosition, originalColor); }
    T* Show(const engine::Vector3& worldPosition, engine::Color color) {
        return ShowIn(worldPosition, color);
    }

    engine::Ref<engine::ui::RectTransform> canvasRectTransform;
    engine::Color originalColor = engine::Color::White();
    std::array<engine::SequenceHandle, PoolSize> animationSequencePool;
    std::array<engine::Ref<T>, PoolSize> graphicPool;
    int currentIndex = 0;

private:
    bool warnedNoTemplate = false;

    T* ShowIn(const engine::Vector3& worldPosition, engine::Color color) {
        T* graphicTemplate = Graphic();
        if (graphicTemplate == nullptr) {
            if (!warnedNoTemplate) {
                feedback_detail::WarnNoTemplate(*this);
                warnedNoTemplate = true;
            }
            return nullptr;
        }
        const engine::Vector2 p = WorldToAnchoredPosition(worldPosition);
        engine::SequenceHandle& sequence = animationSequencePool[static_cast<size_t>(currentIndex)];
        sequence.Kill(false);
        engine::Ref<T>& slot = graphicPool[static_cast<size_t>(currentIndex)];
        T* graphic = slot.Get();
        if (graphic == nullptr) {
            engine::GameObject* copy = feedback_detail::CopyTemplate(*graphicTemplate, GetTransform());
            graphic = copy != nullptr ? copy->GetComponent<T>() : nullptr;
            if (graphic == nullptr) {
                return nullptr;
            }
            slot = graphic;
        }
        graphic->GetTransform().SetLocalScale(engine::Vector3(0.0f));
        graphic->SetColor(color);
        feedback_detail::Animate(*graphic, sequence, p, showDuration, hideDuration, hideOffset);
        currentIndex = (currentIndex + 1) % PoolSize;
        return graphic;
    }
};
