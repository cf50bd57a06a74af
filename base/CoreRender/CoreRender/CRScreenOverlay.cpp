#include "base/CoreRender/CoreRender/CRScreenOverlay.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "base/CoreRender/CoreRender/CREffect.h"
#include "base/CoreRender/CoreRender/CRGLStateCache.h"

namespace {
// Cairo's native-order words are B, G, R, A in memory here; the sampler swaps them back.
static_assert(std::endian::native == std::endian::little, "the overlay's pixels are read as little-endian words");

constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 texcoord;
varying vec2 uv;
void main() {
    uv = texcoord;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
varying vec2 uv;
uniform sampler2D picture;
uniform float opacity;
void main() {
    gl_FragColor = texture2D(picture, uv).bgra * opacity;
}
)";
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
    texcoord_ = cache.attributeLocation(program, "texcoord");
    sampler_ = cache.uniformLocation(program, "picture");
    opacity_ = cache.uniformLocation(program, "opacity");
    return true;
}

void CRScreenOverlay::set(const std::vector<Picture>& pictures, int width, int height) {
    GLFunctions& gl = crGL();
    CRGLStateCache& cache = CRGLStateCache::instance();
    pictures_.clear();
    width_ = width;
    height_ = height;
    std::unordered_set<uint64_t> kept;
    if (width > 0 && height > 0 && !pictures.empty() && prepare()) {
        std::vector<uint8_t> packed;
        for (const Picture& p : pictures) {
            if (p.width <= 0 || p.height <= 0) continue;
            Texture& t = textures_[p.id];
            kept.insert(p.id);
            if (!p.rows && t.name == 0) continue;  // never uploaded: nothing to show
            cache.setActiveTextureUnit(0);
            if (t.name == 0) gl.genTextures(1, &t.name);
            cache.bindTexture(GL_TEXTURE_2D, t.name);
            if (p.rows && p.stride >= p.width * 4) {
                cache.setUnpackAlignment(4);
                const uint8_t* pixels = p.rows;
                if (p.stride != p.width * 4) {
                    packed.resize(size_t(p.width) * 4 * size_t(p.height));
                    for (int y = 0; y < p.height; ++y)
                        std::memcpy(&packed[size_t(y) * p.width * 4], p.rows + size_t(y) * p.stride, size_t(p.width) * 4);
                    pixels = packed.data();
                }
                if (p.width != t.width || p.height != t.height) {
                    gl.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
                    // A picture of any size needs edge clamping without mipmaps.
                    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                    t.width = p.width;
                    t.height = p.height;
                    t.smooth = !p.exact;
                    const GLint filter = t.smooth ? GL_LINEAR : GL_NEAREST;
                    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
                    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
                } else {
                    gl.texSubImage2D(GL_TEXTURE_2D, 0, 0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
                }
            }
            if (t.smooth != !p.exact) {
                t.smooth = !p.exact;
                const GLint filter = t.smooth ? GL_LINEAR : GL_NEAREST;
                gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
                gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            }
            pictures_.push_back(p);
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (kept.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second.name != 0) {
            cache.unbindTexture(GL_TEXTURE_2D);
            gl.deleteTextures(1, &it->second.name);
        }
        it = textures_.erase(it);
    }
}

void CRScreenOverlay::draw() {
    if (pictures_.empty() || program_ == 0 || position_ < 0 || texcoord_ < 0) return;
    GLFunctions& gl = crGL();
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
    cache.setUniformTextureUnit(sampler_, 0);
    cache.requestAttribute(position_);
    cache.requestAttribute(texcoord_);
    static constexpr float kTexcoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
    bool scissor = false;
    for (const Picture& p : pictures_) {
        const Texture& t = textures_[p.id];
        if (t.name == 0) continue;
        float positions[8];
        for (int i = 0; i < 4; ++i) {
            positions[2 * i] = p.corners[i][0] * 2 / width_ - 1;
            positions[2 * i + 1] = 1 - p.corners[i][1] * 2 / height_;
        }
        if (p.clipped != scissor) {
            scissor = p.clipped;
            scissor ? gl.enable(GL_SCISSOR_TEST) : gl.disable(GL_SCISSOR_TEST);
        }
        if (p.clipped) gl.scissor(p.clip[0], height_ - p.clip[1] - p.clip[3], p.clip[2], p.clip[3]);
        cache.bindTexture(GL_TEXTURE_2D, t.name);
        cache.setUniformFloats(opacity_, 1, 1, &p.opacity);
        gl.vertexAttribPointer(static_cast<GLuint>(position_), 2, GL_FLOAT, GL_FALSE, 0, positions);
        gl.vertexAttribPointer(static_cast<GLuint>(texcoord_), 2, GL_FLOAT, GL_FALSE, 0, kTexcoords);
        cache.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    if (scissor) gl.disable(GL_SCISSOR_TEST);
    cache.releaseAttribute(position_);
    cache.releaseAttribute(texcoord_);
}
