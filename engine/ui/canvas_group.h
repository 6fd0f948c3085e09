#pragma once
// A content group: one opacity for a whole subtree, and switches for the pointer input of the
// subtree. Groups combine down the hierarchy (alphas multiply, switches must all be on) up to a
// group that ignores its parents. A group that does not block ray casts lets the pointer through
// to whatever lies below; a group that is not interactable still catches the pointer but its
// buttons, toggles and sliders do not respond.

#include "engine/scene/component.h"

namespace engine::ui {

class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)

public:
    CanvasGroup();
    ~CanvasGroup() override;

    [[nodiscard]] float Alpha() const { return alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float value);
    [[nodiscard]] bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    [[nodiscard]] bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    [[nodiscard]] bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

    // What the enabled groups on the object and above it allow.
    [[nodiscard]] static float EffectiveAlpha(const GameObject& object);
    [[nodiscard]] static bool AllowsInteraction(const GameObject& object);
    [[nodiscard]] static bool AllowsRaycasts(const GameObject& object);

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine::ui
