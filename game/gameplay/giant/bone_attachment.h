#pragma once
// Keeps a piece of a skin (a hat, horns, a crown, a cape) on one bone of the skinned figure it is
// a direct child of, as the animator poses it. The piece's place in the file is its place on the
// figure at rest, in the figure's own units.

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class SkinnedMeshRenderer;
}

class BoneAttachment : public engine::Component {
    ENGINE_COMPONENT(BoneAttachment)
public:
    // A bone of the humanoid: "Head", "Spine", "Pelvis", "HandLeft", ...
    std::string bone = "Head";

    void Awake() override;
    void LateUpdate() override;

    // Places the piece for the figure's current pose.
    void Follow();

private:
    engine::Ref<engine::SkinnedMeshRenderer> figure;
    int boneIndex = -1;
    engine::Vector3 restPosition{0.0f};
    engine::Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
