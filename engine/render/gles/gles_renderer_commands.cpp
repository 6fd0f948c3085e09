// The renderer features' command buffers (blits, temporaries, globals, clears) with the camera
// alias and presenting (see gles_renderer.h), then sprites, clearing and read-back.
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

// ---- Command buffers --------------------------------------------------------------------------

bool GlesRenderer::ResolveIdentifier(const RenderTargetIdentifier& id, TargetBinding& binding,
                                     GLuint& texture, const std::string& bufferName) {
    // Fills two separate answers: the framebuffer to draw into, and the texture to sample. A true
    // result with texture 0 means the target can be drawn to but not read, so callers that sample
    // must check the texture as well.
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
                // The size comes from the target's descriptor, because BindTarget takes its
                // viewport and CopyTarget its rectangle from the binding.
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
        // An unset identifier fails without a warning, so the command that uses it is dropped
        // silently.
        case RenderTargetIdentifier::Kind::None:
            break;
    }
    return false;
}

// Runs one material pass over the whole destination as a single triangle with no vertex buffer.
// BindTarget sets the viewport to the full target, so a caller that wants only part of it must set
// the scissor first, as TryPresentFromAlias does. The program is made current before any uniform
// is set, since glUniform calls act on the current program.
void GlesRenderer::DrawFullScreen(GlProgram& program, const Material* material, GLuint source,
                                  int sourceWidth, int sourceHeight, const TargetBinding& destination) {
    BindTarget(destination);
    UseProgram(program);
    // Full-screen passes never test or write depth and never cull.
    PassState state = program.state;
    // Only the local copy changes. The program keeps its own depth and cull settings, and the
    // pass's blend mode still applies.
    state.depthTest = false;
    state.depthWrite = false;
    state.cull = CullMode::Off;
    ApplyState(state);
    SetCameraUniforms(program);
    ApplyProperties(program, material);
    // Bound after the material's properties, so the source wins if a property has put another
    // texture on the same unit. A program without this sampler has a negative unit, which
    // BindTexture ignores.
    BindTexture(program.mainTexUnit, source);
    if (program.mainTexelSize >= 0) {
        // The lower bound of 1 keeps the divisions below defined. A source of 200 by 100 gives
        // (0.005, 0.01, 200, 100): the size of one texel, then the size in texels.
        const auto w = static_cast<float>(std::max(sourceWidth, 1));
        const auto h = static_cast<float>(std::max(sourceHeight, 1));
        glUniform4f(program.mainTexelSize, 1.0f / w, 1.0f / h, w, h);
    }
    BindVao(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
}

// Copies colour between framebuffers without a shader, scaling when the sizes differ. It binds GL
// directly instead of going through BindTarget, so it must bring the cached target and scissor
// flag up to date itself.
void GlesRenderer::CopyTarget(const TargetBinding& source, const TargetBinding& destination) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.fbo);
    // A blit is clipped by the scissor rectangle of the draw framebuffer, so a clip left on would
    // copy only part of the image.
    if (scissorOn) {
        glDisable(GL_SCISSOR_TEST);
        scissorOn = false;
    }
    const bool sameSize = source.width == destination.width && source.height == destination.height;
    glBlitFramebuffer(0, 0, source.width, source.height, 0, 0, destination.width, destination.height,
                      GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    // GL_FRAMEBUFFER sets the read and draw bindings together again. BindTarget skips the GL call
    // when the cached framebuffer matches, so the cache must name what is really bound here.
    glBindFramebuffer(GL_FRAMEBUFFER, destination.fbo);
    currentTarget = destination;
    ++stats.drawCalls;
}

// The two shortcuts come first, because PrepareAccess would make the pending copy or bring the
// presented image back and so undo what they save. A plain copy from camera to temporary may only
// be noted, and a material blit from that temporary to the camera may draw straight into the final
// target. Everything else takes the general path below.
void GlesRenderer::Blit(const RenderCommand& command, const std::string& bufferName) {
    if (command.material == nullptr && TryAliasCameraCopy(command)) {
        return;
    }
    if (command.material != nullptr && TryPresentFromAlias(command)) {
        return;
    }
    // Both calls must come before ResolveIdentifier. Making the pending copy clears cameraAlias,
    // and that decides whether the temporary resolves to the camera's texture or to its own.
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
        // The scratch has the source's size, so this copy is not scaled and the passes see the
        // same texels as they would in the source.
        const TargetBinding scratchBinding{scratch->fbo, sourceBinding.width, sourceBinding.height};
        CopyTarget(sourceBinding, scratchBinding);
        source = scratch->color;
    }
    {
        const int passCount = std::max(command.material->PassCount(), 1);
        // A negative pass means all of them. With three passes, -1 runs 0 to 2 and 1 runs just
        // pass 1, while 5 logs the warning and the loop condition stops it before any draw. Each
        // pass samples the same source, not the result of the pass before it.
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
        // The draws that sample the scratch have already been issued, and GL keeps command order,
        // so a later user of this target cannot disturb them.
        scratch->inUse = false;
    }
}

// Replaces a plain copy of the camera image with a note of the temporary's name. Until the copy is
// really made, ResolveIdentifier hands out the camera's own texture for that name. It refuses once
// the image has been presented, because the current image then lies in the final target and not in
// the camera's texture.
bool GlesRenderer::TryAliasCameraCopy(const RenderCommand& command) {
    if (!usingIntermediate || cameraColor == nullptr || cameraPresented ||
        command.source.GetKind() != RenderTargetIdentifier::Kind::CameraTarget ||
        command.destination.GetKind() != RenderTargetIdentifier::Kind::Temporary) {
        return false;
    }
    const GlTarget* target = FindTemporary(command.destination.NameId());
    // Sampling the camera's texture in place of the copy gives the same result only at equal size;
    // otherwise the copy would have been scaled.
    if (target == nullptr || target->descriptor.width != cameraTarget.width ||
        target->descriptor.height != cameraTarget.height) {
        return false;
    }
    // One temporary can be pending at a time, so an earlier one gets its real copy before the name
    // is replaced. Repeating the copy for the same name changes nothing.
    if (cameraAlias != command.destination.NameId()) {
        MaterializeCameraAlias();
        cameraAlias = command.destination.NameId();
    }
    return true;
}

// Draws the closing effect directly into the final target while sampling the camera's texture,
// which saves both the copy to the temporary and the trip back through the intermediate target. On
// false nothing has been drawn, and Blit goes on with the general path.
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
    // A pass that does not exist is left to the general path, which logs the warning.
    if (last >= passCount) {
        return false;
    }
    // Every program is checked before the first draw, since giving up halfway would leave the
    // final target partly painted. The member vector keeps its storage from call to call.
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
    // The scissor is needed only when the camera covers part of the final target. With a target of
    // 1280 by 720 and a viewport 640 wide starting at x 640, drawing must not touch the left half.
    const bool fullViewport = viewportPixels.x <= 0.0f && viewportPixels.y <= 0.0f &&
                              viewportPixels.width >= static_cast<float>(finalTarget.width) &&
                              viewportPixels.height >= static_cast<float>(finalTarget.height);
    for (GlProgram* program : programs) {
        SetScissor(fullViewport ? std::nullopt : std::optional<Rect>(viewportPixels));
        DrawFullScreen(*program, command.material, cameraColor->color, cameraTarget.width,
                       cameraTarget.height, finalTarget);
    }
    SetScissor(std::nullopt);
    // From here on the current camera image is the one in the final target. The alias stays set,
    // so the temporary still reads the unprocessed image in the camera's texture.
    cameraPresented = true;
    return true;
}

// Makes the copy that TryAliasCameraCopy put off. It must run before anything overwrites the
// camera's texture or the temporary, and does nothing when no copy is pending.
void GlesRenderer::MaterializeCameraAlias() {
    if (cameraAlias < 0) {
        return;
    }
    const int name = cameraAlias;
    // Cleared before the lookup, so the alias ends even if the temporary is gone.
    cameraAlias = -1;
    if (GlTarget* target = FindTemporary(name); target != nullptr && cameraColor != nullptr) {
        CopyTarget({cameraColor->fbo, cameraTarget.width, cameraTarget.height},
                   {target->fbo, target->descriptor.width, target->descriptor.height});
    }
}

// Reverses TryPresentFromAlias by copying the presented image from the final target back into the
// camera's texture, so later commands can read it or draw over it. It covers just the camera's
// viewport rectangle, at the same coordinates on both sides, so nothing is scaled.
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
    // No real viewport has these values, so the next SetViewport is sure to reach GL.
    currentViewport = {-1, -1, -1, -1};
    ++stats.drawCalls;
}

// Ends both shortcuts: the temporary then owns its copy, and the camera's texture holds the
// current image.
void GlesRenderer::SettleCameraImage() {
    // Bringing the presented image back overwrites the camera's texture, which a pending copy still reads.
    MaterializeCameraAlias();
    UnpresentCamera();
}

// Call this for each target a command is about to use, before resolving it. It settles the put-off
// work that the access would otherwise expose or destroy.
void GlesRenderer::PrepareAccess(const RenderTargetIdentifier& id, bool write) {
    switch (id.GetKind()) {
        case RenderTargetIdentifier::Kind::CameraTarget:
            // A write would change the texture that the pending copy still reads, so the copy is
            // made even if nothing was presented. A plain read can leave the alias alone, as the
            // image does not change.
            if (write) {
                MaterializeCameraAlias();
                UnpresentCamera();
            } else if (cameraPresented) {
                SettleCameraImage();
            }
            break;
        case RenderTargetIdentifier::Kind::Temporary:
            // The copy goes in first, so that what the command draws lands on top of it. Reading
            // needs no work here, because ResolveIdentifier redirects the name to the camera's
            // texture.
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

// Runs the commands in recorded order. Temporaries are known by name id through activeTemporaries,
// so a command can use one only after its GetTemporaryRT.
void GlesRenderer::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    for (const RenderCommand& command : buffer.Commands()) {
        switch (command.type) {
            case RenderCommandType::GetTemporaryRT: {
                // Taking the name again discards its old contents, so the pending copy is dropped
                // instead of made.
                if (command.nameId == cameraAlias) {
                    cameraAlias = -1;
                }
                // Any target held under this name is released first, so that the name refers to
                // the new one.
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
                // Texture 0 marks a target that cannot be sampled, such as a camera drawing
                // straight to the screen. Nothing is published then, and an earlier texture under
                // the same id stays.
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
                    // ApplyProperties adds this counter to the version of the shader globals, so
                    // the uniform values a program holds count as stale afterwards.
                    ++commandGlobalsVersion;
                }
                break;
            }
            case RenderCommandType::SetGlobalFloat:
                // Floats and vectors go into the shared ShaderGlobals, unlike published textures,
                // which stay in this renderer's commandGlobals.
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
                    // Clears colour alone and leaves any depth as it was.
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
    // Framebuffer 0 is the screen, used when no target is given.
    TargetBinding binding{0, ScreenWidth(), ScreenHeight()};
    if (target != nullptr) {
        GlTarget* gl = ResolveTarget(*target);
        binding = {gl->fbo, target->Width(), target->Height()};
    }
    BindTarget(binding);
    UseProgram(*program);
    ApplyState(program->state);
    if (program->targetSize >= 0) {
        // The shader gets the size reported by the batch, which need not equal the size of the
        // bound target. It is at least 1 in each direction.
        glUniform2f(program->targetSize, static_cast<float>(std::max(batch.TargetWidth(), 1)),
                    static_cast<float>(std::max(batch.TargetHeight(), 1)));
    }
    // The shared index buffer must cover the whole batch before the first draw, since each call
    // below picks its quads by position in it.
    EnsureQuadIndices(static_cast<size_t>(batch.QuadCount()));
    // All vertices go up once, and the calls then draw ranges of them by firstQuad and quadCount.
    UploadStream(spriteStream, batch.Vertices().data(), batch.Vertices().size() * sizeof(SpriteVertex));
    BindTexture(program->glyphAtlasUnit, ResolveTexture(GlyphAtlas::Shared().GetTexture().get()));
    for (const SpriteDrawCall& call : batch.DrawCalls()) {
        BindTexture(program->textureUnit, ResolveTexture(call.texture));
        // A call without a clip switches the scissor off, so the clip of the previous call does
        // not carry over.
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
    // glClear obeys both the scissor and the depth mask, so the clip is switched off here and
    // depth writing is switched on below; otherwise part of the target or all of its depth would
    // survive.
    SetScissor(std::nullopt);
    // Starting from the current state means that only the depth mask needs to change. Going
    // through ApplyState keeps the cache in step with GL.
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
    // Allocates four bytes per pixel, just what the RGBA read below fills. GL returns the bottom
    // row first, which is also the row order of Image, so no flip is needed.
    out = Image(binding.width, binding.height);
    glReadPixels(0, 0, binding.width, binding.height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine::gles
