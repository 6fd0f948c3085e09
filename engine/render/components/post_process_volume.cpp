/*
 * Registers enabled volumes in a shared list for others to read, and keeps the blend weight
 * between 0 and 1.
 */
#include "engine/render/components/post_process_volume.h"

#include <algorithm>

#include "engine/render/components/enabled_list.h"
#include "engine/scene/reflect.h"

namespace engine {

void PostProcessVolume::Reflect(TypeBuilder<PostProcessVolume>& type) {
    // Loaded weights go through SetWeight, so 1.5 in a file becomes 1.
    type.Property<float>(
            "weight", [](const PostProcessVolume& v) { return v.weight; },
            [](PostProcessVolume& v, const float& value) { v.SetWeight(value); })
        .Field("color", &PostProcessVolume::color);
}

PostProcessVolume::~PostProcessVolume() {
    // Keeps EnabledVolumes free of pointers to destroyed volumes.
    EnabledList<PostProcessVolume>::Remove(this);
}

const std::vector<PostProcessVolume*>& PostProcessVolume::EnabledVolumes() {
    return EnabledList<PostProcessVolume>::Items();
}

void PostProcessVolume::SetWeight(float value) {
    weight = std::clamp(value, 0.0f, 1.0f);
}

void PostProcessVolume::OnEnable() {
    EnabledList<PostProcessVolume>::Add(this);
}

void PostProcessVolume::OnDisable() {
    EnabledList<PostProcessVolume>::Remove(this);
}

}  // namespace engine
