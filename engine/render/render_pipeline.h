#pragma once
// Renderer features and render passes: a feature adds passes to each camera frame; a pass records
// commands into a command buffer (temporary targets by name, blits with a material pass, global
// shader values) and executes it in the render context. When any pass is queued the camera
// renders into an intermediate colour target that the passes read and write; it is presented
// after the last pass.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/render_camera.h"
#include "engine/render/texture.h"

namespace engine {

class Material;
class Renderer;

// When in a camera frame a pass runs; passes run in this order, ties in queue order.
enum class RenderPassEvent {
    BeforeRendering = 0,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingSkybox = 350,
    AfterRenderingSkybox = 400,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

// Names of temporary targets and shader globals map to stable ids.
int PropertyToId(std::string_view name);
const std::string& PropertyName(int id);

// A render target: the camera's colour target, a temporary target by name, or a render texture.
class RenderTargetIdentifier {
public:
    enum class Kind { None, CameraTarget, Temporary, Texture };

    RenderTargetIdentifier() = default;
    RenderTargetIdentifier(std::string_view temporaryName);
    RenderTargetIdentifier(const char* temporaryName)
        : RenderTargetIdentifier(std::string_view(temporaryName)) {}
    RenderTargetIdentifier(const RenderTexture* texture);
    static RenderTargetIdentifier CameraTarget();
    static RenderTargetIdentifier FromId(int nameId);

    [[nodiscard]] Kind GetKind() const { return kind; }
    [[nodiscard]] int NameId() const { return nameId; }
    [[nodiscard]] const RenderTexture* Texture() const { return texture; }
    // For messages and tests: "camera", the temporary's name, or "texture".
    [[nodiscard]] std::string Describe() const;
    bool operator==(const RenderTargetIdentifier&) const = default;

private:
    Kind kind = Kind::None;
    int nameId = -1;
    const RenderTexture* texture = nullptr;
};

// A named handle for a temporary target, as passes keep them.
struct RenderTargetHandle {
    int id = -1;
    void Init(std::string_view name) { id = PropertyToId(name); }
    [[nodiscard]] RenderTargetIdentifier Identifier() const {
        return id < 0 ? RenderTargetIdentifier::CameraTarget() : RenderTargetIdentifier::FromId(id);
    }
    static RenderTargetHandle CameraTarget() { return {}; }
};

enum class RenderCommandType {
    GetTemporaryRT,
    ReleaseTemporaryRT,
    Blit,
    SetGlobalTexture,
    SetGlobalFloat,
    SetGlobalVector,
    ClearRenderTarget,
};

struct RenderCommand {
    RenderCommandType type = RenderCommandType::Blit;
    int nameId = -1;  // temporary or global name
    RenderTextureDescriptor descriptor;
    RenderTargetIdentifier source;
    RenderTargetIdentifier destination;
    const Material* material = nullptr;
    int pass = -1;
    Vector4 value{0.0f};
};

class CommandBuffer {
public:
    explicit CommandBuffer(std::string name = {}) : name(std::move(name)) {}

    [[nodiscard]] const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    void GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor);
    void GetTemporaryRT(int nameId, int width, int height, int depthBits = 0,
                        FilterMode filter = FilterMode::Bilinear);
    void ReleaseTemporaryRT(int nameId);
    // Draws source into destination: a copy without a material, else the material's pass with
    // the source bound as "_MainTex" (pass -1 runs every pass in order).
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
              const Material* material = nullptr, int pass = -1);
    void SetGlobalTexture(std::string_view name, const RenderTargetIdentifier& target);
    void SetGlobalFloat(std::string_view name, float value);
    void SetGlobalVector(std::string_view name, const Vector4& value);
    void ClearRenderTarget(const RenderTargetIdentifier& target, Color color);
    void Clear() { commands.clear(); }

    [[nodiscard]] const std::vector<RenderCommand>& Commands() const { return commands; }

private:
    std::string name;
    std::vector<RenderCommand> commands;
};

// Reuses command buffers between frames.
class CommandBufferPool {
public:
    static CommandBuffer& Get(std::string_view name);
    static void Release(CommandBuffer& buffer);
};

struct CameraData {
    const RenderCamera* camera = nullptr;
    std::string_view tag;
};

struct RenderingData {
    CameraData cameraData;
    RenderTextureDescriptor cameraTargetDescriptor;  // size of the camera target, with depth
    bool isPlaying = true;                           // false only in tool previews
};

class RenderPass {
public:
    virtual ~RenderPass() = default;
    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;

    virtual void Configure(CommandBuffer& commandBuffer,
                           const RenderTextureDescriptor& cameraTextureDescriptor) {
        (void)commandBuffer;
        (void)cameraTextureDescriptor;
    }
    // The renderer is the render context: the pass executes its command buffers on it.
    virtual void Execute(Renderer& context, RenderingData& renderingData) = 0;
    virtual void FrameCleanup(CommandBuffer& commandBuffer) { (void)commandBuffer; }
};

class RendererFeature {
public:
    virtual ~RendererFeature() = default;
    bool isActive = true;

    virtual void Create() = 0;
    // Called for every camera frame: queue passes with renderer.EnqueuePass.
    virtual void AddRenderPasses(Renderer& renderer, RenderingData& renderingData) = 0;
};

}  // namespace engine
