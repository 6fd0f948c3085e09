/*
 * Turns anchors, pivot, size and offsets into a transform position and an own-space rectangle, and
 * keeps both in step with the parent and with outside moves. Setters change a copy of layout and
 * hand it to Commit, which stores it and has Place write the position and refresh children. While
 * an object is being built they record the value in Authored instead, and ApplyAuthored recomputes
 * the whole layout before the same Commit. The written fields remember the last placement, so
 * Adopt can detect an outside move by comparison; the position and offset getters call it before
 * reading.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <optional>

#include "engine/scene/reflect.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_kinds.h"

namespace engine::ui {
namespace {

// Along one axis, anchoredPosition 10, sizeDelta 80 and pivot 0.5 give a low offset of 10 - 40 =
// -30 and, in the function below, a high offset of 10 + 40 = 50.
Vector2 OffsetMinOf(Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 pivot) {
    return anchoredPosition - sizeDelta * pivot;
}

Vector2 OffsetMaxOf(Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 pivot) {
    return anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot);
}

}  // namespace

// Values given by content while the object is being built; each change applies all of them again
// in a fixed order to the state the object had before the first one.
struct RectTransform::Authored {
    Layout base;
    std::optional<Vector2> anchorMin;
    std::optional<Vector2> anchorMax;
    std::optional<Vector2> pivot;
    std::optional<Vector2> anchoredPosition;
    std::optional<Vector2> sizeDelta;
    std::optional<Vector2> offsetMin;
    std::optional<Vector2> offsetMax;
};

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    using R = RectTransform;
    type.Base<Transform>()
        .Property<Vector2>("anchorMin", &R::AnchorMin, &R::SetAnchorMin)
        .Property<Vector2>("anchorMax", &R::AnchorMax, &R::SetAnchorMax)
        .Property<Vector2>("pivot", &R::Pivot, &R::SetPivot)
        .Property<Vector2>("anchoredPosition", &R::AnchoredPosition, &R::SetAnchoredPosition)
        .Property<Vector2>("sizeDelta", &R::SizeDelta, &R::SetSizeDelta)
        .Property<Vector2>("offsetMin", &R::OffsetMin, &R::SetOffsetMin)
        .Property<Vector2>("offsetMax", &R::OffsetMax, &R::SetOffsetMax);
}

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

// An object that belongs to no scene counts as still being built, so its setters also record
// values.
bool RectTransform::Authoring() const {
    const GameObject& object = GetGameObject();
    return object.UnderConstruction() || object.GetScene() == nullptr;
}

RectTransform::Authored& RectTransform::Author() {
    if (!authored) {
        authored = std::make_unique<Authored>();
        (void)Adopt();
        // Taken once, after Adopt has read in any earlier move, and kept as the starting point for
        // every later ApplyAuthored.
        authored->base = layout;
    }
    return *authored;
}

// Starts from base rather than from layout, because offsets rewrite size and position; applying
// them on top of an earlier result would make the outcome depend on the order of the values.
void RectTransform::ApplyAuthored() {
    Authored& a = *authored;
    // An outside move becomes part of base, unless content gave an anchoredPosition, which wins
    // over it.
    if (Adopt() && !a.anchoredPosition) {
        a.base.anchoredPosition = layout.anchoredPosition;  // "position" was set between two values
    }
    Layout next = a.base;
    next.anchorMin = a.anchorMin.value_or(next.anchorMin);
    next.anchorMax = a.anchorMax.value_or(next.anchorMax);
    next.pivot = a.pivot.value_or(next.pivot);
    next.sizeDelta = a.sizeDelta.value_or(next.sizeDelta);
    next.anchoredPosition = a.anchoredPosition.value_or(next.anchoredPosition);
    // Offsets come last because they need the final pivot. Each correction leaves the opposite
    // corner alone, so offsetMin still holds after offsetMax is applied.
    if (a.offsetMin) {
        const Vector2 offset = *a.offsetMin - OffsetMinOf(next.anchoredPosition, next.sizeDelta, next.pivot);
        next.sizeDelta -= offset;
        next.anchoredPosition += offset * (Vector2(1.0f) - next.pivot);
    }
    if (a.offsetMax) {
        const Vector2 offset = *a.offsetMax - OffsetMaxOf(next.anchoredPosition, next.sizeDelta, next.pivot);
        next.sizeDelta += offset;
        next.anchoredPosition += offset * next.pivot;
    }
    Commit(next);
}

// Position and sizeDelta stay as they are, so the rectangle itself changes: with a parent 200
// wide, sizeDelta 100 and both anchors at 0.5, moving the minimum to 0 widens the element from 100
// to 200.
void RectTransform::SetAnchorMin(Vector2 value) {
    if (Authoring()) {
        Author().anchorMin = value;
        ApplyAuthored();
        return;
    }
    // A change after construction drops the recorded values, so a later authoring phase would
    // start from the layout of that time.
    authored.reset();
    Layout next = layout;
    next.anchorMin = value;
    Commit(next);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (Authoring()) {
        Author().anchorMax = value;
        ApplyAuthored();
        return;
    }
    authored.reset();
    Layout next = layout;
    next.anchorMax = value;
    Commit(next);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (Authoring()) {
        // Both values are recorded before the single apply, so children are never laid out against
        // a half-changed pair.
        Author().anchorMin = min;
        Author().anchorMax = max;
        ApplyAuthored();
        return;
    }
    authored.reset();
    Layout next = layout;
    next.anchorMin = min;
    next.anchorMax = max;
    Commit(next);
}

void RectTransform::SetPivot(Vector2 value) {
    if (Authoring()) {
        Author().pivot = value;
        ApplyAuthored();
        return;
    }
    authored.reset();
    (void)Adopt();
    // Copied after Adopt; an earlier copy would hold the old anchoredPosition, and Commit would
    // write it over the outside move.
    Layout next = layout;
    next.pivot = value;
    Commit(next);
}

Vector2 RectTransform::AnchoredPosition() const {
    (void)Adopt();
    return layout.anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (Authoring()) {
        Author().anchoredPosition = value;
        ApplyAuthored();
        return;
    }
    authored.reset();
    Layout next = layout;
    next.anchoredPosition = value;
    Commit(next);
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (Authoring()) {
        Author().sizeDelta = value;
        ApplyAuthored();
        return;
    }
    authored.reset();
    (void)Adopt();
    Layout next = layout;
    next.sizeDelta = value;
    Commit(next);
}

Vector2 RectTransform::OffsetMin() const {
    (void)Adopt();
    return OffsetMinOf(layout.anchoredPosition, layout.sizeDelta, layout.pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    if (Authoring()) {
        Author().offsetMin = value;
        ApplyAuthored();
        return;
    }
    authored.reset();
    (void)Adopt();
    Layout next = layout;
    // With size 100, pivot 0.5 and position 0 the low offset is -50. Asking for -30 gives a
    // difference of 20, so size becomes 80 and position 10, and the high offset stays 10 + 40 =
    // 50.
    const Vector2 offset = value - OffsetMinOf(next.anchoredPosition, next.sizeDelta, next.pivot);
    next.sizeDelta -= offset;
    next.anchoredPosition += offset * (Vector2(1.0f) - next.pivot);
    Commit(next);
}

Vector2 RectTransform::OffsetMax() const {
    (void)Adopt();
    return OffsetMaxOf(layout.anchoredPosition, layout.sizeDelta, layout.pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    if (Authoring()) {
        Author().offsetMax = value;
        ApplyAuthored();
        return;
    }
    authored.reset();
    (void)Adopt();
    Layout next = layout;
    const Vector2 offset = value - OffsetMaxOf(next.anchoredPosition, next.sizeDelta, next.pivot);
    next.sizeDelta += offset;
    next.anchoredPosition += offset * next.pivot;
    Commit(next);
}

// Walks up the chain of RectTransform parents on each call, as nothing is cached; RefreshIn passes
// rectangles down to spare that walk.
Rect RectTransform::GetRect() const {
    return RectIn(ParentRectangle());
}

Vector2 RectTransform::Size() const {
    const Rect r = GetRect();
    return {r.width, r.height};
}

void RectTransform::SetSize(Vector2 size) {
    const Rect parent = ParentRectangle();
    // With anchors 0 and 1 and a parent 200 wide, a width of 150 is stored as sizeDelta 150 - 200
    // = -50.
    SetSizeDelta(size - (layout.anchorMax - layout.anchorMin) * Vector2(parent.width, parent.height));
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect r = GetRect();
    return {TransformPoint(Vector3(r.x, r.y, 0.0f)), TransformPoint(Vector3(r.x, r.YMax(), 0.0f)),
            TransformPoint(Vector3(r.XMax(), r.YMax(), 0.0f)), TransformPoint(Vector3(r.XMax(), r.y, 0.0f))};
}

// For a rotated element the bounds exceed the element: a square of side 100 turned by 45 degrees
// gives about 141 each way.
Rect RectTransform::WorldBounds() const {
    const auto corners = WorldCorners();
    Vector2 min(corners[0]);
    Vector2 max(corners[0]);
    for (const Vector3& corner : corners) {
        min = glm::min(min, Vector2(corner));
        max = glm::max(max, Vector2(corner));
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

bool RectTransform::WorldToLocalPoint(Vector2 world, Vector2& local) const {
    // The element's plane is its local z = 0, seen straight on: invert the 2D part of the matrix.
    const Matrix4& m = LocalToWorldMatrix();
    // The matrix is indexed column first, so b is the x part of the local y axis and c the y part
    // of the local x axis.
    const float a = m[0][0];
    const float b = m[1][0];
    const float c = m[0][1];
    const float d = m[1][1];
    const float determinant = a * d - b * c;
    // Written as a negated comparison so that a NaN determinant is rejected too; local is then
    // left untouched.
    if (!(std::abs(determinant) > 1e-12f)) {
        return false;
    }
    // With scale 2 and translation 100, world x 110 gives p.x = 10, and 2 * 10 / 4 = 5 in local
    // space.
    const Vector2 p = world - Vector2(m[3][0], m[3][1]);
    local = Vector2(d * p.x - b * p.y, -c * p.x + a * p.y) / determinant;
    return true;
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    Vector2 local;
    if (!WorldToLocalPoint(world, local)) {
        return false;
    }
    const Rect r = GetRect();
    // Points exactly on an edge count as inside.
    return local.x >= r.x && local.y >= r.y && local.x <= r.XMax() && local.y <= r.YMax();
}

void RectTransform::RefreshLayout() {
    RefreshIn(ParentRectangle());
}

// The comparison with writtenLocal is exact, so Place and RefreshIn must record the very value
// they write, or their own placement would pass for an outside move.
bool RectTransform::Adopt() const {
    const Vector2 local(LocalPosition());
    if (local == writtenLocal) {
        return false;
    }
    // Measured from where it was last placed; after a re-parent that moved it, from the new parent.
    const Vector2 reference =
        Parent() == writtenParent ? writtenReference : ReferencePoint(ParentRectangle());
    // If the reference was 50 and the position written was 60, a move to 75 turns anchoredPosition
    // from 10 into 25.
    layout.anchoredPosition = local - reference;
    writtenLocal = local;
    writtenReference = reference;
    writtenParent = Parent();
    return true;
}

void RectTransform::Commit(const Layout& next) {
    (void)Adopt();
    // Compared before layout is overwritten. A new anchoredPosition alone is left out: it moves
    // the element but not its own-space rectangle, so the children's reference points stay valid.
    const bool rectChanged = next.anchorMin != layout.anchorMin || next.anchorMax != layout.anchorMax ||
                             next.pivot != layout.pivot || next.sizeDelta != layout.sizeDelta;
    layout = next;
    Place(rectChanged);
}

void RectTransform::Place(bool rectChanged) {
    const Rect parentRect = ParentRectangle();
    writtenParent = Parent();
    writtenReference = ReferencePoint(parentRect);
    writtenLocal = writtenReference + layout.anchoredPosition;
    const Vector3 local = LocalPosition();
    // Skips the write when the transform is already there; z is passed through unchanged.
    if (local.x != writtenLocal.x || local.y != writtenLocal.y) {
        SetLocalPosition(Vector3(writtenLocal, local.z));
    }
    if (rectChanged) {
        const Rect own = RectIn(parentRect);
        for (int i = 0; i < ChildCount(); ++i) {
            if (RectTransform* child = AsRect(&GetChild(i))) {
                child->RefreshIn(own);
            }
        }
    }
}

// Adopt runs first, while the old reference is still recorded; otherwise an outside move would be
// overwritten by the new placement.
void RectTransform::RefreshIn(const Rect& parentRect) {
    (void)Adopt();
    const Vector2 reference = ReferencePoint(parentRect);
    if (reference != writtenReference || Parent() != writtenParent) {
        writtenParent = Parent();
        writtenReference = reference;
        writtenLocal = reference + layout.anchoredPosition;
        SetLocalPosition(Vector3(writtenLocal, LocalPosition().z));
    }
    // Goes on to the children even if this element did not move, since one further down may have
    // been re-parented or moved. A child that is no RectTransform ends the descent on its branch.
    const Rect own = RectIn(parentRect);
    for (int i = 0; i < ChildCount(); ++i) {
        if (RectTransform* child = AsRect(&GetChild(i))) {
            child->RefreshIn(own);
        }
    }
}

const RectTransform* RectTransform::ParentRect() const {
    return AsRect(Parent());
}

// Without a RectTransform parent the anchors have no area to span, and the element is placed
// against a default rectangle.
Rect RectTransform::ParentRectangle() const {
    const RectTransform* parent = ParentRect();
    return parent != nullptr ? parent->GetRect() : Rect{};
}

Vector2 RectTransform::ReferencePoint(const Rect& parentRect) const {
    // The pivot picks the point between the anchors: anchors 0.25 and 0.75 with pivot 1 give 0.75,
    // which in a parent from -100 to 100 is 50.
    const Vector2 fraction = layout.anchorMin + (layout.anchorMax - layout.anchorMin) * layout.pivot;
    return Vector2(parentRect.x, parentRect.y) + Vector2(parentRect.width, parentRect.height) * fraction;
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    // Anchors 0 and 1, sizeDelta -20 and a parent 200 wide give width 180; with pivot 0.5 the left
    // edge is at -90.
    const Vector2 size = layout.sizeDelta +
                         (layout.anchorMax - layout.anchorMin) * Vector2(parentRect.width, parentRect.height);
    return {-layout.pivot.x * size.x, -layout.pivot.y * size.y, size.x, size.y};
}

// No layout value is set here, so the element starts from the Layout defaults: centre anchors and
// pivot, 100 by 100.
GameObject& CreateUiObject(std::string name, Transform* parent) {
    Scene& scene = SceneManager::Active();
    GameObject& object =
        scene.CreateUnderConstruction(std::move(name), std::make_unique<RectTransform>(), parent);
    scene.FinishConstruction(object);
    return object;
}

}  // namespace engine::ui
