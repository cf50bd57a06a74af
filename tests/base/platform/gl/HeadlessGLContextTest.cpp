#include <gtest/gtest.h>

#include <filesystem>

#include "base/platform/gl/PngWriter.h"
#include "tests/test_support/GLTestContext.h"
#include "tests/test_support/PngFile.h"
#include "tests/test_support/TempDirectory.h"

TEST(HeadlessGLContext, IsATrueES2ContextWithTheExtensionsTheCoreUses) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    const auto* version = reinterpret_cast<const char*>(context.functions().getString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(std::string(version).rfind("OpenGL ES 2.0", 0), 0u) << version;
    EXPECT_TRUE(context.hasExtension("GL_OES_vertex_array_object"));
    EXPECT_TRUE(context.hasExtension("GL_OES_packed_depth_stencil"));
    EXPECT_FALSE(context.hasExtension("GL_IMG_texture_compression_pvrtc"));
    EXPECT_FALSE(context.hasExtension("GL_OES_vertex_array"));  // a prefix is not a name
}

TEST(HeadlessGLContext, ReadsBackWhatWasDrawnBottomRowFirst) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    GLFunctions& gl = context.functions();
    gl.clearColor(0, 0, 1, 1);
    gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    gl.enable(GL_SCISSOR_TEST);
    gl.scissor(0, 0, context.width(), 1);
    gl.clearColor(1, 0, 0, 1);
    gl.clear(GL_COLOR_BUFFER_BIT);
    gl.disable(GL_SCISSOR_TEST);
    EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::vector<uint8_t> pixels = context.readPixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(context.width() * context.height() * 4));
    const size_t top = static_cast<size_t>(context.height() - 1) * static_cast<size_t>(context.width()) * 4;
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + top, pixels.begin() + top + 4),
              (std::vector<uint8_t>{0, 0, 255, 255}));

    // The file shows the picture the right way up: the red row at the bottom.
    TempDirectory folder;
    const std::string path = folder.path() + "/frame.png";
    ASSERT_TRUE(writePng(path, context.width(), context.height(), pixels.data(), true));
    PngPicture picture;
    ASSERT_TRUE(readPng(path, picture));
    ASSERT_EQ(picture.width, context.width());
    const size_t bottom = static_cast<size_t>(picture.height - 1) * static_cast<size_t>(picture.width) * 4;
    EXPECT_EQ(picture.rgba[bottom], 255);
    EXPECT_EQ(picture.rgba[2], 255);
}

TEST(HeadlessGLContext, AContextKeepsDrawingAfterAnotherOneOfTheProcessIsGone) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    // Both use the process's one surfaceless display.
    HeadlessGLContext::create(8, 8).reset();
    context.makeCurrent();
    GLFunctions& gl = context.functions();
    gl.clearColor(0, 1, 0, 1);
    gl.clear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::vector<uint8_t> pixels = context.readPixels();
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{0, 255, 0, 255}));
}

TEST(PngWriter, AnUnwritablePathFailsAndLeavesNothing) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_FALSE(writePng("/nonexistent-folder/x.png", 1, 1, pixel, false));
    EXPECT_FALSE(writePng("/tmp/never.png", 0, 1, pixel, false));
    EXPECT_FALSE(std::filesystem::exists("/tmp/never.png"));
}
