#pragma once
// One compiled and linked variant of a shader pass, with its uniforms found once at link time.

#include <memory>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/shader.h"

namespace engine::gles {

struct UniformSlot {
    std::string name;
    int propertyId = -1;
    GLint location = -1;
    GLenum type = 0;
    GLint count = 1;
    int unit = -1;  // samplers
    Vector4 fallback{0.0f};
    bool blackTexture = false;
};

struct GlProgram {
    GLuint id = 0;
    PassState state;
    // Engine values; -1 when the program does not use them.
    GLint viewProj = -1;
    GLint model = -1;
    GLint normalMatrix = -1;
    GLint bones = -1;
    GLint cameraPos = -1;
    GLint lightDir = -1;
    GLint lightColor = -1;
    GLint ambientSky = -1;
    GLint ambientGround = -1;
    GLint fogColor = -1;
    GLint fogParams = -1;
    GLint skyCorners = -1;
    GLint skyTop = -1;
    GLint skyHorizon = -1;
    GLint skyBottom = -1;
    GLint targetSize = -1;
    GLint time = -1;
    GLint mainTexelSize = -1;
    GLint overlayColor = -1;
    int glyphAtlasUnit = -1;
    int textureUnit = -1;                 // "uTexture" (sprites)
    int mainTexUnit = -1;                 // "_MainTex"
    std::vector<UniformSlot> properties;  // material and global values

    // Bookkeeping of the renderer.
    uint64_t frameStamp = 0;
    const void* boundMaterial = nullptr;
    uint32_t boundMaterialVersion = 0;
    uint32_t boundGlobalsVersion = 0;
    uint64_t boundStamp = 0;

    ~GlProgram();
};

// Null with the compiler's or linker's message on failure.
std::unique_ptr<GlProgram> BuildProgram(const ShaderSource& shader, int passIndex,
                                        const std::vector<std::string>& keywords, std::string& error);

}  // namespace engine::gles
