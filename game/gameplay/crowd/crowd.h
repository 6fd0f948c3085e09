#pragma once
// The player's crowd: the registry of its men and the point they run to. Losing the last man
// loses the level. One crowd per scene; a second one takes over both class-wide handles.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

class Crowd : public engine::Component {
    ENGINE_COMPONENT(Crowd)
public:
    // The crowd's men; emptied when a crowd is created and filled at its start.
    static inline std::vector<engine::Ref<engine::GameObject>> people;
    // The crowd root's transform, where the men regroup.
    static inline engine::Ref<engine::Transform> crowdCenter;

    void Awake() override;
    // Lists every direct child that is a man (carries PlayerNavigation); the counter above the
    // crowd and other decorations are not men.
    void Start() override;
    void OnDestroy() override;

    void OnManAddedToCrowd(engine::GameObject* man);
    void OnManDestroyed(engine::GameObject* man);

    [[nodiscard]] static bool IsListed(const engine::GameObject* man);
    static void ResetForTests();

private:
    static void RaiseCount();
};
