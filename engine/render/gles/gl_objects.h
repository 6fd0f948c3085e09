#pragma once
// GL objects owned by resources (through their GpuSlot) or by the GLES renderer. Each keeps the
// renderer's context flag, so objects that outlive their renderer skip the GL calls.

#include <memory>
#include <string>

#include <GLES3/gl3.h>

#include "engine/render/texture.h"

namespace engine::gles {

using ContextFlag = std::shared_ptr<bool>;

struct GlMesh {
    ContextFlag alive;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    ~GlMesh();
};

struct GlTexture {
    ContextFlag alive;
    GLuint id = 0;
    ~GlTexture();
};

// A framebuffer with a colour texture and an optional depth texture.
struct GlTarget {
    ContextFlag alive;
    GLuint fbo = 0;
    GLuint color = 0;
    GLuint depth = 0;
    // The colour attachment alone, for full-screen passes that sample the depth texture.
    GLuint colorOnlyFbo = 0;
    RenderTextureDescriptor descriptor;
    bool inUse = false;  // temporaries
    ~GlTarget();
    bool Create(const RenderTextureDescriptor& value, std::string& error);
};

void SetSampling(GLenum target, FilterMode filter, WrapMode wrap);

}  // namespace engine::gles
