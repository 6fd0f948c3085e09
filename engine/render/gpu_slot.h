#pragma once
// The backend's private state attached to a resource (mesh buffers, a GL texture): created on
// first use by the renderer that draws the resource, dropped with the resource.

#include <cstdint>
#include <memory>

namespace engine {

struct GpuSlot {
    std::shared_ptr<void> object;
    uint64_t rendererSerial = 0;  // which renderer made the object
    uint32_t version = 0;         // the resource version it was made from
};

}  // namespace engine
