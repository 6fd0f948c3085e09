/*
 * Keeps one shared list of enabled canvases and fits each root among them to the screen. Enabling
 * a canvas adds it to the list and lays it out at once; after that UpdateAllLayouts filters and
 * sorts the roots and refreshes each in turn. Only a root has its rectangle overwritten and takes
 * a scale factor. A nested canvas keeps its own rectangle and just refreshes the layout below it.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/platform/screen.h"
#include "engine/scene/reflect.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_kinds.h"

namespace engine::ui {
namespace {

struct Canvases {
    std::vector<Ref<Canvas>> enabled;
    int sequence = 0;
};

Canvases& All() {
    static Canvases canvases;
    return canvases;
}

}  // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    type.Field("sortingOrder", &Canvas::sortingOrder);
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent and does not ask whether a canvas found there is enabled, so a canvas
    // below a disabled one is still no root and RootCanvases leaves it out.
    for (const Transform* at = GetTransform().Parent(); at != nullptr; at = at->Parent()) {
        if (at->GetGameObject().GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (const Transform* at = GetTransform().Parent(); at != nullptr; at = at->Parent()) {
        if (Canvas* canvas = at->GetGameObject().GetComponent<Canvas>()) {
            // Climbing goes on after a match, so the last canvas found is the topmost.
            root = canvas;
        }
    }
    return *root;
}

RectTransform* Canvas::Rectangle() const {
    return AsRect(&GetTransform());
}

void Canvas::Awake() {
    if (Rectangle() == nullptr) {
        Log::Warning("The canvas on '" + GetGameObject().Path() +
                     "' has a plain transform and shows nothing: give its object a \"rect\".");
    }
}

void Canvas::UpdateLayout() {
    RectTransform* rect = Rectangle();
    if (rect == nullptr) {
        return;
    }
    if (IsRootCanvas()) {
        const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
        const CanvasScaler* scaler = GetComponent<CanvasScaler>();
        float factor = scaler != nullptr && scaler->Enabled() ? scaler->ScaleFactorFor(screen) : 1.0f;
        // Written as a negated comparison so that NaN also falls back to 1, along with zero,
        // negative and infinite factors; the size below is divided by it.
        if (!(factor > 0.0f) || !std::isfinite(factor)) {
            factor = 1.0f;
        }
        scale = factor;
        // Each value is written only when it differs. With a 540 x 960 screen and a factor of 0.5,
        // the size becomes 1080 x 1920, the position (270, 480) and the scale 0.5, which covers
        // the screen exactly.
        if (rect->AnchorMin() != Vector2(0.0f) || rect->AnchorMax() != Vector2(0.0f)) {
            rect->SetAnchors(Vector2(0.0f), Vector2(0.0f));
        }
        if (rect->Pivot() != Vector2(0.5f)) {
            rect->SetPivot(Vector2(0.5f));
        }
        if (rect->SizeDelta() != screen / factor) {
            rect->SetSizeDelta(screen / factor);
        }
        if (rect->AnchoredPosition() != screen * 0.5f) {
            rect->SetAnchoredPosition(screen * 0.5f);
        }
        const Vector3 scale3(factor, factor, 1.0f);
        if (rect->LocalScale() != scale3) {
            rect->SetLocalScale(scale3);
        }
        if (rect->LocalRotation() != math::Identity()) {
            rect->SetLocalRotation(math::Identity());
        }
    } else {
        scale = 1.0f;
    }
    rect->RefreshLayout();
}

void Canvas::OnEnable() {
    Canvases& all = All();
    std::erase_if(all.enabled, [](const Ref<Canvas>& canvas) { return !canvas; });
    // The counter only grows, so a canvas that is enabled again moves behind its equals in
    // sortingOrder and draws on top of them.
    enableSequence = ++all.sequence;
    all.enabled.emplace_back(this);
    UpdateLayout();
}

void Canvas::OnDisable() {
    std::erase_if(All().enabled,
                  [this](const Ref<Canvas>& canvas) { return !canvas || canvas.Get() == this; });
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& canvas : All().enabled) {
        if (Canvas* c = canvas.Get(); c != nullptr && c->IsActiveAndEnabled() && c->IsRootCanvas()) {
            roots.push_back(c);
        }
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->enableSequence < b->enableSequence;
    });
    return roots;
}

void Canvas::UpdateAllLayouts() {
    for (Canvas* canvas : RootCanvases()) {
        canvas->UpdateLayout();
    }
}

}  // namespace engine::ui
