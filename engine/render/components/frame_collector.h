#pragma once
// Builds a camera's frame description from the loaded scene: the camera, the scene's light and
// render settings, and every enabled renderer, blob shadow and world text on an active object of
// a layer the camera sees.
// Other modules add what they own (particles) through contributors.

#include <functional>
#include <string>

#include "engine/render/frame.h"

namespace engine {

class Camera;

class FrameCollector {
public:
    static void Collect(const Camera& camera, FrameDescription& frame);

    using Contributor = std::function<void(const Camera& camera, FrameDescription& frame)>;
    // Called for every camera frame after the scene's own items; a name replaces its earlier one.
    static void AddContributor(const std::string& name, Contributor contributor);
    static void RemoveContributor(const std::string& name);
};

}  // namespace engine
