#pragma once
// One offscreen GLES 3.0 context per test program (SDL's offscreen driver, so no display is
// needed), with a GLES renderer on it. Tests that draw skip when no context can be made at all.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/frame.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace engine::testing {

class GlTestContext {
public:
    static bool Available();
    static const std::string& Reason();
    static Renderer& GetRenderer();
};

// Renders the frame into a new render texture of that size and reads it back.
Image RenderToImage(const FrameDescription& frame, int width, int height);
// Writes the image to $SIZESHIFT_RENDER_DUMP/<name>.png when that variable is set, to look at.
void DumpImage(const Image& image, const std::string& name);

}  // namespace engine::testing

#define SIZESHIFT_REQUIRE_GL()                                                                        \
    do {                                                                                              \
        if (!::engine::testing::GlTestContext::Available()) {                                         \
            GTEST_SKIP() << "No OpenGL ES 3 context: " << ::engine::testing::GlTestContext::Reason(); \
        }                                                                                             \
    } while (false)
