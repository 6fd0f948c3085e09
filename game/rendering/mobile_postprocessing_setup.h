#pragma once
// Hands the post-processing feature to the active renderer when the scene starts and takes it back
// when the scene goes. The feature stays a design asset; the renderer only borrows it.
//
// Developer switch: SIZESHIFT_POSTPROCESSING=off in the environment leaves the frame untouched
// (for comparison shots); SetEnabled switches it at run time.

#include <cstdint>

#include "engine/scene/component.h"

namespace engine {
class Renderer;
}
class MobilePostprocessingRendererFeature;

class MobilePostprocessingSetup : public engine::Component {
    ENGINE_COMPONENT(MobilePostprocessingSetup)
public:
    static constexpr const char* EnvironmentSwitch = "SIZESHIFT_POSTPROCESSING";

    MobilePostprocessingRendererFeature* feature = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Whether the feature runs on the renderer it was handed to.
    [[nodiscard]] bool IsInstalled() const { return installedOn != nullptr; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool IsEnabled() const;

    // False when the environment switch says "off", "0" or "false".
    [[nodiscard]] static bool AllowedByEnvironment();

private:
    engine::Renderer* installedOn = nullptr;
    uint64_t installedSerial = 0;
};
