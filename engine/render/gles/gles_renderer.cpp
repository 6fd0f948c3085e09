// The backend's set-up and the GL objects it keeps: meshes, textures, targets, programs and the
// temporary targets of the renderer features.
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
#include "engine/render/gles/gles_helpers.h"

namespace engine {

// The caller's GL context must already be current. If set-up fails, the half-built renderer is
// destroyed here and its destructor frees what was created; the reason is left in error.
std::unique_ptr<Renderer> CreateGlesRenderer(std::string& error) {
    KeepGlDriverMapped();
    auto renderer = std::make_unique<gles::GlesRenderer>();
    if (!renderer->Initialize(error)) {
        return nullptr;
    }
    return renderer;
}
namespace gles {

GlesRenderer::GlesRenderer() = default;

GlesRenderer::~GlesRenderer() {
    // These are released while the shared flag is still true, so their destructors may make GL
    // calls. The flag drops last; meshes and textures holding GL objects in their slots share it
    // and skip GL when they are destroyed later.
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
    // glGetString returns null when no context is current, which makes it a cheap first test
    // before other GL calls.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) {
        error = "no current GL context";
        return false;
    }
    // Only the first 11 characters are compared, so "OpenGL ES 3.0" and "OpenGL ES 3.2" both pass
    // while "OpenGL ES 2.0" is refused.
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
    // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-pixel image 5
    // pixels wide would be read as 8 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL's default is counter-clockwise; here clockwise triangles count as front faces, which
    // decides what face culling removes.
    glFrontFace(GL_CW);
    // Unlike the default GL_LESS, this lets a fragment pass at exactly the depth already stored.
    glDepthFunc(GL_LEQUAL);
    const uint8_t white[4] = {255, 255, 255, 255};
    const uint8_t black[4] = {0, 0, 0, 255};
    whiteTexture = SolidTexture(alive, white);
    blackTexture = SolidTexture(alive, black);
    puffTexture = MakePuff();

    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &quadIndexBuffer);
    EnsureQuadIndices(1024);
    // Both streams share one index buffer. The element buffer binding belongs to the vertex array,
    // so it must be made after the array is bound; the layout calls likewise need the stream's own
    // vertex buffer bound.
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
    // Unbinding keeps later element buffer binds from altering the last stream's array, and
    // currentVao is set to match what GL now has.
    glBindVertexArray(0);
    currentVao = 0;
    // GL holds an error flag until it is read, so one check at the end covers the set-up calls
    // above.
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
        SetupMeshLayout();
        slot.object = created;
        slot.rendererSerial = Serial();
        // Resets the version so that the comparison below sees a difference and fills the empty
        // buffers, given a mesh version other than 0.
        slot.version = 0;
    }
    auto* gl = static_cast<GlMesh*>(slot.object.get());
    if (slot.version != mesh.Version()) {
        const MeshData& data = mesh.Data();
        // The index upload goes to whichever element buffer the bound vertex array holds, so
        // without this bind it would overwrite another mesh's indices.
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

// A missing texture becomes a single white or black pixel, so samplers have something to read.
// Render textures go through ResolveTarget and yield their colour attachment; ordinary ones are
// uploaded when their version changes.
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
        // Uploading on a unit that materials don't use leaves their bindings alone. The cached
        // entry for that unit is updated too, because the bind bypasses the cache.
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
    // A version change rebuilds the whole target instead of refilling it, since the descriptor may
    // now ask for other sizes or attachments. Replacing the slot's object lets go of the old one.
    if (slot.rendererSerial != Serial() || slot.object == nullptr || slot.version != texture.Version()) {
        auto created = std::make_shared<GlTarget>();
        created->alive = alive;
        std::string error;
        if (!created->Create(texture.Descriptor(), error)) {
            Log::Error("Render texture: " + error);
        }
        // Create leaves its own framebuffer bound, so the current target is put back. The value
        // ~0u marks an unknown binding rather than a real framebuffer name, so 0 is bound in that
        // case.
        glBindFramebuffer(GL_FRAMEBUFFER, currentTarget.fbo == ~0u ? 0 : currentTarget.fbo);
        boundTextures[0] = 0;  // Create bound its textures on the active unit
        InvalidateTextureCache();
        // The target is stored even after a failed Create, so the same version isn't rebuilt and
        // reported again on each use.
        slot.object = created;
        slot.rendererSerial = Serial();
        slot.version = texture.Version();
    }
    return static_cast<GlTarget*>(slot.object.get());
}

GlProgram* GlesRenderer::ProgramFor(const ShaderSource& shader, int pass,
                                    const std::vector<std::string>& keywords, const std::string& variantKey,
                                    bool skinned) {
    // For a shader named "A" at version 3, pass 1 with variant key "K" and skinning gives
    // "A#1#3|K|SKINNED". Having the version in the key means an edited shader misses the map and
    // is compiled anew.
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
    // BuildProgram puts its program in use directly through GL, so the remembered state can no
    // longer be relied on, whether the build succeeded or not.
    InvalidateStateCache();
    if (program == nullptr) {
        Log::Error("Shader '" + shader.name + "' pass " + std::to_string(pass) +
                   (variantKey.empty() ? std::string() : " with keywords '" + variantKey + "'") +
                   " does not compile; drawing it as an error. " + error);
        // When the error shader itself fails there is nothing left to stand in. The stored null
        // makes later lookups return at once instead of compiling again.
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
    // The pointer is taken before ownership moves into the map. The program itself stays on the
    // heap, so the pointer survives changes to the map for as long as the entry does.
    GlProgram* raw = program.get();
    programs.emplace(std::move(key), std::move(program));
    return raw;
}

GlProgram* GlesRenderer::BuiltinProgram(const char* name) {
    // Looked up by the name's address: the names are the constants of shader_names.
    for (BuiltinEntry& entry : builtinPrograms) {
        // This compares pointers, not text: an equal string at another address misses and gets its
        // own entry. The name must also outlive the entry, which keeps only the pointer.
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
    // An entry with an outdated version is removed before the fresh one is added, so a name's
    // address never has two entries.
    std::erase_if(builtinPrograms, [name](const BuiltinEntry& entry) { return entry.name == name; });
    builtinPrograms.push_back(BuiltinEntry{name, shader, shader->version, program});
    return program;
}

// Keeps the programs of a material in its slot, one pair per pass (plain and skinned), so that
// repeated draws avoid building ProgramFor's string key. A null result means there is nothing to
// draw with.
GlProgram* GlesRenderer::MaterialProgram(const Material& material, int pass, bool skinned) {
    GpuSlot& slot = material.Gpu();
    if (slot.rendererSerial != Serial() || slot.object == nullptr) {
        slot.object = std::make_shared<MaterialCache>();
        slot.rendererSerial = Serial();
    }
    auto* cache = static_cast<MaterialCache*>(slot.object.get());
    const ShaderSource* shader = material.Shader();
    if (shader == nullptr) {
        // The remembered name doubles as an "already reported" mark, so an unknown shader is
        // logged once and not on every draw.
        if (cache->shaderName != material.ShaderName()) {
            Log::Error("Material '" + material.Name() + "' uses the unknown shader '" +
                       material.ShaderName() + "'; drawing it as an error");
            cache->shaderName = material.ShaderName();
            // Emptying the list makes the size check further down fail once the shader becomes
            // known, so the cache is then filled properly.
            cache->passes.clear();
        }
        const ShaderSource* fallback = ShaderLibrary::Find(shader_names::Error);
        static const std::vector<std::string> none;
        static const std::string noKey;
        return fallback != nullptr ? ProgramFor(*fallback, 0, none, noKey, skinned) : nullptr;
    }
    // A change of shader, keywords, version or pass count makes the cached pointers stale. All of
    // them are cleared together and looked up again as each is needed.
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
    // This is a reference into the cache, so the assignment below fills the entry. A null from
    // ProgramFor stays null and is asked for again next time, which the map answers without
    // compiling.
    GlProgram*& program = cache->passes[static_cast<size_t>(pass)][skinned ? 1 : 0];
    if (program == nullptr) {
        program = ProgramFor(*shader, pass, material.Keywords(), material.VariantKey(), skinned);
    }
    return program;
}

// Reuses a free target only when its whole descriptor is equal; otherwise the pool grows by one.
// The target stays taken until ReleaseTemporary clears its mark.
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
    // Create changed the framebuffer binding behind the renderer's back, so the current one is
    // marked unknown.
    currentTarget.fbo = ~0u;
    created->inUse = true;
    temporaryPool.push_back(std::move(created));
    // The pool holds owning pointers, so this address stays valid when the vector grows.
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

// Only the mark is cleared; the GL objects stay in the pool for the next request with an equal
// descriptor. An unknown name does nothing, and returning right after the erase means the shifted
// indices are never used.
void GlesRenderer::ReleaseTemporary(int nameId) {
    for (size_t i = 0; i < activeTemporaries.size(); ++i) {
        if (activeTemporaries[i].nameId == nameId) {
            activeTemporaries[i].target->inUse = false;
            activeTemporaries.erase(activeTemporaries.begin() + static_cast<ptrdiff_t>(i));
            return;
        }
    }
}


}  // namespace gles
}  // namespace engine
