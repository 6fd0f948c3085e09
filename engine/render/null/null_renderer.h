#pragma once
// The null backend: draws nothing and records what it was asked to do, so headless runs work
// and tests can inspect frames and executed command buffers. Read-back yields a transparent
// image of the target's size.

#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

struct RecordedCommandBuffer {
    std::string name;
    std::vector<RenderCommand> commands;
};

struct RecordedFrame {
    RenderCamera camera;
    ClearMode clear = ClearMode::Sky;
    const RenderTexture* target = nullptr;
    bool intermediate = false;
    int opaqueItems = 0;
    int transparentItems = 0;
    int shadows = 0;
    int billboards = 0;
    int texts = 0;
    Color overlay = Color::Clear();
};

class NullRenderer : public Renderer {
public:
    // Older records are dropped beyond this many command buffers.
    static constexpr size_t MaxRecordedBuffers = 512;

    [[nodiscard]] std::string_view BackendName() const override { return "null"; }
    [[nodiscard]] bool IsNull() const override { return true; }
    [[nodiscard]] bool CollectsFrames() const override { return recording; }
    // Off, cameras collect no frames and command buffers are not recorded: for runs that nobody
    // inspects. On by default, for tests.
    void SetRecording(bool on) { recording = on; }

    void DrawSprites(const SpriteBatch& batch, RenderTexture* target = nullptr) override;
    void Clear(Color color, RenderTexture* target = nullptr) override;
    bool ReadPixels(const RenderTexture* target, Image& out) override;
    void ExecuteCommandBuffer(const CommandBuffer& buffer) override;

    [[nodiscard]] const std::vector<RecordedCommandBuffer>& CommandBuffers() const { return buffers; }
    [[nodiscard]] const RecordedFrame& LastFrame() const { return lastFrame; }
    [[nodiscard]] int SpriteQuadsDrawn() const { return spriteQuads; }
    // Temporary targets taken and not yet released.
    [[nodiscard]] const std::vector<int>& ActiveTemporaries() const { return temporaries; }
    void ClearRecords();

protected:
    void BeginCamera(const FrameDescription& frame, RenderTexture* target, bool intermediate,
                     const RenderTextureDescriptor& descriptor) override;
    void DrawOpaques(const FrameDescription& frame) override;
    void DrawTransparents(const FrameDescription& frame) override;
    void EndCamera(const FrameDescription& frame) override;

private:
    void CheckTarget(const RenderTargetIdentifier& target, const std::string& bufferName);

    std::vector<RecordedCommandBuffer> buffers;
    std::vector<int> temporaries;
    RecordedFrame lastFrame;
    RecordedFrame current;
    int spriteQuads = 0;
    bool recording = true;
};

}  // namespace engine
