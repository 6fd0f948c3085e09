#pragma once
// A skin: the component on the root of a skin's template. Users read it on the templates listed
// by the collection asset, never on scene instances, so the identity of a skin is its template's
// name ("BigDefault"); an instance of the template maps to the same id.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "game/core/events/collectible_type.h"

namespace engine {
struct Sprite;
namespace ui {
class SpriteAsset;
}
}  // namespace engine

class Collectible : public engine::Component {
    ENGINE_COMPONENT(Collectible)
public:
    // What the engine appends to the name of an instantiated copy.
    static constexpr std::string_view InstanceTag = "(Clone)";

    [[nodiscard]] CollectibleType Type() const { return type; }

    // Takes a run-time preview, or gives none when it cannot.
    using Photographer = std::function<std::shared_ptr<engine::Sprite>(const Collectible&)>;

    // The preview rendered at run time when there is one, else the one configured on the template.
    // A photograph asked for with PhotographOnFirstUse is taken here, on the first read.
    [[nodiscard]] std::shared_ptr<engine::Sprite> Preview() const;
    // Sets the run-time preview only; it lives in memory until the game exits.
    void SetPreview(std::shared_ptr<engine::Sprite> sprite) {
        runtimePreview = std::move(sprite);
        photographer = nullptr;
    }
    // Drops the run-time preview; the first read of Preview calls the photographer once for a new one.
    void PhotographOnFirstUse(Photographer take) {
        runtimePreview = nullptr;
        photographer = std::move(take);
    }

    // The carrying object's name with every "(Clone)" removed.
    [[nodiscard]] std::string UniqueId() const;
    // None is always unlocked; any other type asks the collection savable of the game state.
    [[nodiscard]] bool IsUnlocked() const;

    // Records the unlock and the last unlocked id, then raises CollectibleUnlocked, also when the
    // skin was unlocked already (the savable then stays as it is).
    void Unlock();
    // The same records without the event: how the default skins are granted at start.
    void UnlockNoEvent();

    CollectibleType type = CollectibleType::None;
    engine::ui::SpriteAsset* preview = nullptr;

private:
    // Both change on the first read of Preview, which stays a read for its callers.
    mutable std::shared_ptr<engine::Sprite> runtimePreview;
    mutable Photographer photographer;
};
