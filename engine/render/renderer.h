#pragma once
// The renderer interface. Backends: GLES 3.0 (draws) and null (records and draws nothing, for
// headless runs and tests). Both run the same frame structure: renderer features add passes,
// then opaque items (sorted by material), the sky, blob shadows, transparent items (back to
// front), particles and world text, with the queued passes at their events; UI sprites are
// drawn afterwards with DrawSprites.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/frame.h"
#include "engine/render/image.h"
#include "engine/render/render_pipeline.h"

namespace engine {

class SpriteBatch;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int frames = 0;
    int passes = 0;  // render passes executed
    void Reset() { *this = RenderStats{}; }
};

class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    [[nodiscard]] virtual std::string_view BackendName() const = 0;
    [[nodiscard]] virtual bool IsNull() const { return false; }
    // False where nothing is drawn and nobody reads the frames (a headless run): cameras then skip
    // collecting what they see, and command buffers are not kept.
    [[nodiscard]] virtual bool CollectsFrames() const { return true; }
    // True on a CPU rasteriser (Mesa's llvmpipe or softpipe, SwiftShader), where every full-screen
    // draw and every wait for a finished target costs the frame; effects may pick cheaper paths.
    [[nodiscard]] bool IsSoftwareRasteriser() const { return softwareRasteriser; }
    void SetSoftwareRasteriser(bool value) { softwareRasteriser = value; }

    // Pixel size of the window's drawable, the target when none is given.
    void SetScreenSize(int width, int height);
    [[nodiscard]] int ScreenWidth() const { return screenWidth; }
    [[nodiscard]] int ScreenHeight() const { return screenHeight; }

    // Renders one camera frame into target (null: the screen).
    void Render(const FrameDescription& frame, RenderTexture* target = nullptr);
    // Draws the batch over whatever target holds (null: the screen).
    virtual void DrawSprites(const SpriteBatch& batch, RenderTexture* target = nullptr) = 0;
    // Clears a target (null: the screen) to a colour, depth included.
    virtual void Clear(Color color, RenderTexture* target = nullptr) = 0;
    // Reads the whole target (null: the screen) into out; false when it cannot.
    virtual bool ReadPixels(const RenderTexture* target, Image& out) = 0;

    // Renderer features, run for every camera frame in the order added.
    void AddFeature(std::shared_ptr<RendererFeature> feature);
    void RemoveFeature(const RendererFeature* feature);
    void ClearFeatures();
    [[nodiscard]] const std::vector<std::shared_ptr<RendererFeature>>& Features() const { return features; }

    // For features, during AddRenderPasses.
    void EnqueuePass(RenderPass* pass);
    [[nodiscard]] RenderTargetIdentifier CameraColorTarget() const {
        return RenderTargetIdentifier::CameraTarget();
    }
    // The render context: passes execute their command buffers here.
    virtual void ExecuteCommandBuffer(const CommandBuffer& buffer) = 0;

    [[nodiscard]] const RenderStats& Stats() const { return stats; }
    void ResetStats() { stats.Reset(); }
    [[nodiscard]] uint64_t Serial() const { return serial; }

    // The renderer components use; a null renderer until a backend is made active.
    static Renderer& Active();
    static void SetActive(Renderer* renderer);

protected:
    // Frame phases implemented by the backends.
    virtual void BeginCamera(const FrameDescription& frame, RenderTexture* target, bool intermediate,
                             const RenderTextureDescriptor& descriptor) = 0;
    virtual void DrawOpaques(const FrameDescription& frame) = 0;  // opaque items and the sky
    virtual void DrawTransparents(const FrameDescription& frame) = 0;
    virtual void EndCamera(const FrameDescription& frame) = 0;

    RenderStats stats;

private:
    void RunPasses(RenderPassEvent upTo, RenderingData& data);

    uint64_t serial;
    bool softwareRasteriser = false;
    int screenWidth = 1;
    int screenHeight = 1;
    std::vector<std::shared_ptr<RendererFeature>> features;
    std::vector<RenderPass*> queuedPasses;
    size_t nextPass = 0;
    bool collectingPasses = false;
};

std::unique_ptr<Renderer> CreateNullRenderer();
// Needs a current GLES 3.0 context; null with a reason when the context cannot serve.
std::unique_ptr<Renderer> CreateGlesRenderer(std::string& error);

}  // namespace engine
