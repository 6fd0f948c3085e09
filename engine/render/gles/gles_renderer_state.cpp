// The GL state cache and what each draw binds: programs, textures, targets, viewport, uniforms and
// the streamed vertex buffers.
#include "engine/render/gles/gles_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader_globals.h"
#include "engine/render/text/font.h"
#include "engine/render/gles/gles_helpers.h"

namespace engine::gles {

// ---- State ------------------------------------------------------------------------------------

void GlesRenderer::InvalidateStateCache() {
    // Program 0 is set in the cache and in GL alike, so the two agree and the next UseProgram with
    // a real program issues its call.
    currentProgram = 0;
    glUseProgram(0);
}

void GlesRenderer::InvalidateTextureCache() {
    // The filler is a value no real binding is expected to have, so the next BindTexture on each
    // unit reaches GL whatever was bound there.
    boundTextures.fill(~0u);
}

// Vertex arrays also hold the index buffer binding, so code that binds GL_ELEMENT_ARRAY_BUFFER
// must choose the array through here first, as EnsureQuadIndices does.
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

// Sends GL just the settings that differ from the last applied state, or all of them while the
// state is unknown. It relies on blend, cull and depth settings being changed through here; a
// direct GL call would leave the cache wrong.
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
                // Alpha has its own factors so that it builds up as coverage. Drawing alpha 0.5
                // over an opaque pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would
                // give 0.25 + 0.5 = 0.75.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Premultiplied:
                glEnable(GL_BLEND);
                // The source colour already contains its alpha, so it is added unscaled.
                glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                // Adds light scaled by the source alpha and leaves the target's alpha untouched.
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
        // The mask governs glClear as well as draws, which is why Clear switches it on.
        glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
    }
    currentState = state;
    stateKnown = true;
}

void GlesRenderer::BindTexture(int unit, GLuint texture) {
    // Negative units stand for samplers a program does not have, so callers can pass them without
    // checking.
    if (unit < 0 || unit >= static_cast<int>(boundTextures.size())) {
        return;
    }
    if (boundTextures[static_cast<size_t>(unit)] != texture) {
        // The active unit changes only when a texture is really bound, so code after this call
        // cannot assume which unit is active.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTextures[static_cast<size_t>(unit)] = texture;
    }
}

// Sets the viewport to the whole target each time, so a smaller viewport must be set after this
// call, as BindCameraTarget does. The full binding is stored even for an unchanged framebuffer,
// since its size may differ.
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

// Without a clip the scissor test is switched off. The rectangle goes to GL unflipped, so it must
// be in pixels counted from the bottom left.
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
    // The near edge is rounded down and the far edge up, so partly covered pixels are kept. An x
    // of 10.4 with an XMax of 15.6 gives x 10 and a width of 16 - 10 = 6. An inverted clip becomes
    // size 0, which hides everything, because GL rejects negative sizes.
    const int x = static_cast<int>(std::floor(clip->x));
    const int y = static_cast<int>(std::floor(clip->y));
    const int w = std::max(static_cast<int>(std::ceil(clip->XMax())) - x, 0);
    const int h = std::max(static_cast<int>(std::ceil(clip->YMax())) - y, 0);
    glScissor(x, y, w, h);
}

// Uploads the camera, light, fog, sky and time values once per program for each cameraStamp.
// Uniform values stay in the program object, so a matching stamp means they are still there. The
// program must already be current.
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
    // A direction of zero length cannot be normalised, so straight down is used instead.
    Uniform(program.lightDir, length > 0.0f ? light.direction / length : Vector3(0, -1, 0));
    Uniform(program.lightColor, Rgb(light.color) * light.intensity);
    Uniform(program.ambientSky, Rgb(frame->ambient.sky));
    Uniform(program.ambientGround, Rgb(frame->ambient.ground));
    Uniform(program.fogColor, frame->fog.color.ToVec4());
    // The lower bound prevents a division by zero when the fog starts and ends at one distance. A
    // start of 10 and an end of 60 give (10, 0.02, 1, 0) with fog enabled.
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

// Sets the program's properties, looking first in the material, then in the globals, then at the
// slot's default. For textures, those published by command buffers come before ShaderGlobals. The
// program must be current.
void GlesRenderer::ApplyProperties(GlProgram& program, const Material* material) {
    const uint32_t materialVersion = material != nullptr ? material->Version() : 0;
    const bool valuesCurrent =
        program.boundMaterial == material && program.boundMaterialVersion == materialVersion &&
        program.boundGlobalsVersion == ShaderGlobals::Version() + commandGlobalsVersion;
    for (const UniformSlot& slot : program.properties) {
        const bool sampler = slot.unit >= 0;
        // Plain values live in the program and can be skipped while the material and both versions
        // are unchanged. Texture units are shared by all programs, so samplers are bound again on
        // every call.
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
                // The fraction is cut off: 2.9 becomes 2, and 0.5 sets a bool to false.
                glUniform1i(slot.location, static_cast<GLint>(v.x));
                break;
            default:
                break;
        }
    }
    // Recorded after the loop, so that the next call can tell whether the values in the program
    // are still those of this material.
    program.boundMaterial = material;
    program.boundMaterialVersion = materialVersion;
    program.boundGlobalsVersion = ShaderGlobals::Version() + commandGlobalsVersion;
}

void GlesRenderer::UploadStream(StreamBuffer& stream, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, stream.vbo);
    if (bytes > stream.capacity) {
        // Grows by half as much again, with a floor of 16384 bytes, so slowly growing batches do
        // not enlarge the buffer each time. A request for 20000 bytes makes 30000, and one for
        // 1000 on an empty buffer makes 16384.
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
    // Doubles from at least 1024 until the request fits, so 3000 quads give room for 4096. The
    // buffer does not shrink.
    size_t capacity = std::max<size_t>(quadIndexCapacity, 1024);
    while (capacity < quads) {
        capacity *= 2;
    }
    std::vector<uint32_t> indices(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
        const auto base = static_cast<uint32_t>(q * 4);
        // Two triangles share the diagonal from corner 0 to corner 2, so vertices must go round
        // the quad in order. Quad 2 starts at vertex 8 and gets 8, 9, 10, 8, 10, 11.
        const uint32_t pattern[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::memcpy(&indices[q * 6], pattern, sizeof(pattern));
    }
    // The index buffer binding belongs to the bound vertex array. Without this, the call below
    // would replace the index buffer of whichever array was in use.
    BindVao(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    quadIndexCapacity = capacity;
}


}  // namespace engine::gles
