#include <gtest/gtest.h>

#include "base/platform/gl/RecordingGLFunctions.h"

TEST(RecordingGLFunctions, LogsNumericArgumentsAndSkipsPointers) {
    RecordingGLFunctions gl;
    const uint8_t pixels[4] = {};
    gl.bindTexture(GL_TEXTURE_2D, 5);
    gl.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    gl.clearColor(0.5f, 0, 0, 1);
    gl.finish();
    EXPECT_EQ(gl.transcript(),
              "bindTexture(3553, 5)\n"
              "texImage2D(3553, 0, 6408, 1, 1, 0, 6408, 5121)\n"
              "clearColor(0.5, 0, 0, 1)\n"
              "finish()\n");
    EXPECT_EQ(gl.count("bindTexture"), 1u);
    gl.clear();
    EXPECT_EQ(gl.count("bindTexture"), 0u);
    EXPECT_EQ(gl.totalCalls(), 4u);
}

TEST(RecordingGLFunctions, HandsOutNamesPerKindAndLocationsPerProgram) {
    RecordingGLFunctions gl;
    GLuint textures[3] = {}, buffers[2] = {};
    gl.genTextures(3, textures);
    gl.genBuffers(2, buffers);
    EXPECT_EQ(textures[0], 1u);
    EXPECT_EQ(textures[2], 3u);
    EXPECT_EQ(buffers[1], 2u);
    const GLuint program = gl.createProgram();
    const GLuint other = gl.createProgram();
    EXPECT_NE(program, other);
    EXPECT_EQ(gl.getUniformLocation(program, "a"), 0);
    EXPECT_EQ(gl.getUniformLocation(program, "b"), 1);
    EXPECT_EQ(gl.getUniformLocation(program, "a"), 0);
    EXPECT_EQ(gl.getUniformLocation(other, "b"), 0);
    gl.setLocation(program, "absent", -1);
    EXPECT_EQ(gl.getAttribLocation(program, "absent"), -1);
    EXPECT_EQ(gl.checkFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GLFunctions, TheTableBeforeAnyContextDoesNothing) {
    GLFunctions::setCurrent(nullptr);
    GLFunctions& gl = GLFunctions::current();
    GLuint name = 7;
    gl.genTextures(1, &name);
    EXPECT_EQ(name, 7u);
    EXPECT_EQ(gl.createProgram(), 0u);
    EXPECT_EQ(gl.getString(GL_EXTENSIONS), nullptr);
    RecordingGLFunctions recording;
    GLFunctions::setCurrent(&recording);
    GLFunctions::current().flush();
    EXPECT_EQ(recording.count("flush"), 1u);
    GLFunctions::setCurrent(nullptr);
}
