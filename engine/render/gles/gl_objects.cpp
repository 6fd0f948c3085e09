/*
 * Creates render targets and deletes the GL objects of meshes, textures and targets. Each
 * destructor asks the shared context flag first, so an object that outlives its renderer makes no
 * GL call. Target creation and sampling setup bind and change GL state directly, which callers
 * that cache bindings must allow for.
 */
#include "engine/render/gles/gl_objects.h"

namespace engine::gles {

GlMesh::~GlMesh() {
    if (alive != nullptr && *alive) {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
}

GlTexture::~GlTexture() {
    if (alive != nullptr && *alive) {
        glDeleteTextures(1, &id);
    }
}

GlTarget::~GlTarget() {
    if (alive != nullptr && *alive) {
        glDeleteFramebuffers(1, &fbo);
        if (colorOnlyFbo != 0) {
            glDeleteFramebuffers(1, &colorOnlyFbo);
        }
        glDeleteTextures(1, &color);
        if (depth != 0) {
            glDeleteTextures(1, &depth);
        }
    }
}

// Acts on the texture bound to target. There are no mipmaps, so the minifying filter must be a
// plain one; GL's default expects mipmaps and would leave the texture incomplete.
void SetSampling(GLenum target, FilterMode filter, WrapMode wrap) {
    const GLint f = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint w = wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, w);
}

// Leaves fbo bound to GL_FRAMEBUFFER and the last texture bound on the active unit. On failure the
// names made so far stay in the fields for the destructor to delete.
bool GlTarget::Create(const RenderTextureDescriptor& value, std::string& error) {
    descriptor = value;
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, value.width, value.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    SetSampling(GL_TEXTURE_2D, value.filter, WrapMode::Clamp);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (value.depthBits > 0) {
        // A depth texture rather than a renderbuffer, so passes can sample the camera's depth.
        glGenTextures(1, &depth);
        glBindTexture(GL_TEXTURE_2D, depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, value.width, value.height, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        SetSampling(GL_TEXTURE_2D, FilterMode::Point, WrapMode::Clamp);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
        // Sampling a texture attached to the bound framebuffer is undefined, so passes that read
        // depth draw through this second framebuffer, which shares the colour texture.
        glGenFramebuffers(1, &colorOnlyFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, colorOnlyFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "render target " + std::to_string(value.width) + " x " + std::to_string(value.height) +
                " is incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

}  // namespace engine::gles
