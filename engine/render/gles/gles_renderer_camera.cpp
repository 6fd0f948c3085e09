// One camera's frame: set-up, culling and the passes (opaques, sky, shadows, billboards, texts,
// transparents, overlay) and its end.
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

// ---- Camera frame -----------------------------------------------------------------------------

void GlesRenderer::BeginCamera(const FrameDescription& description, RenderTexture* target, bool intermediate,
                               const RenderTextureDescriptor& descriptor) {
    // The description is kept by pointer, not copied, so the caller's object must stay alive until
    // EndCamera sets the pointer back to null.
    frame = &description;
    ++cameraStamp;
    if (target != nullptr) {
        GlTarget* gl = ResolveTarget(*target);
        finalTarget = {gl->fbo, target->Width(), target->Height()};
    } else {
        // Framebuffer 0 is the default framebuffer, so with no target the frame ends up on the
        // screen.
        finalTarget = {0, ScreenWidth(), ScreenHeight()};
    }
    usingIntermediate = intermediate;
    cameraAlias = -1;
    cameraPresented = false;
    // Textures published during an earlier camera must not leak into this one. The single version
    // bump covers both this clearing and the depth texture added further down, since nothing in
    // between reads the list.
    commandGlobals.clear();
    ++commandGlobalsVersion;
    if (intermediate) {
        // The caller decides the size and nothing else here; the last two fields are fixed. The
        // intermediate target is therefore kept from camera to camera until a different size is
        // asked for.
        const RenderTextureDescriptor wanted{descriptor.width, descriptor.height, 24, FilterMode::Bilinear};
        if (cameraColor == nullptr || !(cameraColor->descriptor == wanted)) {
            cameraColor = std::make_unique<GlTarget>();
            cameraColor->alive = alive;
            std::string error;
            if (!cameraColor->Create(wanted, error)) {
                Log::Error("Camera target: " + error);
            }
            // The new target may be given GL names that the caches still remember from the old
            // one, so both the texture cache and the cached framebuffer are made to forget what
            // they hold.
            InvalidateTextureCache();
            currentTarget.fbo = ~0u;
        }
        cameraTarget = {cameraColor->fbo, wanted.width, wanted.height};
        commandGlobals.emplace_back(PropertyToId("_CameraDepthTexture"), cameraColor->depth);
    } else {
        // Without an intermediate target the camera draws straight into its final target, and
        // EndCamera has nothing to copy.
        cameraTarget = finalTarget;
    }

    // Viewport and projection are worked out from the final target, even when the camera draws
    // into the intermediate one. EndCamera copies the viewport to the same coordinates, so both
    // targets have to share one pixel layout.
    const Vector2 size(static_cast<float>(finalTarget.width), static_cast<float>(finalTarget.height));
    const Rect pixels = description.camera.PixelRect(size);
    // Viewport, scissor and blit calls take whole pixels. Rounding here means the later casts to
    // int drop nothing: a width of 639.5 becomes 640, where a cast alone would give 639.
    viewportPixels =
        Rect{std::round(pixels.x), std::round(pixels.y), std::round(pixels.width), std::round(pixels.height)};
    viewProjection = description.camera.ViewProjection(size);
    cameraPosition = description.camera.Position();
    // Visible tests against these planes, so culling is valid only after this point and for this
    // camera.
    frustum = FrustumPlanes(viewProjection);

    if (intermediate &&
        (description.clear == ClearMode::DepthOnly || description.clear == ClearMode::Nothing)) {
        // Passes read the intermediate target: start it from what the final target holds.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, finalTarget.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, cameraTarget.fbo);
        glBlitFramebuffer(0, 0, finalTarget.width, finalTarget.height, 0, 0, cameraTarget.width,
                          cameraTarget.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // The blit bound framebuffers behind the cache's back. Without this reset,
        // BindCameraTarget could take its target for already bound and skip the bind.
        currentTarget.fbo = ~0u;
    }
    BindCameraTarget();
    // glClear ignores the viewport but obeys the scissor. A camera that covers part of the target
    // needs the scissor to keep its clear off the pixels of other cameras; a full-size one can do
    // without.
    const bool fullViewport = viewportPixels.x <= 0.0f && viewportPixels.y <= 0.0f &&
                              viewportPixels.width >= static_cast<float>(cameraTarget.width) &&
                              viewportPixels.height >= static_cast<float>(cameraTarget.height);
    SetScissor(fullViewport ? std::nullopt : std::optional<Rect>(viewportPixels));
    GLbitfield mask = 0;
    if (description.clear == ClearMode::Sky || description.clear == ClearMode::SolidColor) {
        // In sky mode the target is first filled with the horizon colour. That colour stays as the
        // background if the sky program cannot be had, because DrawSky then returns without
        // drawing.
        const Color c =
            description.clear == ClearMode::Sky ? description.sky.horizon : description.clearColor;
        glClearColor(c.r, c.g, c.b, c.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (description.clear != ClearMode::Nothing) {
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask != 0) {
        // glClear leaves depth untouched while depth writes are masked, and a transparent pass may
        // have left them off. The rest of the cached state is kept so that this changes no more
        // than it must.
        PassState writable = stateKnown ? currentState : PassState{};
        writable.depthWrite = true;
        ApplyState(writable);
        glClear(mask);
    }
    // The scissor was needed for the clear alone; left on, it would also clip later draws and
    // blits.
    SetScissor(std::nullopt);
}

// Tests a bounding sphere against the six frustum planes. The sphere takes in the whole box, so an
// item just outside the view may still be drawn, which costs time but not correctness. The item's
// mesh must not be null; callers check that first.
bool GlesRenderer::Visible(const DrawItem& item) const {
    const Bounds& bounds = item.mesh->GetBounds();
    const Vector3 centre = Vector3(item.model * Vector4(bounds.Center(), 1.0f));
    // The lengths of the first three matrix columns are the scales along the axes. Taking the
    // largest keeps the sphere big enough under uneven scale: a box of size (2, 2, 1) has a half
    // diagonal of 1.5, and scale (1, 2, 1) makes the radius 3.
    const float scale = std::max({glm::length(Vector3(item.model[0])), glm::length(Vector3(item.model[1])),
                                  glm::length(Vector3(item.model[2]))});
    float radius = glm::length(bounds.Size()) * 0.5f * scale;
    if (item.bones != nullptr) {
        radius *= 2.0f;  // posed limbs may leave the rest-pose bounds
    }
    for (const Vector4& plane : frustum) {
        // This reads the planes as having unit normals that point inwards. With radius 2, a centre
        // 3 units behind a plane gives -3 < -2 and is culled, while one 1 unit behind still
        // reaches into view.
        if (glm::dot(Vector3(plane), centre) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

// Draws the entries in the order given, so the caller must have sorted them. Each entry's program
// served as a sort key at most; the program is looked up again here for every pass.
void GlesRenderer::DrawItems(std::vector<SortEntry>& entries, bool transparent) {
    for (const SortEntry& entry : entries) {
        const DrawItem& item = *entry.item;
        const Material& material = *entry.material;
        // DrawOpaques uses the same condition for its sort key. Keep the two alike, or items get
        // grouped by a program they are not drawn with.
        const bool skinned = item.bones != nullptr && item.boneCount > 0;
        // A material that reports no passes is still tried with pass 0.
        const int passes = std::max(material.PassCount(), 1);
        GlMesh* mesh = Resolve(*item.mesh);
        if (mesh->indexCount == 0) {
            continue;
        }
        for (int pass = 0; pass < passes; ++pass) {
            // A pass without a program is skipped on its own, and the item's other passes still
            // draw.
            GlProgram* program = MaterialProgram(material, pass, skinned);
            if (program == nullptr) {
                continue;
            }
            UseProgram(*program);
            // This is a copy, so the changes made for the transparent queue do not stick to the
            // program, which opaque items may share.
            PassState state = program->state;
            // The transparent queue blends even when the shader asks for no blending, but keeps a
            // blend mode the shader did choose. Depth writes are off so that one transparent
            // surface cannot hide another drawn after it.
            if (transparent) {
                if (state.blend == BlendMode::Off) {
                    state.blend = BlendMode::Alpha;
                }
                state.depthWrite = false;
            }
            ApplyState(state);
            // Uniform calls act on the program in use, so everything from here on relies on
            // UseProgram having run first.
            SetCameraUniforms(*program);
            ApplyProperties(*program, &material);
            BindVao(mesh->vao);
            if (program->model >= 0) {
                glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(item.model));
            }
            if (program->normalMatrix >= 0) {
                // Normals need the inverse transpose to stay perpendicular to the surface under
                // uneven scale. With scale (2, 1, 1) the x part of a normal is multiplied by 0.5,
                // not by 2.
                const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
                glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            }
            if (skinned && program->bones >= 0) {
                // Matrices beyond MaxBones are not uploaded.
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
    // If the frame was already presented to the final target, the camera's own image is stale and
    // has to be restored before anything is drawn over it.
    SettleCameraImage();
    BindCameraTarget();
    sortScratch.clear();
    for (const DrawItem& item : description.items) {
        if (item.mesh == nullptr || item.material == nullptr ||
            item.material->Queue() != RenderQueue::Opaque || !Visible(item)) {
            continue;
        }
        const bool skinned = item.bones != nullptr && item.boneCount > 0;
        // The program of the first pass stands for the whole material in the sort. It may be null;
        // such entries simply end up next to each other, and DrawItems skips the passes that have
        // no program.
        GlProgram* program = MaterialProgram(*item.material, 0, skinned);
        sortScratch.push_back(SortEntry{&item, item.material, program});
    }
    // Group by program, then material, then mesh: each change of one costs state changes.
    std::sort(sortScratch.begin(), sortScratch.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.program != b.program) {
            // The pointer order means nothing in itself; it serves to bring equal values together.
            return a.program < b.program;
        }
        if (a.material != b.material) {
            return a.material < b.material;
        }
        return a.item->mesh < b.item->mesh;
    });
    DrawItems(sortScratch, false);
    // The sky comes after the opaque items, so its pass state has to test depth, or it would cover
    // them.
    if (description.clear == ClearMode::Sky) {
        DrawSky(description);
    }
}

// Fills the viewport with one triangle and hands the shader a view direction for each of its
// corners.
void GlesRenderer::DrawSky(const FrameDescription& description) {
    GlProgram* program = BuiltinProgram(shader_names::Sky);
    if (program == nullptr) {
        return;
    }
    UseProgram(*program);
    ApplyState(program->state);
    SetCameraUniforms(*program);
    const Vector2 size(static_cast<float>(finalTarget.width), static_cast<float>(finalTarget.height));
    // The clamp keeps the half angle below 90 degrees, where the tangent has no finite value. A
    // field of view of 60 degrees gives tan 30, about 0.577.
    const float tanHalf =
        std::tan(std::clamp(description.camera.fieldOfView, 0.01f, 179.0f) * math::Deg2Rad * 0.5f);
    const float aspect = description.camera.Aspect(size);
    // The 3x3 part leaves out the camera's position, so the sky turns with the camera but does not
    // shift as it moves.
    const glm::mat3 rotation(description.camera.cameraToWorld);
    // In clip space this triangle reaches past the screen and covers the whole square from -1 to
    // 1. Directions are linear in the corner position, so interpolation is exact: the screen
    // centre weighs the corners 1/2, 1/4 and 1/4, which gives (0, 0), the forward direction.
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
    // The draw reads no vertex buffer. Binding the empty vertex array keeps attributes of the
    // previous mesh out of it.
    BindVao(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
}

// Draws a range of quads already uploaded to the stream. The caller must have called
// EnsureQuadIndices for enough quads and set program, state and uniforms.
void GlesRenderer::DrawQuadStream(StreamBuffer& stream, GlProgram& program, size_t firstQuad,
                                  size_t quadCount) {
    (void)program;
    BindVao(stream.vao);
    // Each quad takes six 32-bit indices, or 24 bytes, so a range that starts at quad 2 begins at
    // byte 48.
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
        // The small lift, together with the polygon offset below, keeps the flat quad from
        // flickering against ground at the same height.
        const Vector3 c = shadow.position + Vector3(0.0f, 0.02f, 0.0f);
        const float r = shadow.radius;
        const Vector3 corners[4] = {c + Vector3(-r, 0, -r), c + Vector3(-r, 0, r), c + Vector3(r, 0, r),
                                    c + Vector3(r, 0, -r)};
        // Corners run low-low, low-high, high-high, high-low. Billboards and texts use the same
        // order, because all three share one index buffer.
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
    // Polygon offset is switched directly, outside PassState, so it must be turned off again here
    // or later draws would inherit it.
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
            // False sorts before true, so alpha-blended billboards are drawn before additive ones.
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
        // Turns the camera's right and up axes by the billboard's angle and scales them to half
        // its size. At 90 degrees, r points along up and u along minus right.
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
    // All billboards are uploaded at once in sorted order, so a position in orderScratch is also
    // the quad's number in the stream.
    EnsureQuadIndices(billboards.size());
    UploadStream(quadStream, quadScratch.data(), quadScratch.size() * sizeof(QuadVertex));
    UseProgram(*program);
    SetCameraUniforms(*program);
    ApplyProperties(*program, nullptr);
    size_t runStart = 0;
    // The loop runs one step past the last entry to draw the final run. With textures A, A, B it
    // draws quads 0 and 1 at i = 2, then quad 2 at i = 3.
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
        // Billboards without a texture use the puff texture. They share a null pointer in the
        // sort, so they still form runs of their own.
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
    // The quads of all texts are gathered into one stream and go out in a single draw, which works
    // because they share one atlas. They are drawn in submission order, not by depth.
    quadScratch.clear();
    const Texture& atlas = *GlyphAtlas::Shared().GetTexture();
    for (const WorldTextItem& text : description.texts) {
        TextSettings settings;
        settings.font = text.font;
        settings.size = text.size;
        settings.alignment = text.alignment;
        settings.verticalAlignment = text.verticalAlignment;
        LayoutText(text.text, settings, textScratch);
        // A text that faces the camera is laid out along the camera's own axes, so it stays
        // parallel to the image plane; others use their own rotation.
        const Vector3 right = text.faceCamera ? description.camera.Right() : text.rotation * Vector3(1, 0, 0);
        const Vector3 up = text.faceCamera ? description.camera.Up() : text.rotation * Vector3(0, 1, 0);
        // Zero or negative widths give no outline, and large ones stop at 0.45.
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
                // Atlas corners are in texels and become 0 to 1 coordinates: texel 128 in an atlas
                // 512 wide gives 0.25.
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
    // Shadows go first so that transparent items, billboards and texts blend over them. These
    // groups are not sorted against each other.
    DrawShadows(description);
    sortScratch.clear();
    const Matrix4 view = description.camera.WorldToCamera();
    for (const DrawItem& item : description.items) {
        if (item.mesh == nullptr || item.material == nullptr ||
            item.material->Queue() != RenderQueue::Transparent || !Visible(item)) {
            continue;
        }
        const Vector3 centre = Vector3(item.model * Vector4(item.mesh->GetBounds().Center(), 1.0f));
        // The program stays null, as the order here depends on depth alone and DrawItems finds the
        // programs itself.
        SortEntry entry{&item, item.material, nullptr};
        // Depth is measured at the centre of the bounds, and larger means farther: an item at 12
        // is drawn before one at 5, whatever their sizes.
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
    // The overlay is drawn before the copy below, so the copy carries it to the final target.
    if (description.overlay.a > 0.0f) {
        DrawOverlay(description.overlay);
    }
    // After presenting, the final target already holds the finished image, and this copy would
    // overwrite it with the camera's stale one.
    if (usingIntermediate && !cameraPresented) {
        const int x = static_cast<int>(viewportPixels.x);
        const int y = static_cast<int>(viewportPixels.y);
        const int x1 = x + static_cast<int>(viewportPixels.width);
        const int y1 = y + static_cast<int>(viewportPixels.height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, cameraTarget.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, finalTarget.fbo);
        // Source and destination rectangles are the same, so pixels are copied one to one and the
        // final target outside the viewport is left alone.
        glBlitFramebuffer(x, y, x1, y1, x, y, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // GL_FRAMEBUFFER sets both the read and the draw binding, which brings GL back in line
        // with the cached target. The viewport is marked unknown so that it will be set anew.
        glBindFramebuffer(GL_FRAMEBUFFER, finalTarget.fbo);
        currentTarget = finalTarget;
        currentViewport = {-1, -1, -1, -1};
        ++stats.drawCalls;
    }
    // Temporaries that no command released go back to the pool here, ready for the next camera.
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
        // The pending copy must be made before the overlay changes the camera's colours, or the
        // temporary would show the overlay too.
        MaterializeCameraAlias();
        target.fbo = cameraColor->colorOnlyFbo;
    }
    BindTarget(target);
    // The target may be the final one rather than the camera's, so the viewport is set explicitly
    // to confine the overlay to this camera's area.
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

}  // namespace engine::gles
