#include "base/CoreRender/CoreRender/CRScreenOverlay.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/CoreRender/CoreRender/CREffect.h"
#include "base/CoreRender/CoreRender/CRGLStateCache.h"

namespace {
// Cairo's native-order words are B, G, R, A in memory here; the sampler swaps them back.
static_assert(std::endian::native == std::endian::little, "the overlay's pixels are read as little-endian words");

constexpr const char* kVertexShader = R"(
attribute vec2 position;
varying vec2 uv;
void main() {
    // Row 0 of the picture is the top of the screen.
    uv = vec2(position.x + 1.0, 1.0 - position.y) * 0.5;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
varying vec2 uv;
uniform sampler2D picture;
void main() {
    gl_FragColor = texture2D(picture, uv).bgra;
}
)";

constexpr float kQuad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
}  // namespace

CRScreenOverlay& CRScreenOverlay::instance() {
    static CRScreenOverlay overlay;
    return overlay;
}

bool CRScreenOverlay::prepare() {
    GLFunctions& gl = crGL();
    if (program_ != 0) return true;
    if (failed_) return false;
    const GLuint vertex = CRRenderPass::compileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = CRRenderPass::compileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0) {
        failed_ = true;
        return false;
    }
    const GLuint program = gl.createProgram();
    gl.attachShader(program, vertex);
    gl.attachShader(program, fragment);
    CRGLStateCache& cache = CRGLStateCache::instance();
    cache.linkProgram(program);
    gl.deleteShader(vertex);
    gl.deleteShader(fragment);
    GLint linked = GL_FALSE;
    gl.getProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::fprintf(stderr, "screen overlay: the program does not link\n");
        gl.deleteProgram(program);
        failed_ = true;
        return false;
    }
    program_ = program;
    position_ = cache.attributeLocation(program, "position");
    sampler_ = cache.uniformLocation(program, "picture");
    return true;
}

void CRScreenOverlay::set(const uint8_t* rows, int width, int height, int stride) {
    if (!rows || width <= 0 || height <= 0 || stride < width * 4) {
        shown_ = false;
        return;
    }
    if (!prepare()) return;
    GLFunctions& gl = crGL();
    CRGLStateCache& cache = CRGLStateCache::instance();
    if (texture_ == 0) gl.genTextures(1, &texture_);
    cache.setActiveTextureUnit(0);
    cache.bindTexture(GL_TEXTURE_2D, texture_);
    cache.setUnpackAlignment(4);
    std::vector<uint8_t> packed;
    const uint8_t* pixels = rows;
    if (stride != width * 4) {
        packed.resize(size_t(width) * 4 * size_t(height));
        for (int y = 0; y < height; ++y) std::memcpy(&packed[size_t(y) * width * 4], rows + size_t(y) * stride, size_t(width) * 4);
        pixels = packed.data();
    }
    if (width != width_ || height != height_) {
        gl.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        // One texel a pixel; a picture of any size needs edge clamping without mipmaps.
        cache.setTextureMinFilter(GL_NEAREST);
        cache.setTextureMagFilter(GL_NEAREST);
        cache.setTextureWrapS(GL_CLAMP_TO_EDGE);
        cache.setTextureWrapT(GL_CLAMP_TO_EDGE);
        width_ = width;
        height_ = height;
    } else {
        gl.texSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    shown_ = true;
}

void CRScreenOverlay::draw() {
    if (!shown_ || program_ == 0 || position_ < 0) return;
    CRGLStateCache& cache = CRGLStateCache::instance();
    // Client-memory arrays need no vertex array object and no array buffer bound.
    cache.unbindVertexArray();
    cache.bindBuffer(GL_ARRAY_BUFFER, 0);
    cache.useProgram(program_);
    cache.setDepthTest(false);
    cache.setStencilMode(0);
    cache.setCullMode(0);
    cache.setColorWrite(true);
    cache.setBlend(true);
    cache.setBlendFunction(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied
    cache.setActiveTextureUnit(0);
    cache.bindTexture(GL_TEXTURE_2D, texture_);
    cache.setUniformTextureUnit(sampler_, 0);
    crGL().vertexAttribPointer(static_cast<GLuint>(position_), 2, GL_FLOAT, GL_FALSE, 0, kQuad);
    cache.requestAttribute(position_);
    cache.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
    cache.releaseAttribute(position_);
}
