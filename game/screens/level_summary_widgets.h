#pragma once
// Small helpers shared by the summary, reward and revive screens: binding a configured button to a
// handler, and the input, scale and alpha of an optional button group. A reference left empty in
// the content is reported once, where it is bound, and then skipped.

#include <functional>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Button;
class CanvasGroup;
}  // namespace engine::ui

namespace summary_widgets {

// Adds the handler to the button's click, owned by the component; warns when the field is empty.
void BindClick(const engine::Ref<engine::ui::Button>& button, const engine::Component& owner,
               const char* field, std::function<void()> handler);

void SetInput(const engine::Ref<engine::ui::CanvasGroup>& group, bool on);
void SetScale(const engine::Ref<engine::ui::CanvasGroup>& group, float scale);
void SetAlpha(const engine::Ref<engine::ui::CanvasGroup>& group, float alpha);

}  // namespace summary_widgets
