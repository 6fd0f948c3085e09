#pragma once
// The GLES 3.0 backend. Supports: meshes with vertex colours and one bone per vertex (24 bones),
// RGBA8 and R8 textures, render textures with depth textures and read-back, keyword variants
// compiled on first use, alpha-blended transparent queue, sky gradient, blob shadows, particles,
// world text, renderer features with command buffers and temporary targets, the sprite batch.
// Uses only GLES 3.0 entry points.

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gles/gl_objects.h"
#include "engine/render/gles/gl_program.h"
#include "engine/render/renderer.h"
#include "engine/render/sprites/sprite_batch.h"

namespace engine::gles {

class GlesRenderer : public Renderer {
public:
    GlesRenderer();
    ~GlesRenderer() override;

    bool Initialize(std::string& error);

    [[nodiscard]] std::string_view BackendName() const override { return "gles3"; }
    void DrawSprites(const SpriteBatch& batch, RenderTexture* target = nullptr) override;
    void Clear(Color color, RenderTexture* target = nullptr) override;
    bool ReadPixels(const RenderTexture* target, Image& out) override;
    void ExecuteCommandBuffer(const CommandBuffer& buffer) override;

protected:
    void BeginCamera(const FrameDescription& frame, RenderTexture* target, bool intermediate,
                     const RenderTextureDescriptor& descriptor) override;
    void DrawOpaques(const FrameDescription& frame) override;
    void DrawTransparents(const FrameDescription& frame) override;
    void EndCamera(const FrameDescription& frame) override;

private:
    // Vertex of every quad the renderer builds in world space (shadows, particles, text).
    struct QuadVertex {
        Vector3 position;
        Vector2 uv;
        uint8_t color[4];
        uint8_t outline[4];
        Vector4 params;
    };
    struct StreamBuffer {
        GLuint vao = 0;
        GLuint vbo = 0;
        size_t capacity = 0;
    };
    struct MaterialCache {
        uint64_t serial = 0;
        std::string shaderName;
        std::string variantKey;
        uint32_t shaderVersion = 0;
        std::vector<std::array<GlProgram*, 2>> passes;  // [pass][skinned]
    };
    struct SortEntry {
        const DrawItem* item = nullptr;
        const Material* material = nullptr;
        GlProgram* program = nullptr;
        float depth = 0.0f;
    };
    struct ActiveTemporary {
        int nameId;
        GlTarget* target;
    };
    struct TargetBinding {
        GLuint fbo = 0;
        int width = 1;
        int height = 1;
    };

    // Resources.
    GlMesh* Resolve(const Mesh& mesh);
    GLuint ResolveTexture(const TextureBase* texture, bool black = false);
    GlTarget* ResolveTarget(const RenderTexture& texture);
    GlProgram* ProgramFor(const ShaderSource& shader, int pass, const std::vector<std::string>& keywords,
                          const std::string& variantKey, bool skinned);
    GlProgram* MaterialProgram(const Material& material, int pass, bool skinned);
    GlProgram* BuiltinProgram(const char* name);
    GlTarget* AcquireTemporary(const RenderTextureDescriptor& descriptor);
    GlTarget* FindTemporary(int nameId);
    void ReleaseTemporary(int nameId);

    // State.
    void InvalidateStateCache();
    void InvalidateTextureCache();
    void BindVao(GLuint vao);
    void UseProgram(GlProgram& program);
    void ApplyState(const PassState& state);
    void BindTexture(int unit, GLuint texture);
    void BindTarget(const TargetBinding& target);
    void BindCameraTarget();
    void SetViewport(int x, int y, int width, int height);
    void SetScissor(const std::optional<Rect>& clip);
    void SetCameraUniforms(GlProgram& program);
    void ApplyProperties(GlProgram& program, const Material* material);
    void UploadStream(StreamBuffer& stream, const void* data, size_t bytes);
    void EnsureQuadIndices(size_t quads);

    // Drawing.
    bool Visible(const DrawItem& item) const;
    void DrawItems(std::vector<SortEntry>& entries, bool transparent);
    void DrawSky(const FrameDescription& frame);
    void DrawShadows(const FrameDescription& frame);
    void DrawBillboards(const FrameDescription& frame);
    void DrawWorldTexts(const FrameDescription& frame);
    void DrawOverlay(Color color);
    void DrawQuadStream(StreamBuffer& stream, GlProgram& program, size_t firstQuad, size_t quadCount);
    bool ResolveIdentifier(const RenderTargetIdentifier& id, TargetBinding& binding, GLuint& texture,
                           const std::string& bufferName);
    void Blit(const RenderCommand& command, const std::string& bufferName);
    void CopyTarget(const TargetBinding& source, const TargetBinding& destination);
    void DrawFullScreen(GlProgram& program, const Material* material, GLuint source, int sourceWidth,
                        int sourceHeight, const TargetBinding& destination);
    // A plain copy of the camera image into a temporary of its size is deferred: the temporary
    // reads the camera's texture until either is drawn into. A material blit from that copy back
    // onto the camera draws straight into the final target ("presents"), which saves the copy, the
    // final blit and, on a tiled software rasteriser, two waits for the whole frame.
    bool TryAliasCameraCopy(const RenderCommand& command);
    bool TryPresentFromAlias(const RenderCommand& command);
    void MaterializeCameraAlias();
    void UnpresentCamera();
    // Before the camera target is drawn into or read as it stands.
    void SettleCameraImage();
    void PrepareAccess(const RenderTargetIdentifier& id, bool write);

    ContextFlag alive = std::make_shared<bool>(true);
    struct BuiltinEntry {
        const char* name;
        const ShaderSource* shader;
        uint32_t version;
        GlProgram* program;
    };
    std::unordered_map<std::string, std::unique_ptr<GlProgram>> programs;
    std::vector<BuiltinEntry> builtinPrograms;
    std::vector<std::unique_ptr<GlTarget>> temporaryPool;
    std::vector<ActiveTemporary> activeTemporaries;
    std::vector<std::pair<int, GLuint>> commandGlobals;  // textures published by command buffers
    uint32_t commandGlobalsVersion = 0;
    std::unique_ptr<GlTarget> cameraColor;  // the intermediate target
    std::unique_ptr<GlTexture> whiteTexture;
    std::unique_ptr<GlTexture> blackTexture;
    std::shared_ptr<Texture> puffTexture;
    GLuint emptyVao = 0;
    GLuint quadIndexBuffer = 0;
    size_t quadIndexCapacity = 0;
    StreamBuffer quadStream;
    StreamBuffer spriteStream;

    // GL state cache.
    GLuint currentProgram = 0;
    PassState currentState;
    bool stateKnown = false;
    std::array<GLuint, 16> boundTextures{};
    GLuint currentVao = 0;
    TargetBinding currentTarget{~0u, 0, 0};
    std::array<int, 4> currentViewport{-1, -1, -1, -1};
    bool scissorOn = false;

    // The camera frame in progress.
    const FrameDescription* frame = nullptr;
    uint64_t cameraStamp = 0;
    Matrix4 viewProjection{1.0f};
    Vector3 cameraPosition{0.0f};
    std::array<Vector4, 6> frustum{};
    Rect viewportPixels;
    TargetBinding cameraTarget;  // where the camera draws (the intermediate target when passes run)
    TargetBinding finalTarget;   // where the frame ends up
    bool usingIntermediate = false;
    // The camera image and its two shortcuts (gles_renderer_commands.cpp). They hold:
    // - cameraAlias >= 0 names the one temporary standing for a copy of the camera image that is
    //   not made yet: reading it reads the camera's colour texture. The copy is made before either
    //   is drawn into, before the temporary is published as a global texture and when another
    //   temporary becomes the alias; getting or releasing that temporary drops the alias.
    // - cameraPresented: the final target holds the camera image, drawn through a non-blending
    //   material from the alias, and the camera's own image is stale inside the viewport. Drawing
    //   into the camera target, or reading it or the final target, first makes the pending copy
    //   and then blits the final image back (SettleCameraImage).
    // - EndCamera copies the camera image to the final target only when it was not presented;
    //   both end with the camera.
    int cameraAlias = -1;          // temporary whose copy of the camera image is not yet made
    bool cameraPresented = false;  // the final target holds the camera image
    std::vector<GlProgram*> presentScratch;

    std::vector<SortEntry> sortScratch;
    std::vector<QuadVertex> quadScratch;
    std::vector<uint32_t> orderScratch;
    TextLayout textScratch;
};

}  // namespace engine::gles
