#include "engine/render/gles/gles_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/library_pin.h"
#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader_globals.h"
#include "engine/render/text/font.h"

namespace engine {

std::unique_ptr<Renderer> CreateGlesRenderer(std::string& error) {
    KeepGlDriverMapped();
    auto renderer = std::make_unique<gles::GlesRenderer>();
    if (!renderer->Initialize(error)) {
        return nullptr;
    }
    return renderer;
}

namespace gles {
namespace {

constexpr int UploadUnit = 15;
constexpr size_t QuadVertexStride = 44;

void PackColor(uint8_t out[4], Color c) {
    out[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
    out[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
    out[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
    out[3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Uniform(GLint location, const Vector3& v) {
    if (location >= 0) {
        glUniform3f(location, v.x, v.y, v.z);
    }
}

void Uniform(GLint location, const Vector4& v) {
    if (location >= 0) {
        glUniform4f(location, v.x, v.y, v.z, v.w);
    }
}

Vector3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

std::unique_ptr<GlTexture> SolidTexture(const ContextFlag& alive, const uint8_t rgba[4]) {
    auto texture = std::make_unique<GlTexture>();
    texture->alive = alive;
    glGenTextures(1, &texture->id);
    glBindTexture(GL_TEXTURE_2D, texture->id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    SetSampling(GL_TEXTURE_2D, FilterMode::Point, WrapMode::Clamp);
    return texture;
}

// A soft white disc: the particle puff drawn for billboards without a texture.
std::shared_ptr<Texture> MakePuff() {
    constexpr int size = 64;
    Image image(size, size, Color::Clear());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            image.SetPixel(x, y, Color(1, 1, 1, std::pow(a, 0.7f)));
        }
    }
    return Texture::FromImage(image);
}

void SetupQuadLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, QuadVertexStride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, QuadVertexStride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, QuadVertexStride, reinterpret_cast<void*>(20));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, QuadVertexStride, reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, QuadVertexStride, reinterpret_cast<void*>(28));
}

void SetupSpriteLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    const auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(SpriteVertex, color)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(SpriteVertex, outlineColor)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, params)));
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, radius)));
}

// Planes (normal, distance) of the view frustum, pointing inwards.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
    const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<Vector4, 6> planes = {row3 + row0, row3 - row0, row3 + row1,
                                     row3 - row1, row3 + row2, row3 - row2};
    for (Vector4& plane : planes) {
        const float length = glm::length(Vector3(plane));
        if (length > 0.0f) {
            plane /= length;
        }
    }
    return planes;
}

}  // namespace

GlesRenderer::GlesRenderer() = default;

GlesRenderer::~GlesRenderer() {
    programs.clear();
    temporaryPool.clear();
    cameraColor.reset();
    whiteTexture.reset();
    blackTexture.reset();
    if (*alive) {
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &quadStream.vao);
        glDeleteVertexArrays(1, &spriteStream.vao);
        glDeleteBuffers(1, &quadStream.vbo);
        glDeleteBuffers(1, &spriteStream.vbo);
        glDeleteBuffers(1, &quadIndexBuffer);
    }
    *alive = false;
}

bool GlesRenderer::Initialize(std::string& error) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) {
        error = "no current GL context";
        return false;
    }
    if (std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        error = std::string("the context is not OpenGL ES 3 (") + version + ")";
        return false;
    }
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER)); name != nullptr) {
        const std::string_view renderer(name);
        SetSoftwareRasteriser(renderer.find("llvmpipe") != std::string_view::npos ||
                              renderer.find("softpipe") != std::string_view::npos ||
                              renderer.find("SwiftShader") != std::string_view::npos);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    const uint8_t white[4] = {255, 255, 255, 255};
    const uint8_t black[4] = {0, 0, 0, 255};
    whiteTexture = SolidTexture(alive, white);
    blackTexture = SolidTexture(alive, black);
    puffTexture = MakePuff();

    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &quadIndexBuffer);
    EnsureQuadIndices(1024);
    for (StreamBuffer* stream : {&quadStream, &spriteStream}) {
        glGenVertexArrays(1, &stream->vao);
        glGenBuffers(1, &stream->vbo);
        glBindVertexArray(stream->vao);
        glBindBuffer(GL_ARRAY_BUFFER, stream->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer);
        if (stream == &quadStream) {
            SetupQuadLayout();
        } else {
            SetupSpriteLayout();
        }
    }
    glBindVertexArray(0);
    currentVao = 0;
    const GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
        error = "GL error " + std::to_string(status) + " while setting up the renderer";
        return false;
    }
    return true;
}

// ---- Resources --------------------------------------------------------------------------------

GlMesh* GlesRenderer::Resolve(const Mesh& mesh) {
    GpuSlot& slot = mesh.Gpu();
    if (slot.rendererSerial != Serial() || slot.object == nullptr) {
        auto created = std::make_shared<GlMesh>();
        created->alive = alive;
        glGenVertexArrays(1, &created->vao);
        glGenBuffers(1, &created->vbo);
        glGenBuffers(1, &created->ibo);
        BindVao(created->vao);
        glBindBuffer(GL_ARRAY_BUFFER, created->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, created->ibo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        const auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, bone)));
        slot.object = created;
        slot.rendererSerial = Serial();
        slot.version = 0;
    }
    auto* gl = static_cast<GlMesh*>(slot.object.get());
    if (slot.version != mesh.Version()) {
        const MeshData& data = mesh.Data();
        BindVao(gl->vao);
        glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        gl->indexCount = static_cast<GLsizei>(data.indices.size());
        slot.version = mesh.Version();
    }
    return gl;
}

GLuint GlesRenderer::ResolveTexture(const TextureBase* texture, bool black) {
    if (texture == nullptr) {
        return black ? blackTexture->id : whiteTexture->id;
    }
    if (texture->IsRenderTexture()) {
        GlTarget* target = ResolveTarget(static_cast<const RenderTexture&>(*texture));
        return target != nullptr ? target->color : whiteTexture->id;
    }
    const auto& image = static_cast<const Texture&>(*texture);
    GpuSlot& slot = image.Gpu();
    if (slot.rendererSerial != Serial() || slot.object == nullptr) {
        auto created = std::make_shared<GlTexture>();
        created->alive = alive;
        glGenTextures(1, &created->id);
        slot.object = created;
        slot.rendererSerial = Serial();
        slot.version = 0;
    }
    auto* gl = static_cast<GlTexture*>(slot.object.get());
    if (slot.version != image.Version()) {
        glActiveTexture(GL_TEXTURE0 + UploadUnit);
        glBindTexture(GL_TEXTURE_2D, gl->id);
        boundTextures[UploadUnit] = gl->id;
        const bool r8 = image.Format() == TextureFormat::R8;
        glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, image.Width(), image.Height(), 0,
                     r8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
        SetSampling(GL_TEXTURE_2D, image.Filter(), image.Wrap());
        slot.version = image.Version();
    }
    return gl->id;
}

GlTarget* GlesRenderer::ResolveTarget(const RenderTexture& texture) {
    GpuSlot& slot = texture.Gpu();
    if (slot.rendererSerial != Serial() || slot.object == nullptr || slot.version != texture.Version()) {
        auto created = std::make_shared<GlTarget>();
        created->alive = alive;
        std::string error;
        if (!created->Create(texture.Descriptor(), error)) {
            Log::Error("Render texture: " + error);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, currentTarget.fbo == ~0u ? 0 : currentTarget.fbo);
        boundTextures[0] = 0;  // Create bound its textures on the active unit
        InvalidateTextureCache();
        slot.object = created;
        slot.rendererSerial = Serial();
        slot.version = texture.Version();
    }
    return static_cast<GlTarget*>(slot.object.get());
}

GlProgram* GlesRenderer::ProgramFor(const ShaderSource& shader, int pass,
                                    const std::vector<std::string>& keywords, const std::string& variantKey,
                                    bool skinned) {
    std::string key = shader.name;
    key += '#';
    key += std::to_string(pass);
    key += '#';
    key += std::to_string(shader.version);
    key += '|';
    key += variantKey;
    if (skinned) {
        key += "|SKINNED";
    }
    auto found = programs.find(key);
    if (found != programs.end()) {
        return found->second.get();
    }
    std::vector<std::string> defines = keywords;
    if (skinned) {
        defines.emplace_back("SKINNED");
    }
    std::string error;
    std::unique_ptr<GlProgram> program = BuildProgram(shader, pass, defines, error);
    InvalidateStateCache();
    if (program == nullptr) {
        Log::Error("Shader '" + shader.name + "' pass " + std::to_string(pass) +
                   (variantKey.empty() ? std::string() : " with keywords '" + variantKey + "'") +
                   " does not compile; drawing it as an error. " + error);
        if (shader.name == shader_names::Error) {
            programs.emplace(key, nullptr);
            return nullptr;
        }
        // The error shader stands in, stored under this key so the failure is reported once.
        const ShaderSource* fallback = ShaderLibrary::Find(shader_names::Error);
        if (fallback != nullptr) {
            std::string ignored;
            program = BuildProgram(*fallback, 0,
                                   skinned ? std::vector<std::string>{"SKINNED"} : std::vector<std::string>{},
                                   ignored);
            InvalidateStateCache();
        }
        if (program == nullptr) {
            programs.emplace(std::move(key), nullptr);
            return nullptr;
        }
    }
    GlProgram* raw = program.get();
    programs.emplace(std::move(key), std::move(program));
    return raw;
}

GlProgram* GlesRenderer::BuiltinProgram(const char* name) {
    // Looked up by the name's address: the names are the constants of shader_names.
    for (BuiltinEntry& entry : builtinPrograms) {
        if (entry.name == name) {
            if (entry.shader->version == entry.version) {
                return entry.program;
            }
            entry.program = nullptr;
        }
    }
    const ShaderSource* shader = ShaderLibrary::Find(name);
    if (shader == nullptr) {
        return nullptr;
    }
    static const std::vector<std::string> none;
    static const std::string noKey;
    GlProgram* program = ProgramFor(*shader, 0, none, noKey, false);
    std::erase_if(builtinPrograms, [name](const BuiltinEntry& entry) { return entry.name == name; });
    builtinPrograms.push_back(BuiltinEntry{name, shader, shader->version, program});
    return program;
}

GlProgram* GlesRenderer::MaterialProgram(const Material& material, int pass, bool skinned) {
    GpuSlot& slot = material.Gpu();
    if (slot.rendererSerial != Serial() || slot.object == nullptr) {
        slot.object = std::make_shared<MaterialCache>();
        slot.rendererSerial = Serial();
    }
    auto* cache = static_cast<MaterialCache*>(slot.object.get());
    const ShaderSource* shader = material.Shader();
    if (shader == nullptr) {
        if (cache->shaderName != material.ShaderName()) {
            Log::Error("Material '" + material.Name() + "' uses the unknown shader '" +
                       material.ShaderName() + "'; drawing it as an error");
            cache->shaderName = material.ShaderName();
            cache->passes.clear();
        }
        const ShaderSource* fallback = ShaderLibrary::Find(shader_names::Error);
        static const std::vector<std::string> none;
        static const std::string noKey;
        return fallback != nullptr ? ProgramFor(*fallback, 0, none, noKey, skinned) : nullptr;
    }
    if (cache->shaderName != material.ShaderName() || cache->variantKey != material.VariantKey() ||
        cache->shaderVersion != shader->version || cache->passes.size() != shader->passes.size()) {
        cache->shaderName = material.ShaderName();
        cache->variantKey = material.VariantKey();
        cache->shaderVersion = shader->version;
        cache->passes.assign(shader->passes.size(), {nullptr, nullptr});
    }
    if (pass < 0 || pass >= static_cast<int>(cache->passes.size())) {
        return nullptr;
    }
    GlProgram*& program = cache->passes[static_cast<size_t>(pass)][skinned ? 1 : 0];
    if (program == nullptr) {
        program = ProgramFor(*shader, pass, material.Keywords(), material.VariantKey(), skinned);
    }
    return program;
}

GlTarget* GlesRenderer::AcquireTemporary(const RenderTextureDescriptor& descriptor) {
    for (auto& target : temporaryPool) {
        if (!target->inUse && target->descriptor == descriptor) {
            target->inUse = true;
            return target.get();
        }
    }
    auto created = std::make_unique<GlTarget>();
    created->alive = alive;
    std::string error;
    if (!created->Create(descriptor, error)) {
        Log::Error("Temporary target: " + error);
    }
    InvalidateTextureCache();
    currentTarget.fbo = ~0u;
    created->inUse = true;
    temporaryPool.push_back(std::move(created));
    return temporaryPool.back().get();
}

GlTarget* GlesRenderer::FindTemporary(int nameId) {
    for (const ActiveTemporary& active : activeTemporaries) {
        if (active.nameId == nameId) {
            return active.target;
        }
    }
    return nullptr;
}

void GlesRenderer::ReleaseTemporary(int nameId) {
    for (size_t i = 0; i < activeTemporaries.size(); ++i) {
        if (activeTemporaries[i].nameId == nameId) {
            activeTemporaries[i].target->inUse = false;
            activeTemporaries.erase(activeTemporaries.begin() + static_cast<ptrdiff_t>(i));
            return;
        }
    }
}

// ---- State ------------------------------------------------------------------------------------

void GlesRenderer::InvalidateStateCache() {
    currentProgram = 0;
    glUseProgram(0);
}

void GlesRenderer::InvalidateTextureCache() {
    boundTextures.fill(~0u);
}

void GlesRenderer::BindVao(GLuint vao) {
    if (currentVao != vao) {
        glBindVertexArray(vao);
        currentVao = vao;
    }
}

void GlesRenderer::UseProgram(GlProgram& program) {
    if (currentProgram != program.id) {
        glUseProgram(program.id);
        currentProgram = program.id;
    }
}

void GlesRenderer::ApplyState(const PassState& state) {
    if (stateKnown && state == currentState) {
        return;
    }
    if (!stateKnown || state.blend != currentState.blend) {
        switch (state.blend) {
            case BlendMode::Off:
                glDisable(GL_BLEND);
                break;
            case BlendMode::Alpha:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Premultiplied:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
        }
    }
    if (!stateKnown || state.cull != currentState.cull) {
        if (state.cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(state.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
    if (!stateKnown || state.depthTest != currentState.depthTest) {
        (state.depthTest ? glEnable : glDisable)(GL_DEPTH_TEST);
    }
    if (!stateKnown || state.depthWrite != currentState.depthWrite) {
        glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
    }
    currentState = state;
    stateKnown = true;
}

void GlesRenderer::BindTexture(int unit, GLuint texture) {
    if (unit < 0 || unit >= static_cast<int>(boundTextures.size())) {
        return;
    }
    if (boundTextures[static_cast<size_t>(unit)] != texture) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTextures[static_cast<size_t>(unit)] = texture;
    }
}

void GlesRenderer::BindTarget(const TargetBinding& target) {
    if (currentTarget.fbo != target.fbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    }
    currentTarget = target;
    SetViewport(0, 0, target.width, target.height);
}

void GlesRenderer::BindCameraTarget() {
    BindTarget(cameraTarget);
    SetViewport(static_cast<int>(viewportPixels.x), static_cast<int>(viewportPixels.y),
                static_cast<int>(viewportPixels.width), static_cast<int>(viewportPixels.height));
}

void GlesRenderer::SetViewport(int x, int y, int width, int height) {
    const std::array<int, 4> value = {x, y, width, height};
    if (value != currentViewport) {
        glViewport(x, y, width, height);
        currentViewport = value;
    }
}

void GlesRenderer::SetScissor(const std::optional<Rect>& clip) {
    if (!clip) {
        if (scissorOn) {
            glDisable(GL_SCISSOR_TEST);
            scissorOn = false;
        }
        return;
    }
    if (!scissorOn) {
        glEnable(GL_SCISSOR_TEST);
        scissorOn = true;
    }
    const int x = static_cast<int>(std::floor(clip->x));
    const int y = static_cast<int>(std::floor(clip->y));
    const int w = std::max(static_cast<int>(std::ceil(clip->XMax())) - x, 0);
    const int h = std::max(static_cast<int>(std::ceil(clip->YMax())) - y, 0);
    glScissor(x, y, w, h);
}

void GlesRenderer::SetCameraUniforms(GlProgram& program) {
    if (frame == nullptr || program.frameStamp == cameraStamp) {
        return;
    }
    program.frameStamp = cameraStamp;
    if (program.viewProj >= 0) {
        glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, glm::value_ptr(viewProjection));
    }
    Uniform(program.cameraPos, cameraPosition);
    const DirectionalLight& light = frame->light;
    const float length = glm::length(light.direction);
    Uniform(program.lightDir, length > 0.0f ? light.direction / length : Vector3(0, -1, 0));
    Uniform(program.lightColor, Rgb(light.color) * light.intensity);
    Uniform(program.ambientSky, Rgb(frame->ambient.sky));
    Uniform(program.ambientGround, Rgb(frame->ambient.ground));
    Uniform(program.fogColor, frame->fog.color.ToVec4());
    const float range = std::max(frame->fog.end - frame->fog.start, 1e-3f);
    Uniform(program.fogParams,
            Vector4(frame->fog.start, 1.0f / range, frame->fog.enabled ? 1.0f : 0.0f, 0.0f));
    Uniform(program.skyTop, Rgb(frame->sky.top));
    Uniform(program.skyHorizon, Rgb(frame->sky.horizon));
    Uniform(program.skyBottom, Rgb(frame->sky.bottom));
    if (program.time >= 0) {
        glUniform4f(program.time, frame->time / 20.0f, frame->time, frame->time * 2.0f, frame->time * 3.0f);
    }
}

void GlesRenderer::ApplyProperties(GlProgram& program, const Material* material) {
    const uint32_t materialVersion = material != nullptr ? material->Version() : 0;
    const bool valuesCurrent =
        program.boundMaterial == material && program.boundMaterialVersion == materialVersion &&
        program.boundGlobalsVersion == ShaderGlobals::Version() + commandGlobalsVersion;
    for (const UniformSlot& slot : program.properties) {
        const bool sampler = slot.unit >= 0;
        if (valuesCurrent && !sampler) {
            continue;
        }
        const MaterialProperty* value = material != nullptr ? material->FindProperty(slot.name) : nullptr;
        if (sampler) {
            GLuint texture = 0;
            if (value != nullptr && value->texture != nullptr) {
                texture = ResolveTexture(value->texture.get());
            } else {
                for (const auto& [id, published] : commandGlobals) {
                    if (id == slot.propertyId) {
                        texture = published;
                    }
                }
                if (texture == 0) {
                    const MaterialProperty* global = ShaderGlobals::Find(slot.name);
                    texture = ResolveTexture(global != nullptr ? global->texture.get() : nullptr,
                                             slot.blackTexture);
                }
            }
            BindTexture(slot.unit, texture);
            continue;
        }
        if (value == nullptr) {
            value = ShaderGlobals::Find(slot.name);
        }
        const Vector4 v = value != nullptr ? value->value : slot.fallback;
        switch (slot.type) {
            case GL_FLOAT:
                glUniform1f(slot.location, v.x);
                break;
            case GL_FLOAT_VEC2:
                glUniform2f(slot.location, v.x, v.y);
                break;
            case GL_FLOAT_VEC3:
                glUniform3f(slot.location, v.x, v.y, v.z);
                break;
            case GL_FLOAT_VEC4:
                glUniform4f(slot.location, v.x, v.y, v.z, v.w);
                break;
            case GL_INT:
            case GL_BOOL:
                glUniform1i(slot.location, static_cast<GLint>(v.x));
                break;
            default:
                break;
        }
    }
    program.boundMaterial = material;
    program.boundMaterialVersion = materialVersion;
    program.boundGlobalsVersion = ShaderGlobals::Version() + commandGlobalsVersion;
}

void GlesRenderer::UploadStream(StreamBuffer& stream, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, stream.vbo);
    if (bytes > stream.capacity) {
        stream.capacity = std::max(bytes + bytes / 2, size_t{16384});
    }
    // Orphan the old storage so the driver need not wait for draws still reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GlesRenderer::EnsureQuadIndices(size_t quads) {
    if (quads <= quadIndexCapacity) {
        return;
    }
    size_t capacity = std::max<size_t>(quadIndexCapacity, 1024);
    while (capacity < quads) {
        capacity *= 2;
    }
    std::vector<uint32_t> indices(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
        const auto base = static_cast<uint32_t>(q * 4);
        const uint32_t pattern[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::memcpy(&indices[q * 6], pattern, sizeof(pattern));
    }
    BindVao(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    quadIndexCapacity = capacity;
}

// ---- Camera frame -----------------------------------------------------------------------------

void GlesRenderer::BeginCamera(const FrameDescription& description, RenderTexture* target, bool intermediate,
                               const RenderTextureDescriptor& descriptor) {
    frame = &description;
    ++cameraStamp;
    if (target != nullptr) {
        GlTarget* gl = ResolveTarget(*target);
        finalTarget = {gl->fbo, target->Width(), target->Height()};
    } else {
        finalTarget = {0, ScreenWidth(), ScreenHeight()};
    }
    usingIntermediate = intermediate;
    cameraAlias = -1;
    cameraPresented = false;
    commandGlobals.clear();
    ++commandGlobalsVersion;
    if (intermediate) {
        const RenderTextureDescriptor wanted{descriptor.width, descriptor.height, 24, FilterMode::Bilinear};
        if (cameraColor == nullptr || !(cameraColor->descriptor == wanted)) {
            cameraColor = std::make_unique<GlTarget>();
            cameraColor->alive = alive;
            std::string error;
            if (!cameraColor->Create(wanted, error)) {
                Log::Error("Camera target: " + error);
            }
            InvalidateTextureCache();
            currentTarget.fbo = ~0u;
        }
        cameraTarget = {cameraColor->fbo, wanted.width, wanted.height};
        commandGlobals.emplace_back(PropertyToId("_CameraDepthTexture"), cameraColor->depth);
    } else {
        cameraTarget = finalTarget;
    }

    const Vector2 size(static_cast<float>(finalTarget.width), static_cast<float>(finalTarget.height));
    const Rect pixels = description.camera.PixelRect(size);
    viewportPixels =
        Rect{std::round(pixels.x), std::round(pixels.y), std::round(pixels.width), std::round(pixels.height)};
    viewProjection = description.camera.ViewProjection(size);
    cameraPosition = description.camera.Position();
    frustum = FrustumPlanes(viewProjection);

    if (intermediate &&
        (description.clear == ClearMode::DepthOnly || description.clear == ClearMode::Nothing)) {
        // Passes read the intermediate target: start it from what the final target holds.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, finalTarget.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, cameraTarget.fbo);
        glBlitFramebuffer(0, 0, finalTarget.width, finalTarget.height, 0, 0, cameraTarget.width,
                          cameraTarget.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        currentTarget.fbo = ~0u;
    }
    BindCameraTarget();
    const bool fullViewport = viewportPixels.x <= 0.0f && viewportPixels.y <= 0.0f &&
                              viewportPixels.width >= static_cast<float>(cameraTarget.width) &&
                              viewportPixels.height >= static_cast<float>(cameraTarget.height);
    SetScissor(fullViewport ? std::nullopt : std::optional<Rect>(viewportPixels));
    GLbitfield mask = 0;
    if (description.clear == ClearMode::Sky || description.clear == ClearMode::SolidColor) {
        const Color c =
            description.clear == ClearMode::Sky ? description.sky.horizon : description.clearColor;
        glClearColor(c.r, c.g, c.b, c.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (description.clear != ClearMode::Nothing) {
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask != 0) {
        PassState writable = stateKnown ? currentState : PassState{};
        writable.depthWrite = true;
        ApplyState(writable);
        glClear(mask);
    }
    SetScissor(std::nullopt);
}

bool GlesRenderer::Visible(const DrawItem& item) const {
    const Bounds& bounds = item.mesh->GetBounds();
    const Vector3 centre = Vector3(item.model * Vector4(bounds.Center(), 1.0f));
    const float scale = std::max({glm::length(Vector3(item.model[0])), glm::length(Vector3(item.model[1])),
                                  glm::length(Vector3(item.model[2]))});
    float radius = glm::length(bounds.Size()) * 0.5f * scale;
    if (item.bones != nullptr) {
        radius *= 2.0f;  // posed limbs may leave the rest-pose bounds
    }
    for (const Vector4& plane : frustum) {
        if (glm::dot(Vector3(plane), centre) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

void GlesRenderer::DrawItems(std::vector<SortEntry>& entries, bool transparent) {
    for (const SortEntry& entry : entries) {
        const DrawItem& item = *entry.item;
        const Material& material = *entry.material;
        const bool skinned = item.bones != nullptr && item.boneCount > 0;
        const int passes = std::max(material.PassCount(), 1);
        GlMesh* mesh = Resolve(*item.mesh);
        if (mesh->indexCount == 0) {
            continue;
        }
        for (int pass = 0; pass < passes; ++pass) {
            GlProgram* program = MaterialProgram(material, pass, skinned);
            if (program == nullptr) {
                continue;
            }
            UseProgram(*program);
            PassState state = program->state;
            if (transparent) {
                if (state.blend == BlendMode::Off) {
                    state.blend = BlendMode::Alpha;
                }
                state.depthWrite = false;
            }
            ApplyState(state);
            SetCameraUniforms(*program);
            ApplyProperties(*program, &material);
            BindVao(mesh->vao);
            if (program->model >= 0) {
                glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(item.model));
            }
            if (program->normalMatrix >= 0) {
                const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
                glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            }
            if (skinned && program->bones >= 0) {
                glUniformMatrix4fv(program->bones, std::min(item.boneCount, MaxBones), GL_FALSE,
                                   glm::value_ptr(item.bones[0]));
            }
            glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
            stats.triangles += mesh->indexCount / 3;
        }
    }
}

void GlesRenderer::DrawOpaques(const FrameDescription& description) {
    SettleCameraImage();
    BindCameraTarget();
    sortScratch.clear();
    for (const DrawItem& item : description.items) {
        if (item.mesh == nullptr || item.material == nullptr ||
            item.material->Queue() != RenderQueue::Opaque || !Visible(item)) {
            continue;
        }
        const bool skinned = item.bones != nullptr && item.boneCount > 0;
        GlProgram* program = MaterialProgram(*item.material, 0, skinned);
        sortScratch.push_back(SortEntry{&item, item.material, program});
    }
    // Group by program, then material, then mesh: each change of one costs state changes.
    std::sort(sortScratch.begin(), sortScratch.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.program != b.program) {
            return a.program < b.program;
        }
        if (a.material != b.material) {
            return a.material < b.material;
        }
        return a.item->mesh < b.item->mesh;
    });
    DrawItems(sortScratch, false);
    if (description.clear == ClearMode::Sky) {
        DrawSky(description);
    }
}

void GlesRenderer::DrawSky(const FrameDescription& description) {
    GlProgram* program = BuiltinProgram(shader_names::Sky);
    if (program == nullptr) {
        return;
    }
    UseProgram(*program);
    ApplyState(program->state);
    SetCameraUniforms(*program);
    const Vector2 size(static_cast<float>(finalTarget.width), static_cast<float>(finalTarget.height));
    const float tanHalf =
        std::tan(std::clamp(description.camera.fieldOfView, 0.01f, 179.0f) * math::Deg2Rad * 0.5f);
    const float aspect = description.camera.Aspect(size);
    const glm::mat3 rotation(description.camera.cameraToWorld);
    const Vector2 corners[3] = {{-1.0f, -1.0f}, {3.0f, -1.0f}, {-1.0f, 3.0f}};
    float directions[9];
    for (int i = 0; i < 3; ++i) {
        const Vector3 d = rotation * Vector3(corners[i].x * tanHalf * aspect, corners[i].y * tanHalf, 1.0f);
        directions[i * 3 + 0] = d.x;
        directions[i * 3 + 1] = d.y;
        directions[i * 3 + 2] = d.z;
    }
    if (program->skyCorners >= 0) {
        glUniform3fv(program->skyCorners, 3, directions);
    }
    BindVao(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
}

void GlesRenderer::DrawQuadStream(StreamBuffer& stream, GlProgram& program, size_t firstQuad,
                                  size_t quadCount) {
    (void)program;
    BindVao(stream.vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(firstQuad * 6 * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(quadCount * 2);
}

void GlesRenderer::DrawShadows(const FrameDescription& description) {
    if (description.shadows.empty()) {
        return;
    }
    GlProgram* program = BuiltinProgram(shader_names::BlobShadow);
    if (program == nullptr) {
        return;
    }
    quadScratch.clear();
    for (const BlobShadowItem& shadow : description.shadows) {
        const Vector3 c = shadow.position + Vector3(0.0f, 0.02f, 0.0f);
        const float r = shadow.radius;
        const Vector3 corners[4] = {c + Vector3(-r, 0, -r), c + Vector3(-r, 0, r), c + Vector3(r, 0, r),
                                    c + Vector3(r, 0, -r)};
        const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            QuadVertex v{};
            v.position = corners[i];
            v.uv = uvs[i];
            PackColor(v.color, Color(0, 0, 0, shadow.opacity));
            quadScratch.push_back(v);
        }
    }
    EnsureQuadIndices(description.shadows.size());
    UploadStream(quadStream, quadScratch.data(), quadScratch.size() * sizeof(QuadVertex));
    UseProgram(*program);
    ApplyState(program->state);
    SetCameraUniforms(*program);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    DrawQuadStream(quadStream, *program, 0, description.shadows.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlesRenderer::DrawBillboards(const FrameDescription& description) {
    const auto& billboards = description.billboards;
    if (billboards.empty()) {
        return;
    }
    GlProgram* program = BuiltinProgram(shader_names::Billboard);
    if (program == nullptr) {
        return;
    }
    const Matrix4 view = description.camera.WorldToCamera();
    orderScratch.resize(billboards.size());
    for (size_t i = 0; i < billboards.size(); ++i) {
        orderScratch[i] = static_cast<uint32_t>(i);
    }
    // Runs of one texture and blend each cost a draw; back to front inside a run.
    std::sort(orderScratch.begin(), orderScratch.end(), [&](uint32_t a, uint32_t b) {
        const BillboardItem& x = billboards[a];
        const BillboardItem& y = billboards[b];
        if (x.additive != y.additive) {
            return x.additive < y.additive;
        }
        if (x.texture != y.texture) {
            return x.texture < y.texture;
        }
        return (view * Vector4(x.position, 1.0f)).z > (view * Vector4(y.position, 1.0f)).z;
    });
    const Vector3 right = description.camera.Right();
    const Vector3 up = description.camera.Up();
    quadScratch.clear();
    for (uint32_t index : orderScratch) {
        const BillboardItem& b = billboards[index];
        const float angle = b.rotation * math::Deg2Rad;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const Vector3 r = (right * c + up * s) * (b.size.x * 0.5f);
        const Vector3 u = (up * c - right * s) * (b.size.y * 0.5f);
        const Vector3 corners[4] = {b.position - r - u, b.position - r + u, b.position + r + u,
                                    b.position + r - u};
        const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            QuadVertex v{};
            v.position = corners[i];
            v.uv = uvs[i];
            PackColor(v.color, b.color);
            quadScratch.push_back(v);
        }
    }
    EnsureQuadIndices(billboards.size());
    UploadStream(quadStream, quadScratch.data(), quadScratch.size() * sizeof(QuadVertex));
    UseProgram(*program);
    SetCameraUniforms(*program);
    ApplyProperties(*program, nullptr);
    size_t runStart = 0;
    for (size_t i = 1; i <= orderScratch.size(); ++i) {
        const BillboardItem& first = billboards[orderScratch[runStart]];
        if (i < orderScratch.size()) {
            const BillboardItem& next = billboards[orderScratch[i]];
            if (next.texture == first.texture && next.additive == first.additive) {
                continue;
            }
        }
        PassState state = program->state;
        state.blend = first.additive ? BlendMode::Additive : BlendMode::Alpha;
        ApplyState(state);
        BindTexture(program->mainTexUnit,
                    ResolveTexture(first.texture != nullptr ? first.texture : puffTexture.get()));
        DrawQuadStream(quadStream, *program, runStart, i - runStart);
        runStart = i;
    }
}

void GlesRenderer::DrawWorldTexts(const FrameDescription& description) {
    if (description.texts.empty()) {
        return;
    }
    GlProgram* program = BuiltinProgram(shader_names::WorldText);
    if (program == nullptr) {
        return;
    }
    quadScratch.clear();
    const Texture& atlas = *GlyphAtlas::Shared().GetTexture();
    for (const WorldTextItem& text : description.texts) {
        TextSettings settings;
        settings.font = text.font;
        settings.size = text.size;
        settings.alignment = text.alignment;
        settings.verticalAlignment = text.verticalAlignment;
        LayoutText(text.text, settings, textScratch);
        const Vector3 right = text.faceCamera ? description.camera.Right() : text.rotation * Vector3(1, 0, 0);
        const Vector3 up = text.faceCamera ? description.camera.Up() : text.rotation * Vector3(0, 1, 0);
        const float outline =
            std::clamp(text.outlineWidth * Font::BaseSize / (2.0f * Font::Spread), 0.0f, 0.45f);
        for (const GlyphQuad& glyph : textScratch.glyphs) {
            const Vector2 corners[4] = {
                glyph.min, {glyph.min.x, glyph.max.y}, glyph.max, {glyph.max.x, glyph.min.y}};
            const Vector2 atlasCorners[4] = {glyph.atlasMin,
                                             {glyph.atlasMin.x, glyph.atlasMax.y},
                                             glyph.atlasMax,
                                             {glyph.atlasMax.x, glyph.atlasMin.y}};
            for (int i = 0; i < 4; ++i) {
                QuadVertex v{};
                v.position = text.position + right * corners[i].x + up * corners[i].y;
                v.uv = atlasCorners[i] /
                       Vector2(static_cast<float>(atlas.Width()), static_cast<float>(atlas.Height()));
                PackColor(v.color, text.color);
                PackColor(v.outline, text.outlineColor);
                v.params = Vector4(outline, 0.0f, 0.0f, 0.0f);
                quadScratch.push_back(v);
            }
        }
    }
    if (quadScratch.empty()) {
        return;
    }
    const size_t quads = quadScratch.size() / 4;
    EnsureQuadIndices(quads);
    UploadStream(quadStream, quadScratch.data(), quadScratch.size() * sizeof(QuadVertex));
    UseProgram(*program);
    ApplyState(program->state);
    SetCameraUniforms(*program);
    BindTexture(program->glyphAtlasUnit, ResolveTexture(&atlas));
    DrawQuadStream(quadStream, *program, 0, quads);
}

void GlesRenderer::DrawTransparents(const FrameDescription& description) {
    SettleCameraImage();
    BindCameraTarget();
    DrawShadows(description);
    sortScratch.clear();
    const Matrix4 view = description.camera.WorldToCamera();
    for (const DrawItem& item : description.items) {
        if (item.mesh == nullptr || item.material == nullptr ||
            item.material->Queue() != RenderQueue::Transparent || !Visible(item)) {
            continue;
        }
        const Vector3 centre = Vector3(item.model * Vector4(item.mesh->GetBounds().Center(), 1.0f));
        SortEntry entry{&item, item.material, nullptr};
        entry.depth = (view * Vector4(centre, 1.0f)).z;
        sortScratch.push_back(entry);
    }
    // Far to near; ties keep submission order (by item address, as items sit in one vector).
    std::sort(sortScratch.begin(), sortScratch.end(), [](const SortEntry& a, const SortEntry& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.item < b.item;
    });
    DrawItems(sortScratch, true);
    DrawBillboards(description);
    DrawWorldTexts(description);
}

void GlesRenderer::EndCamera(const FrameDescription& description) {
    if (description.overlay.a > 0.0f) {
        DrawOverlay(description.overlay);
    }
    if (usingIntermediate && !cameraPresented) {
        const int x = static_cast<int>(viewportPixels.x);
        const int y = static_cast<int>(viewportPixels.y);
        const int x1 = x + static_cast<int>(viewportPixels.width);
        const int y1 = y + static_cast<int>(viewportPixels.height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, cameraTarget.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, finalTarget.fbo);
        glBlitFramebuffer(x, y, x1, y1, x, y, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, finalTarget.fbo);
        currentTarget = finalTarget;
        currentViewport = {-1, -1, -1, -1};
        ++stats.drawCalls;
    }
    for (ActiveTemporary& active : activeTemporaries) {
        active.target->inUse = false;
    }
    activeTemporaries.clear();
    cameraAlias = -1;
    cameraPresented = false;
    commandGlobals.clear();
    ++commandGlobalsVersion;
    frame = nullptr;
}

void GlesRenderer::DrawOverlay(Color color) {
    GlProgram* program = BuiltinProgram(shader_names::Overlay);
    if (program == nullptr) {
        return;
    }
    TargetBinding target = cameraTarget;
    if (cameraPresented) {
        // Blending over the presented image is the same as over the camera's before presenting it.
        target = finalTarget;
    } else if (usingIntermediate && cameraColor != nullptr) {
        MaterializeCameraAlias();
        target.fbo = cameraColor->colorOnlyFbo;
    }
    BindTarget(target);
    SetViewport(static_cast<int>(viewportPixels.x), static_cast<int>(viewportPixels.y),
                static_cast<int>(viewportPixels.width), static_cast<int>(viewportPixels.height));
    UseProgram(*program);
    ApplyState(program->state);
    if (program->overlayColor >= 0) {
        glUniform4f(program->overlayColor, color.r, color.g, color.b, std::clamp(color.a, 0.0f, 1.0f));
    }
    BindVao(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
}

// ---- Command buffers --------------------------------------------------------------------------

bool GlesRenderer::ResolveIdentifier(const RenderTargetIdentifier& id, TargetBinding& binding,
                                     GLuint& texture, const std::string& bufferName) {
    switch (id.GetKind()) {
        case RenderTargetIdentifier::Kind::CameraTarget:
            binding = cameraTarget;
            texture = 0;
            if (usingIntermediate && cameraColor != nullptr) {
                // Passes write colour only, so they may sample the camera's depth meanwhile.
                binding.fbo = cameraColor->colorOnlyFbo;
                texture = cameraColor->color;
            }
            return true;
        case RenderTargetIdentifier::Kind::Temporary:
            if (GlTarget* target = FindTemporary(id.NameId())) {
                binding = {target->fbo, target->descriptor.width, target->descriptor.height};
                // A copy of the camera image not yet made reads the camera's own texture.
                texture = id.NameId() == cameraAlias ? cameraColor->color : target->color;
                return true;
            }
            Log::Warning("Command buffer '" + bufferName + "' uses the temporary target '" + id.Describe() +
                         "' which was not taken with GetTemporaryRT");
            return false;
        case RenderTargetIdentifier::Kind::Texture:
            if (GlTarget* target = ResolveTarget(*id.Texture())) {
                binding = {target->fbo, target->descriptor.width, target->descriptor.height};
                texture = target->color;
                return true;
            }
            return false;
        case RenderTargetIdentifier::Kind::None:
            break;
    }
    return false;
}

void GlesRenderer::DrawFullScreen(GlProgram& program, const Material* material, GLuint source,
                                  int sourceWidth, int sourceHeight, const TargetBinding& destination) {
    BindTarget(destination);
    UseProgram(program);
    // Full-screen passes never test or write depth and never cull.
    PassState state = program.state;
    state.depthTest = false;
    state.depthWrite = false;
    state.cull = CullMode::Off;
    ApplyState(state);
    SetCameraUniforms(program);
    ApplyProperties(program, material);
    BindTexture(program.mainTexUnit, source);
    if (program.mainTexelSize >= 0) {
        const auto w = static_cast<float>(std::max(sourceWidth, 1));
        const auto h = static_cast<float>(std::max(sourceHeight, 1));
        glUniform4f(program.mainTexelSize, 1.0f / w, 1.0f / h, w, h);
    }
    BindVao(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
}

void GlesRenderer::CopyTarget(const TargetBinding& source, const TargetBinding& destination) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.fbo);
    if (scissorOn) {
        glDisable(GL_SCISSOR_TEST);
        scissorOn = false;
    }
    const bool sameSize = source.width == destination.width && source.height == destination.height;
    glBlitFramebuffer(0, 0, source.width, source.height, 0, 0, destination.width, destination.height,
                      GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, destination.fbo);
    currentTarget = destination;
    ++stats.drawCalls;
}

void GlesRenderer::Blit(const RenderCommand& command, const std::string& bufferName) {
    if (command.material == nullptr && TryAliasCameraCopy(command)) {
        return;
    }
    if (command.material != nullptr && TryPresentFromAlias(command)) {
        return;
    }
    PrepareAccess(command.source, false);
    PrepareAccess(command.destination, true);
    TargetBinding destination;
    GLuint destinationTexture = 0;
    TargetBinding sourceBinding;
    GLuint source = 0;
    if (!ResolveIdentifier(command.destination, destination, destinationTexture, bufferName) ||
        !ResolveIdentifier(command.source, sourceBinding, source, bufferName)) {
        return;
    }
    if (source == 0) {
        Log::Warning("Command buffer '" + bufferName +
                     "' blits from the screen, which cannot be read; skipped");
        return;
    }
    if (command.material == nullptr) {
        // A plain copy needs no shader; copying a target onto itself changes nothing.
        if (source != destinationTexture) {
            CopyTarget(sourceBinding, destination);
        }
        return;
    }
    GlTarget* scratch = nullptr;
    if (source == destinationTexture) {
        // Reading and writing one texture is undefined: go through a scratch copy.
        scratch = AcquireTemporary({sourceBinding.width, sourceBinding.height, 0, FilterMode::Bilinear});
        const TargetBinding scratchBinding{scratch->fbo, sourceBinding.width, sourceBinding.height};
        CopyTarget(sourceBinding, scratchBinding);
        source = scratch->color;
    }
    {
        const int passCount = std::max(command.material->PassCount(), 1);
        const int first = command.pass < 0 ? 0 : command.pass;
        const int last = command.pass < 0 ? passCount - 1 : command.pass;
        if (command.pass >= passCount) {
            Log::Warning("Command buffer '" + bufferName + "': material '" + command.material->Name() +
                         "' has no pass " + std::to_string(command.pass));
        }
        for (int pass = first; pass <= last && pass < passCount; ++pass) {
            if (GlProgram* program = MaterialProgram(*command.material, pass, false)) {
                DrawFullScreen(*program, command.material, source, sourceBinding.width, sourceBinding.height,
                               destination);
            }
        }
    }
    if (scratch != nullptr) {
        scratch->inUse = false;
    }
}

bool GlesRenderer::TryAliasCameraCopy(const RenderCommand& command) {
    if (!usingIntermediate || cameraColor == nullptr || cameraPresented ||
        command.source.GetKind() != RenderTargetIdentifier::Kind::CameraTarget ||
        command.destination.GetKind() != RenderTargetIdentifier::Kind::Temporary) {
        return false;
    }
    const GlTarget* target = FindTemporary(command.destination.NameId());
    if (target == nullptr || target->descriptor.width != cameraTarget.width ||
        target->descriptor.height != cameraTarget.height) {
        return false;
    }
    if (cameraAlias != command.destination.NameId()) {
        MaterializeCameraAlias();
        cameraAlias = command.destination.NameId();
    }
    return true;
}

bool GlesRenderer::TryPresentFromAlias(const RenderCommand& command) {
    if (cameraAlias < 0 || cameraPresented ||
        command.source.GetKind() != RenderTargetIdentifier::Kind::Temporary ||
        command.source.NameId() != cameraAlias ||
        command.destination.GetKind() != RenderTargetIdentifier::Kind::CameraTarget) {
        return false;
    }
    const int passCount = std::max(command.material->PassCount(), 1);
    const int first = command.pass < 0 ? 0 : command.pass;
    const int last = command.pass < 0 ? passCount - 1 : command.pass;
    if (last >= passCount) {
        return false;
    }
    std::vector<GlProgram*>& programs = presentScratch;
    programs.clear();
    for (int pass = first; pass <= last; ++pass) {
        GlProgram* program = MaterialProgram(*command.material, pass, false);
        // A blending pass would mix with the final target's old image instead of the camera's.
        if (program == nullptr || program->state.blend != BlendMode::Off) {
            return false;
        }
        programs.push_back(program);
    }
    const bool fullViewport = viewportPixels.x <= 0.0f && viewportPixels.y <= 0.0f &&
                              viewportPixels.width >= static_cast<float>(finalTarget.width) &&
                              viewportPixels.height >= static_cast<float>(finalTarget.height);
    for (GlProgram* program : programs) {
        SetScissor(fullViewport ? std::nullopt : std::optional<Rect>(viewportPixels));
        DrawFullScreen(*program, command.material, cameraColor->color, cameraTarget.width,
                       cameraTarget.height, finalTarget);
    }
    SetScissor(std::nullopt);
    cameraPresented = true;
    return true;
}

void GlesRenderer::MaterializeCameraAlias() {
    if (cameraAlias < 0) {
        return;
    }
    const int name = cameraAlias;
    cameraAlias = -1;
    if (GlTarget* target = FindTemporary(name); target != nullptr && cameraColor != nullptr) {
        CopyTarget({cameraColor->fbo, cameraTarget.width, cameraTarget.height},
                   {target->fbo, target->descriptor.width, target->descriptor.height});
    }
}

void GlesRenderer::UnpresentCamera() {
    if (!cameraPresented) {
        return;
    }
    cameraPresented = false;
    const int x = static_cast<int>(viewportPixels.x);
    const int y = static_cast<int>(viewportPixels.y);
    const int x1 = x + static_cast<int>(viewportPixels.width);
    const int y1 = y + static_cast<int>(viewportPixels.height);
    if (scissorOn) {
        glDisable(GL_SCISSOR_TEST);
        scissorOn = false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, finalTarget.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, cameraColor->fbo);
    glBlitFramebuffer(x, y, x1, y1, x, y, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, cameraColor->fbo);
    currentTarget = cameraTarget;
    currentViewport = {-1, -1, -1, -1};
    ++stats.drawCalls;
}

void GlesRenderer::SettleCameraImage() {
    // Bringing the presented image back overwrites the camera's texture, which a pending copy still reads.
    MaterializeCameraAlias();
    UnpresentCamera();
}

void GlesRenderer::PrepareAccess(const RenderTargetIdentifier& id, bool write) {
    switch (id.GetKind()) {
        case RenderTargetIdentifier::Kind::CameraTarget:
            if (write) {
                MaterializeCameraAlias();
                UnpresentCamera();
            } else if (cameraPresented) {
                SettleCameraImage();
            }
            break;
        case RenderTargetIdentifier::Kind::Temporary:
            if (write && id.NameId() == cameraAlias) {
                MaterializeCameraAlias();
            }
            break;
        case RenderTargetIdentifier::Kind::Texture:
            // The frame's own final target: keep the order of the frame as it would be without presenting.
            if (cameraPresented && id.Texture() != nullptr &&
                ResolveTarget(*id.Texture())->fbo == finalTarget.fbo) {
                SettleCameraImage();
            }
            break;
        case RenderTargetIdentifier::Kind::None:
            break;
    }
}

void GlesRenderer::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    for (const RenderCommand& command : buffer.Commands()) {
        switch (command.type) {
            case RenderCommandType::GetTemporaryRT: {
                if (command.nameId == cameraAlias) {
                    cameraAlias = -1;
                }
                ReleaseTemporary(command.nameId);
                GlTarget* target = AcquireTemporary(command.descriptor);
                activeTemporaries.push_back(ActiveTemporary{command.nameId, target});
                break;
            }
            case RenderCommandType::ReleaseTemporaryRT:
                if (command.nameId == cameraAlias) {
                    cameraAlias = -1;
                }
                ReleaseTemporary(command.nameId);
                break;
            case RenderCommandType::Blit:
                Blit(command, buffer.Name());
                break;
            case RenderCommandType::SetGlobalTexture: {
                // The published texture must keep its image whatever later commands draw.
                if (command.source.GetKind() == RenderTargetIdentifier::Kind::Temporary &&
                    command.source.NameId() == cameraAlias) {
                    MaterializeCameraAlias();
                }
                PrepareAccess(command.source, false);
                TargetBinding binding;
                GLuint texture = 0;
                if (ResolveIdentifier(command.source, binding, texture, buffer.Name()) && texture != 0) {
                    bool replaced = false;
                    for (auto& [id, published] : commandGlobals) {
                        if (id == command.nameId) {
                            published = texture;
                            replaced = true;
                        }
                    }
                    if (!replaced) {
                        commandGlobals.emplace_back(command.nameId, texture);
                    }
                    ++commandGlobalsVersion;
                }
                break;
            }
            case RenderCommandType::SetGlobalFloat:
                ShaderGlobals::SetFloat(PropertyName(command.nameId), command.value.x);
                break;
            case RenderCommandType::SetGlobalVector:
                ShaderGlobals::SetVector(PropertyName(command.nameId), command.value);
                break;
            case RenderCommandType::ClearRenderTarget: {
                PrepareAccess(command.destination, true);
                TargetBinding binding;
                GLuint texture = 0;
                if (ResolveIdentifier(command.destination, binding, texture, buffer.Name())) {
                    BindTarget(binding);
                    glClearColor(command.value.x, command.value.y, command.value.z, command.value.w);
                    glClear(GL_COLOR_BUFFER_BIT);
                }
                break;
            }
        }
    }
}

// ---- Sprites, clearing, read-back -------------------------------------------------------------

void GlesRenderer::DrawSprites(const SpriteBatch& batch, RenderTexture* target) {
    if (batch.Empty()) {
        return;
    }
    GlProgram* program = BuiltinProgram(shader_names::Sprite);
    if (program == nullptr) {
        return;
    }
    TargetBinding binding{0, ScreenWidth(), ScreenHeight()};
    if (target != nullptr) {
        GlTarget* gl = ResolveTarget(*target);
        binding = {gl->fbo, target->Width(), target->Height()};
    }
    BindTarget(binding);
    UseProgram(*program);
    ApplyState(program->state);
    if (program->targetSize >= 0) {
        glUniform2f(program->targetSize, static_cast<float>(std::max(batch.TargetWidth(), 1)),
                    static_cast<float>(std::max(batch.TargetHeight(), 1)));
    }
    EnsureQuadIndices(static_cast<size_t>(batch.QuadCount()));
    UploadStream(spriteStream, batch.Vertices().data(), batch.Vertices().size() * sizeof(SpriteVertex));
    BindTexture(program->glyphAtlasUnit, ResolveTexture(GlyphAtlas::Shared().GetTexture().get()));
    for (const SpriteDrawCall& call : batch.DrawCalls()) {
        BindTexture(program->textureUnit, ResolveTexture(call.texture));
        SetScissor(call.clip);
        DrawQuadStream(spriteStream, *program, static_cast<size_t>(call.firstQuad),
                       static_cast<size_t>(call.quadCount));
    }
    SetScissor(std::nullopt);
}

void GlesRenderer::Clear(Color color, RenderTexture* target) {
    TargetBinding binding{0, ScreenWidth(), ScreenHeight()};
    if (target != nullptr) {
        GlTarget* gl = ResolveTarget(*target);
        binding = {gl->fbo, target->Width(), target->Height()};
    }
    BindTarget(binding);
    SetScissor(std::nullopt);
    PassState writable = stateKnown ? currentState : PassState{};
    writable.depthWrite = true;
    ApplyState(writable);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool GlesRenderer::ReadPixels(const RenderTexture* target, Image& out) {
    TargetBinding binding{0, ScreenWidth(), ScreenHeight()};
    if (target != nullptr) {
        GlTarget* gl = ResolveTarget(*target);
        if (gl == nullptr || gl->fbo == 0) {
            return false;
        }
        binding = {gl->fbo, target->Width(), target->Height()};
    }
    BindTarget(binding);
    out = Image(binding.width, binding.height);
    glReadPixels(0, 0, binding.width, binding.height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    return glGetError() == GL_NO_ERROR;
}

}  // namespace gles
}  // namespace engine
