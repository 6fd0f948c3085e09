#pragma once
// A soft dark disc on the ground under the object, fading as the object rises above the ground.

#include "engine/scene/component.h"

namespace engine {

struct FrameDescription;

class BlobShadow : public Component {
    ENGINE_COMPONENT(BlobShadow)

public:
    ~BlobShadow() override;
    [[nodiscard]] static const std::vector<BlobShadow*>& EnabledShadows();

    [[nodiscard]] float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    [[nodiscard]] float Opacity() const { return opacity; }
    void SetOpacity(float value) { opacity = value; }
    [[nodiscard]] float GroundHeight() const { return groundHeight; }
    void SetGroundHeight(float value) { groundHeight = value; }

    void AppendTo(FrameDescription& frame) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float radius = 0.5f;  // at scale 1; grows with the object's scale
    float opacity = 0.45f;
    Vector3 offset{0.0f};
    float groundHeight = 0.0f;
    float fadeHeight = 4.0f;  // gone when the object is this high above the ground
};

}  // namespace engine
