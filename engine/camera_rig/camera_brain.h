#pragma once
// The brain sits on the real camera object (the one with the renderer's Camera, tagged
// "MainCamera"). Every frame after LateUpdate it shows the live virtual camera: the enabled one
// of an active object with the highest priority, the most recently enabled among equals. When
// the live camera changes it blends position, rotation and field of view over the new camera's
// blend-in time or its own default (0.8 s), eased in and out; a change during a blend blends on
// from what is shown. It writes its object's transform and the field of view of its Camera (on its
// object, else the first below it, as when a shake moves the lens on a child); with no live camera
// it leaves both alone.

#include <vector>

#include "engine/camera_rig/virtual_camera.h"
#include "engine/scene/component.h"

namespace engine {

class CameraBrain : public Component {
    ENGINE_COMPONENT(CameraBrain)

public:
    ~CameraBrain() override;

    [[nodiscard]] float DefaultBlend() const { return defaultBlend; }
    void SetDefaultBlend(float seconds) { defaultBlend = seconds; }

    [[nodiscard]] VirtualCamera* LiveCamera() const { return live.Get(); }
    [[nodiscard]] bool IsBlending() const { return blendDuration > 0.0f; }
    // The eased share of the live camera in the shown pose: 0 to 1 over a blend, 1 otherwise.
    [[nodiscard]] float BlendWeight() const;
    [[nodiscard]] const CameraPose& Output() const { return output; }
    [[nodiscard]] float FieldOfView() const { return output.fieldOfView; }
    // Whether some enabled brain shows this camera now.
    [[nodiscard]] static bool IsLive(const VirtualCamera& camera);

    void Advance(float deltaTime);
    // The camera rig's frame: every enabled virtual camera, then every enabled brain.
    static void AdvanceAll(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] static VirtualCamera* Choose();

    float defaultBlend = 0.8f;

    Ref<VirtualCamera> live;
    Ref<VirtualCamera> blendFrom;
    CameraPose blendStart;  // the pose blended from when blendFrom is gone or was a blend itself
    float blendElapsed = 0.0f;
    float blendDuration = 0.0f;
    CameraPose output;
    bool hasOutput = false;
    int listIndex = -1;
};

}  // namespace engine
