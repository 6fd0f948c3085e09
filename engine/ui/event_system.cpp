/*
 * Turns the state of the primary mouse button into press, drag and release steps, and sends each
 * to handlers found by a ray cast into the canvases. Process runs once per frame: it refreshes the
 * layouts first, because hit tests read the rectangles, then moves the press in progress forward.
 * That press lives in one shared PointerState, whose targets are chosen in Press and kept until
 * Release clears them. Handlers run inside these steps and may change the scene, so targets are
 * held as references and looked up again before use.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/callback_guard.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_walk.h"

namespace engine::ui {
namespace {

// The click target is kept apart from data.pointerPress, since the object that takes the down may
// be a different one from the object that handles clicks.
struct PointerState {
    bool enabled = true;
    bool pressing = false;
    PointerEventData data;
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
};

PointerState& State() {
    static PointerState state;
    return state;
}

// Gathers the hits of one canvas into a list shared by all canvases. The index stored in first
// marks where this canvas begins, so Finish turns round only its own part: with A already in the
// list, visiting B and then C ends as A, C, B.
class HitCollector final : public UiGraphicVisitor {
public:
    HitCollector(Vector2 point, Canvas& canvas, std::vector<RaycastResult>& hits)
        : point(point), canvas(canvas), hits(hits), first(hits.size()) {}

    void Visit(Graphic& graphic, const UiNodeState& state) override {
        if (!graphic.RaycastTarget() || !state.blocksRaycasts) {
            return;
        }
        if (state.clipped && !state.clip.Contains(point)) {
            return;
        }
        if (graphic.HitTest(point)) {
            hits.push_back({&graphic, &canvas});
        }
    }

    // Drawing order puts the topmost last; callers want it first.
    void Finish() { std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end()); }

private:
    Vector2 point;
    Canvas& canvas;
    std::vector<RaycastResult>& hits;
    size_t first;
};

// The first object from `from` up through its parents with an active component of Handler.
template <class Handler>
GameObject* FindHandler(GameObject* from) {
    // A null start gives null, so a press on empty space needs no special case in the callers.
    for (Transform* at = from != nullptr ? &from->GetTransform() : nullptr; at != nullptr;
         at = at->Parent()) {
        GameObject& object = at->GetGameObject();
        for (const auto& component : object.Components()) {
            if (component->IsActiveAndEnabled() && !component->PendingDestroy() &&
                dynamic_cast<Handler*>(component.get()) != nullptr) {
                return &object;
            }
        }
    }
    return nullptr;
}

// Sends to every active handler on the object; a failing handler does not stop the others.
template <class Handler, class Call>
void Send(GameObject* object, const char* what, Call call) {
    if (object == nullptr) {
        return;
    }
    // The targets are collected before the first call, because a handler may add, remove or
    // destroy components while the list is being walked. Each one is checked again just before its
    // own call, so a handler disabled by an earlier one is passed over.
    std::vector<Ref<Component>> targets;
    for (const auto& component : object->Components()) {
        if (dynamic_cast<Handler*>(component.get()) != nullptr) {
            targets.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        if (component != nullptr && component->IsActiveAndEnabled()) {
            CallbackGuard::Run(what, [&] { call(*dynamic_cast<Handler*>(component)); });
        }
    }
}

GameObject* HitObject(Vector2 point) {
    Graphic* hit = EventSystem::Raycast(point);
    return hit != nullptr ? &hit->GetGameObject() : nullptr;
}

void Press(PointerState& s, Vector2 position) {
    PointerEventData& data = s.data;
    GameObject* hit = HitObject(position);
    data.position = position;
    data.pressPosition = position;
    data.delta = Vector2(0.0f);
    data.pointerCurrentRaycast = hit;
    data.dragging = false;
    GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    s.clickTarget = clickTarget;
    s.dragTarget = FindHandler<IDragHandler>(hit);
    // When nothing handles the down, the click handler counts as the pressed object, so
    // CurrentPressed still reports a widget that only takes clicks.
    data.pointerPress = downTarget != nullptr ? downTarget : clickTarget;
    // Set before the down is sent, so a handler that switches the event system off finds a press
    // to cancel.
    s.pressing = true;
    Send<IPointerDownHandler>(downTarget, "UI OnPointerDown",
                              [&data](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void Drag(PointerState& s, Vector2 position) {
    PointerEventData& data = s.data;
    // The delta needs the previous position, so it is taken before that is overwritten.
    data.delta = position - data.position;
    data.position = position;
    // Without movement no drag is sent and dragging stays as it was. The position above is updated
    // even when nothing handles drags.
    if (s.dragTarget && data.delta != Vector2(0.0f)) {
        data.dragging = true;
        data.pointerCurrentRaycast = HitObject(position);
        Send<IDragHandler>(s.dragTarget.Get(), "UI OnDrag",
                           [&data](IDragHandler& handler) { handler.OnDrag(data); });
    }
}

// Without click, the press is cancelled: up is sent, a click is not.
void Release(PointerState& s, Vector2 position, bool click) {
    PointerEventData& data = s.data;
    Drag(s, position);  // the pointer may have moved in the frame it went up
    GameObject* hit = HitObject(position);
    data.pointerCurrentRaycast = hit;
    GameObject* pressed = data.pointerPress.Get();
    Send<IPointerUpHandler>(pressed, "UI OnPointerUp",
                            [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    GameObject* clickTarget = s.clickTarget.Get();
    // Compares handlers, not graphics: a press on a button's label that ends on its icon is still
    // a click. A drag in between does not prevent it.
    if (click && clickTarget != nullptr && FindHandler<IPointerClickHandler>(hit) == clickTarget) {
        Send<IPointerClickHandler>(clickTarget, "UI OnPointerClick",
                                   [&data](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
    // Cleared only after the events, so up and click handlers can still read the pressed object
    // and the dragging flag.
    s.pressing = false;
    data.dragging = false;
    data.pointerPress.Reset();
    s.clickTarget.Reset();
    s.dragTarget.Reset();
}

}  // namespace

GameObject* RaycastResult::Object() const {
    return graphic != nullptr ? &graphic->GetGameObject() : nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> hits;
    std::vector<Canvas*> canvases = Canvas::RootCanvases();
    // Root canvases come in drawing order, so going backwards puts the hits of the topmost canvas
    // first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        HitCollector collector(screenPoint, **it, hits);
        WalkCanvas(**it, collector);
        collector.Finish();
    }
    return hits;
}

Graphic* EventSystem::Raycast(Vector2 screenPoint) {
    const std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().graphic;
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) {
    return Raycast(screenPoint) != nullptr;
}

bool EventSystem::IsPointerOverUI() {
    return IsPointerOverUI(Input::MousePosition());
}

GameObject* EventSystem::CurrentPressed() {
    const PointerState& s = State();
    return s.pressing ? s.data.pointerPress.Get() : nullptr;
}

bool EventSystem::Enabled() {
    return State().enabled;
}

void EventSystem::SetEnabled(bool enabled) {
    PointerState& s = State();
    s.enabled = enabled;
    if (!enabled && s.pressing) {
        // Releasing at the last known position gives a delta of zero, so the cancelled press sends
        // no extra drag.
        Release(s, s.data.position, false);
    }
}

void EventSystem::Process() {
    // Runs before the enabled check, so canvases follow the screen size even while input is
    // switched off.
    Canvas::UpdateAllLayouts();
    PointerState& s = State();
    if (!s.enabled) {
        return;
    }
    const Vector2 position = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) {
        if (s.pressing) {
            Release(s, s.data.position, false);  // the release of the last press was never seen
        }
        Press(s, position);
    } else if (s.pressing && Input::GetMouseButton(0)) {
        Drag(s, position);
    }
    // Not an else branch: a tap that goes down and up within one frame is pressed above and
    // released here. The second test ends a press whose up event was missed.
    if (s.pressing && (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0))) {
        Release(s, position, true);
    }
}

void EventSystem::Reset() {
    PointerState& s = State();
    // Sends no up event, and also switches the system on again, since enabled starts as true.
    s = PointerState{};
}

}  // namespace engine::ui
