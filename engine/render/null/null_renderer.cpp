/*
 * Accepts the renderer's calls without producing an image and keeps counts and copies of what was
 * asked. A camera frame is gathered in current from BeginCamera through the two draw passes and
 * becomes visible as lastFrame in EndCamera. Command buffers are walked one command at a time to
 * follow which temporary targets are held, and are stored only while recording is on.
 */
#include "engine/render/null/null_renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprites/sprite_batch.h"

namespace engine {

std::unique_ptr<Renderer> CreateNullRenderer() {
    return std::make_unique<NullRenderer>();
}

void NullRenderer::DrawSprites(const SpriteBatch& batch, RenderTexture* target) {
    (void)target;
    // This total runs on until ClearRecords, apart from the shared stats. Each quad counts as two
    // triangles, so 10 quads add 20.
    spriteQuads += batch.QuadCount();
    stats.drawCalls += static_cast<int>(batch.DrawCalls().size());
    stats.triangles += batch.QuadCount() * 2;
}

void NullRenderer::Clear(Color color, RenderTexture* target) {
    (void)color;
    (void)target;
}

// A null target means the screen. The result depends only on the size, never on earlier draws or
// clears, and the call always succeeds.
bool NullRenderer::ReadPixels(const RenderTexture* target, Image& out) {
    const int width = target != nullptr ? target->Width() : ScreenWidth();
    const int height = target != nullptr ? target->Height() : ScreenHeight();
    out = Image(width, height, Color::Clear());
    return true;
}

// Only warns; the command is still processed. Targets of other kinds pass unchecked.
void NullRenderer::CheckTarget(const RenderTargetIdentifier& target, const std::string& bufferName) {
    if (target.GetKind() == RenderTargetIdentifier::Kind::Temporary &&
        std::find(temporaries.begin(), temporaries.end(), target.NameId()) == temporaries.end()) {
        Log::Warning("Command buffer '" + bufferName + "' uses the temporary target '" + target.Describe() +
                     "' which was not taken with GetTemporaryRT");
    }
}

void NullRenderer::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    for (const RenderCommand& command : buffer.Commands()) {
        switch (command.type) {
            case RenderCommandType::GetTemporaryRT:
                // An id is held at most once, so taking it twice still needs just one release.
                // Releasing an id that is not held does nothing.
                if (std::find(temporaries.begin(), temporaries.end(), command.nameId) == temporaries.end()) {
                    temporaries.push_back(command.nameId);
                }
                break;
            case RenderCommandType::ReleaseTemporaryRT:
                std::erase(temporaries, command.nameId);
                break;
            case RenderCommandType::Blit:
                // Checked against the ids held at this point, so a buffer must take a temporary
                // before the command that uses it.
                CheckTarget(command.source, buffer.Name());
                CheckTarget(command.destination, buffer.Name());
                ++stats.drawCalls;
                stats.triangles += 1;
                break;
            case RenderCommandType::SetGlobalTexture:
                CheckTarget(command.source, buffer.Name());
                break;
            case RenderCommandType::SetGlobalFloat:
            case RenderCommandType::SetGlobalVector:
            case RenderCommandType::ClearRenderTarget:
                break;
        }
    }
    // Tested after the loop, so that temporaries, warnings and stats work the same with recording
    // off.
    if (!recording) {
        return;
    }
    // Drops the oldest record to make room: the 513th buffer pushes out the first.
    if (buffers.size() >= MaxRecordedBuffers) {
        buffers.erase(buffers.begin());
    }
    buffers.push_back(RecordedCommandBuffer{buffer.Name(), buffer.Commands()});
}

// Leaves stats, the held temporaries and any frame in progress as they are.
void NullRenderer::ClearRecords() {
    buffers.clear();
    lastFrame = RecordedFrame{};
    spriteQuads = 0;
}

void NullRenderer::BeginCamera(const FrameDescription& frame, RenderTexture* target, bool intermediate,
                               const RenderTextureDescriptor& descriptor) {
    (void)descriptor;
    // Starts from zero so that counts from the previous camera do not carry over.
    current = RecordedFrame{};
    current.camera = frame.camera;
    current.clear = frame.clear;
    current.target = target;
    current.intermediate = intermediate;
}

void NullRenderer::DrawOpaques(const FrameDescription& frame) {
    for (const DrawItem& item : frame.items) {
        // Items without a mesh or material are left out of the counts; the transparent pass
        // applies the same test.
        if (item.mesh == nullptr || item.material == nullptr) {
            continue;
        }
        if (item.material->Queue() == RenderQueue::Opaque) {
            ++current.opaqueItems;
            ++stats.drawCalls;
            stats.triangles += item.mesh->TriangleCount();
        }
    }
}

void NullRenderer::DrawTransparents(const FrameDescription& frame) {
    for (const DrawItem& item : frame.items) {
        if (item.mesh == nullptr || item.material == nullptr) {
            continue;
        }
        if (item.material->Queue() == RenderQueue::Transparent) {
            ++current.transparentItems;
            ++stats.drawCalls;
            stats.triangles += item.mesh->TriangleCount();
        }
    }
    // These totals are taken from the frame in this pass, so they stay zero in current until it
    // has run.
    current.shadows = static_cast<int>(frame.shadows.size());
    current.billboards = static_cast<int>(frame.billboards.size());
    current.texts = static_cast<int>(frame.texts.size());
    current.overlay = frame.overlay;
}

void NullRenderer::EndCamera(const FrameDescription& frame) {
    (void)frame;
    // Temporaries left taken at the end of a camera frame are released, as the GLES backend does.
    temporaries.clear();
    // Published only once complete. With several cameras, the last one to end is the one LastFrame
    // returns.
    lastFrame = current;
}

}  // namespace engine
