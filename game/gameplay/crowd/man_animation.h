#pragma once
// Sets a crowd or squad man running when the run starts, each after his own random delay, so the
// men do not start in step.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

class ManAnimation : public engine::Component {
    ENGINE_COMPONENT(ManAnimation)
public:
    engine::Ref<engine::Animator> animator;

    static constexpr float MaxStartDelay = 0.4f;

    void Awake() override;

    void OnLevelStarted();

private:
    void Run();
};
