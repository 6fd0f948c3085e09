#pragma once
// The layout box of a UI element.
//
// The model:
// - anchorMin and anchorMax are fractions of the parent's rectangle: (0, 0) is its bottom-left
//   corner, (1, 1) its top-right. Equal anchors pin the element to one point of the parent;
//   different anchors stretch the element with the parent along that axis.
// - offsetMin goes from the anchorMin point to the element's bottom-left corner, offsetMax from the
//   anchorMax point to its top-right corner. sizeDelta = offsetMax - offsetMin: how much larger
//   the element is than the span between its anchors (its whole size for point anchors).
// - pivot is a fraction of the element's own rectangle. anchoredPosition goes from the point
//   between the anchors at the pivot's fractions to the pivot. The transform's local scale and
//   rotation apply about the pivot, since the pivot is the transform's origin.
// - rect is the rectangle in the element's own space, relative to the pivot.
//
// The transform's local position (x, y) is kept at that reference point plus anchoredPosition,
// with z left free; moving the transform by other means moves anchoredPosition with it. Under a
// screen-space canvas the world space is screen pixels, so world corners are pixel positions.
//
// Content ("rect": { ... }) may give the values in any order: while a template is being built
// they are applied in the order anchors, pivot, sizeDelta, anchoredPosition, offsets, so that for
// example a pivot written after the offsets keeps the corners where the offsets put them.

#include <array>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/render_camera.h"
#include "engine/scene/transform.h"

namespace engine::ui {

class RectTransform final : public Transform {
    ENGINE_COMPONENT(RectTransform)

public:
    RectTransform();
    ~RectTransform() override;

    [[nodiscard]] Vector2 AnchorMin() const { return layout.anchorMin; }
    void SetAnchorMin(Vector2 value);
    [[nodiscard]] Vector2 AnchorMax() const { return layout.anchorMax; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    [[nodiscard]] Vector2 Pivot() const { return layout.pivot; }
    // Keeps anchoredPosition, so the rectangle moves around the new pivot.
    void SetPivot(Vector2 value);
    [[nodiscard]] Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    [[nodiscard]] Vector2 SizeDelta() const { return layout.sizeDelta; }
    void SetSizeDelta(Vector2 value);
    // Setting one offset keeps the opposite corner in place.
    [[nodiscard]] Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    [[nodiscard]] Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in the element's own space: x and y of its bottom-left corner relative to the
    // pivot, and its size.
    [[nodiscard]] Rect GetRect() const;
    [[nodiscard]] Vector2 Size() const;
    // Sets sizeDelta so that the rectangle gets this size with the current anchors.
    void SetSize(Vector2 size);

    // Bottom-left, top-left, top-right, bottom-right, in world space.
    [[nodiscard]] std::array<Vector3, 4> WorldCorners() const;
    // The axis-aligned bounds of the world corners in x and y (screen pixels under a canvas).
    [[nodiscard]] Rect WorldBounds() const;
    // A world point (a screen point under a canvas) in the rectangle's space; false when the
    // element is scaled to nothing.
    [[nodiscard]] bool WorldToLocalPoint(Vector2 world, Vector2& local) const;
    [[nodiscard]] bool ContainsWorldPoint(Vector2 world) const;

    // Places this element and every descendant again from their anchored values, once per frame
    // from the canvas: picks up re-parenting and any change the setters could not see.
    void RefreshLayout();

private:
    struct Layout {
        Vector2 anchorMin{0.5f};
        Vector2 anchorMax{0.5f};
        Vector2 pivot{0.5f};
        Vector2 anchoredPosition{0.0f};
        Vector2 sizeDelta{100.0f};
    };
    struct Authored;

    [[nodiscard]] bool Authoring() const;
    Authored& Author();
    void ApplyAuthored();
    // Reads a move of the transform made by other means into anchoredPosition; true if it moved.
    bool Adopt() const;
    // Writes the local position from anchoredPosition; refreshes children when the size changed.
    void Place(bool rectChanged);
    void Commit(const Layout& next);
    [[nodiscard]] const RectTransform* ParentRect() const;
    [[nodiscard]] Vector2 ReferencePoint(const Rect& parentRect) const;
    [[nodiscard]] Rect ParentRectangle() const;
    [[nodiscard]] Rect RectIn(const Rect& parentRect) const;
    void RefreshIn(const Rect& parentRect);

    // Mutable: reading anchoredPosition takes in moves made through the transform.
    mutable Layout layout;
    mutable Vector2 writtenLocal{0.0f};
    mutable Vector2 writtenReference{0.0f};
    mutable const Transform* writtenParent = nullptr;
    std::unique_ptr<Authored> authored;
};

// A new active UI object with a RectTransform, under parent (or at the root of the active scene).
GameObject& CreateUiObject(std::string name, Transform* parent = nullptr);

}  // namespace engine::ui
