/*
 * Runs one camera frame on behalf of the backends and keeps the process-wide active renderer.
 * Render lets the features queue passes, orders them by event, then alternates RunPasses with the
 * backend's draw phases, so that queued work lands before, between and after the opaque and
 * transparent draws. The queue, its cursor and the collecting flag are members that Render resets,
 * so one Render must finish before another starts on the same object.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Counting starts at 1, and a renderer built at the address of a destroyed one still gets a
// different serial.
uint64_t NextSerial() {
    static uint64_t next = 0;
    return ++next;
}

Renderer*& ActiveSlot() {
    static Renderer* active = nullptr;
    return active;
}

}  // namespace

Renderer::Renderer() : serial(NextSerial()) {}

Renderer::~Renderer() {
    // Only the active renderer empties the slot, so destroying another one leaves the active one
    // in place.
    if (ActiveSlot() == this) {
        ActiveSlot() = nullptr;
    }
}

Renderer& Renderer::Active() {
    if (ActiveSlot() == nullptr) {
        static std::unique_ptr<Renderer> fallback = CreateNullRenderer();
        return *fallback;
    }
    return *ActiveSlot();
}

void Renderer::SetActive(Renderer* renderer) {
    ActiveSlot() = renderer;
}

void Renderer::SetScreenSize(int width, int height) {
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

void Renderer::AddFeature(std::shared_ptr<RendererFeature> feature) {
    if (feature != nullptr) {
        features.push_back(std::move(feature));
    }
}

void Renderer::RemoveFeature(const RendererFeature* feature) {
    std::erase_if(features,
                  [feature](const std::shared_ptr<RendererFeature>& f) { return f.get() == feature; });
}

void Renderer::ClearFeatures() {
    features.clear();
}

// The queue holds a bare pointer, so the pass must stay alive until Render ends. A pass queued
// twice executes twice.
void Renderer::EnqueuePass(RenderPass* pass) {
    if (pass == nullptr) {
        return;
    }
    if (!collectingPasses) {
        Log::Warning("A render pass was queued outside AddRenderPasses; it is ignored");
        return;
    }
    queuedPasses.push_back(pass);
}

void Renderer::RunPasses(RenderPassEvent upTo, RenderingData& data) {
    // nextPass carries on from the previous call, so a queue entry executes at most once per
    // frame. Stopping at the first later event is correct only because Render has sorted the
    // queue.
    while (nextPass < queuedPasses.size() && queuedPasses[nextPass]->renderPassEvent <= upTo) {
        queuedPasses[nextPass++]->Execute(*this, data);
        ++stats.passes;
    }
}

void Renderer::Render(const FrameDescription& frame, RenderTexture* target) {
    RenderingData data;
    data.cameraData.camera = &frame.camera;
    data.cameraData.tag = frame.camera.tag;
    data.cameraTargetDescriptor.width = target != nullptr ? target->Width() : screenWidth;
    data.cameraTargetDescriptor.height = target != nullptr ? target->Height() : screenHeight;
    data.cameraTargetDescriptor.depthBits = 24;
    data.cameraTargetDescriptor.filter = FilterMode::Bilinear;

    queuedPasses.clear();
    nextPass = 0;
    collectingPasses = true;
    for (const auto& feature : features) {
        if (feature->isActive) {
            feature->AddRenderPasses(*this, data);
        }
    }
    // From here the queue keeps its length; the range loops below would be left with invalid
    // iterators if a pass could still push into it.
    collectingPasses = false;
    // Insertion sort: stable like std::stable_sort without its temporary buffer, and the list is short.
    for (size_t i = 1; i < queuedPasses.size(); ++i) {
        RenderPass* pass = queuedPasses[i];
        size_t j = i;
        for (; j > 0 && queuedPasses[j - 1]->renderPassEvent > pass->renderPassEvent; --j) {
            queuedPasses[j] = queuedPasses[j - 1];
        }
        queuedPasses[j] = pass;
    }
    const bool intermediate = !queuedPasses.empty();

    BeginCamera(frame, target, intermediate, data.cameraTargetDescriptor);
    if (intermediate) {
        CommandBuffer& configure = CommandBufferPool::Get("Configure Passes");
        for (RenderPass* pass : queuedPasses) {
            pass->Configure(configure, data.cameraTargetDescriptor);
        }
        if (!configure.Commands().empty()) {
            ExecuteCommandBuffer(configure);
        }
        CommandBufferPool::Release(configure);
    }
    RunPasses(RenderPassEvent::BeforeRenderingOpaques, data);
    DrawOpaques(frame);
    RunPasses(RenderPassEvent::AfterRenderingSkybox, data);
    DrawTransparents(frame);
    RunPasses(RenderPassEvent::AfterRendering, data);
    if (intermediate) {
        CommandBuffer& cleanup = CommandBufferPool::Get("Frame Cleanup");
        for (RenderPass* pass : queuedPasses) {
            pass->FrameCleanup(cleanup);
        }
        if (!cleanup.Commands().empty()) {
            ExecuteCommandBuffer(cleanup);
        }
        CommandBufferPool::Release(cleanup);
    }
    EndCamera(frame);
    queuedPasses.clear();
    ++stats.frames;
}

}  // namespace engine
