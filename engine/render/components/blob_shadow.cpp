/*
 * Keeps enabled shadows in a shared list and turns each into a disc in the frame description. The
 * frame collector walks that list and calls AppendTo.
 */
#include "engine/render/components/blob_shadow.h"

#include <algorithm>

#include "engine/render/components/enabled_list.h"
#include "engine/render/frame.h"
#include "engine/scene/reflect.h"

namespace engine {

void BlobShadow::Reflect(TypeBuilder<BlobShadow>& type) {
    type.Field("radius", &BlobShadow::radius)
        .Field("opacity", &BlobShadow::opacity)
        .Field("offset", &BlobShadow::offset)
        .Field("groundHeight", &BlobShadow::groundHeight)
        .Field("fadeHeight", &BlobShadow::fadeHeight);
}

// Removing here too keeps a dangling pointer out of the list; removing an absent item does
// nothing.
BlobShadow::~BlobShadow() {
    EnabledList<BlobShadow>::Remove(this);
}

const std::vector<BlobShadow*>& BlobShadow::EnabledShadows() {
    return EnabledList<BlobShadow>::Items();
}

void BlobShadow::OnEnable() {
    EnabledList<BlobShadow>::Add(this);
}

void BlobShadow::OnDisable() {
    EnabledList<BlobShadow>::Remove(this);
}

void BlobShadow::AppendTo(FrameDescription& frame) const {
    const Transform& transform = GetTransform();
    const Vector3 position = transform.Position() + offset;
    const float height = position.y - groundHeight;
    // With fadeHeight 4, an object 1 unit up keeps 0.75 of its opacity. Below the ground the clamp
    // holds it at 1, and a fadeHeight of zero or less turns fading off.
    const float fade = fadeHeight > 0.0f ? std::clamp(1.0f - height / fadeHeight, 0.0f, 1.0f) : 1.0f;
    if (fade <= 0.0f || opacity <= 0.0f || radius <= 0.0f) {
        return;
    }
    // Mirrored objects have negative scale, which must not shrink the radius.
    const Vector3 scale = glm::abs(transform.LossyScale());
    frame.shadows.push_back(
        {Vector3(position.x, groundHeight, position.z), radius * std::max(scale.x, scale.z), opacity * fade});
}

}  // namespace engine
