#pragma once
// The collection screen, the skin shop. It opens on CollectionPanelRequested and closes on
// BackToHomeRequested; its sections are built on the first opening, so the first one shows the
// big-form skins with the skin in use featured and later openings keep the section last shown.
// The large featured preview follows every featured skin.

#include <vector>

#include "engine/core/object.h"
#include "game/ui/kit/panel.h"

class CollectibleUnlocked;
class CollectionElement;
class CollectionElementFeatured;
class CollectionSection;
class UIAnimation;

class CollectionPanel : public Panel {
    ENGINE_COMPONENT(CollectionPanel)
public:
    // The one collection panel, set when it is created.
    static inline engine::Ref<CollectionPanel> instance;
    [[nodiscard]] static CollectionPanel* Instance() { return instance.Get(); }

    std::vector<engine::Ref<CollectionSection>> sections;
    // The large preview; its isFeatured flag is set in content.
    engine::Ref<CollectionElement> featuredElement;
    // Plays from an unlock until the panel closes, so the skin just won stands out; may be empty.
    engine::Ref<UIAnimation> newSkinAnimation;

    void Awake() override;
    void OnDestroy() override;

    // Builds the sections on the first call, then shows the panel.
    void Show(bool shouldAnimate = true) override;
    void Hide(bool shouldAnimate = true) override;
    // The same one-time build without showing.
    void TryInitialize();
    // Shows or hides the large preview's image.
    void SetFeatured(bool flag);

    [[nodiscard]] bool IsInitialized() const { return isInitialized; }

private:
    void InitializeSections();
    void OnBackToHomeRequested();
    void OnCollectionPanelRequested();
    void OnCollectionElementFeatured(const CollectionElementFeatured& e);
    void OnCollectibleUnlocked(const CollectibleUnlocked& e);

    bool isInitialized = false;
};
