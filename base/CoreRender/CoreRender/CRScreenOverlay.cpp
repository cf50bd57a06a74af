#include "base/CoreRender/CoreRender/CRScreenOverlay.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "base/CoreRender/CoreRender/CREffect.h"
#include "base/CoreRender/CoreRender/CRGLStateCache.h"

namespace {
// Cairo's native-order words are B, G, R, A in memory here; the sampler swaps them back
// (a group's texture, drawn by GL, is in order already).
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
uniform float swap;
void main() {
    vec4 c = texture2D(picture, uv);
    gl_FragColor = mix(c, c.bgra, swap) * opacity;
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
    swap_ = cache.uniformLocation(program, "swap");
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
            if (p.kind != Picture::Kind::Picture) {
                pictures_.push_back(p);
                continue;
            }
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
    if (std::none_of(pictures_.begin(), pictures_.end(), [](const Picture& p) { return p.kind == Picture::Kind::GroupStart; }))
        freeGroupTargets();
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

void CRScreenOverlay::freeGroupTargets() {
    if (groupTargets_.empty()) return;
    GLFunctions& gl = crGL();
    CRGLStateCache::instance().unbindTexture(GL_TEXTURE_2D);
    for (GroupTarget& g : groupTargets_) {
        gl.deleteFramebuffers(1, &g.framebuffer);
        gl.deleteTextures(1, &g.texture.name);
    }
    groupTargets_.clear();
}

size_t CRScreenOverlay::groupEnd(size_t start) const {
    int depth = 0;
    for (size_t i = start; i < pictures_.size(); ++i) {
        if (pictures_[i].kind == Picture::Kind::GroupStart) ++depth;
        else if (pictures_[i].kind == Picture::Kind::GroupEnd && --depth == 0) return i;
    }
    return pictures_.size();
}

std::array<int, 4> CRScreenOverlay::groupBox(size_t start) const {
    float x0 = static_cast<float>(width_), y0 = static_cast<float>(height_), x1 = 0, y1 = 0;
    const size_t end = groupEnd(start);
    for (size_t i = start + 1; i < end; ++i) {
        const Picture& p = pictures_[i];
        if (p.kind != Picture::Kind::Picture) continue;
        for (const auto& c : p.corners) {
            x0 = std::min(x0, c[0]), y0 = std::min(y0, c[1]), x1 = std::max(x1, c[0]), y1 = std::max(y1, c[1]);
        }
    }
    int box[4] = {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), static_cast<int>(std::ceil(x1)),
                  static_cast<int>(std::ceil(y1))};
    const Picture& g = pictures_[start];
    const int limit[4] = {g.clipped ? g.clip[0] : 0, g.clipped ? g.clip[1] : 0, g.clipped ? g.clip[0] + g.clip[2] : width_,
                          g.clipped ? g.clip[1] + g.clip[3] : height_};
    box[0] = std::clamp(box[0], std::max(limit[0], 0), std::min(limit[2], width_));
    box[1] = std::clamp(box[1], std::max(limit[1], 0), std::min(limit[3], height_));
    box[2] = std::clamp(box[2], box[0], std::min(limit[2], width_));
    box[3] = std::clamp(box[3], box[1], std::min(limit[3], height_));
    return {box[0], box[1], box[2] - box[0], box[3] - box[1]};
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
    // What is drawn into now: the frame, or a group's texture holding its box.
    struct Target {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Open {
        Target box;
        size_t start;
    };
    std::vector<Open> open;
    Target target{0, 0, width_, height_};
    GLint frameBuffer = 0, viewport[4] = {0, 0, width_, height_};
    bool scissor = false;
    float swap = 1;
    auto setScissor = [&](bool on, const int* clip) {
        if (on != scissor) {
            scissor = on;
            on ? gl.enable(GL_SCISSOR_TEST) : gl.disable(GL_SCISSOR_TEST);
        }
        if (on) gl.scissor(clip[0] - target.x, target.height - (clip[1] - target.y) - clip[3], clip[2], clip[3]);
    };
    auto quad = [&](const float (*corners)[2], const float* texcoords, float opacity, float swapped) {
        float positions[8];
        for (int i = 0; i < 4; ++i) {
            positions[2 * i] = (corners[i][0] - static_cast<float>(target.x)) * 2 / static_cast<float>(target.width) - 1;
            positions[2 * i + 1] = 1 - (corners[i][1] - static_cast<float>(target.y)) * 2 / static_cast<float>(target.height);
        }
        if (swapped != swap) {
            swap = swapped;
            cache.setUniformFloats(swap_, 1, 1, &swap);
        }
        cache.setUniformFloats(opacity_, 1, 1, &opacity);
        gl.vertexAttribPointer(static_cast<GLuint>(position_), 2, GL_FLOAT, GL_FALSE, 0, positions);
        gl.vertexAttribPointer(static_cast<GLuint>(texcoord_), 2, GL_FLOAT, GL_FALSE, 0, texcoords);
        cache.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
    };
    cache.setUniformFloats(swap_, 1, 1, &swap);
    for (size_t i = 0; i < pictures_.size(); ++i) {
        const Picture& p = pictures_[i];
        if (p.kind == Picture::Kind::GroupStart) {
            const std::array<int, 4> box = groupBox(i);
            // Nothing of it shows, or the frame is not drawn (its pixels will not be read).
            if (box[2] <= 0 || box[3] <= 0 || !GLFunctions::rasterising()) {
                i = groupEnd(i);
                continue;
            }
            if (open.empty()) {
                gl.getIntegerv(GL_FRAMEBUFFER_BINDING, &frameBuffer);
                gl.getIntegerv(GL_VIEWPORT, viewport);
            }
            if (groupTargets_.size() <= open.size()) groupTargets_.emplace_back();
            GroupTarget& g = groupTargets_[open.size()];
            if (g.framebuffer == 0) {
                gl.genFramebuffers(1, &g.framebuffer);
                gl.genTextures(1, &g.texture.name);
            }
            cache.bindTexture(GL_TEXTURE_2D, g.texture.name);
            gl.bindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
            if (g.texture.width < box[2] || g.texture.height < box[3]) {
                // Grown only: a box that shrinks as its group scales keeps the texture.
                g.texture.width = std::max(g.texture.width, box[2]);
                g.texture.height = std::max(g.texture.height, box[3]);
                gl.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, g.texture.width, g.texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
                gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
                gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
                gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.texture.name, 0);
            }
            open.push_back({target, i});
            target = {box[0], box[1], box[2], box[3]};
            gl.viewport(0, 0, box[2], box[3]);
            setScissor(false, nullptr);
            const float* was = cache.clearColor();
            const float kept[4] = {was[0], was[1], was[2], was[3]};
            cache.setClearColor(0, 0, 0, 0);
            gl.clear(GL_COLOR_BUFFER_BIT);
            cache.setClearColor(kept[0], kept[1], kept[2], kept[3]);
            continue;
        }
        if (p.kind == Picture::Kind::GroupEnd) {
            if (open.empty()) continue;
            const Open o = open.back();
            open.pop_back();
            const Target box = target;
            target = o.box;
            const GroupTarget& g = groupTargets_[open.size()];
            gl.bindFramebuffer(GL_FRAMEBUFFER, open.empty() ? static_cast<GLuint>(frameBuffer) : groupTargets_[open.size() - 1].framebuffer);
            if (open.empty()) gl.viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
            else gl.viewport(0, 0, target.width, target.height);
            const Picture& start = pictures_[o.start];
            setScissor(start.clipped, start.clip);
            const float x0 = static_cast<float>(box.x), y0 = static_cast<float>(box.y);
            const float x1 = x0 + static_cast<float>(box.width), y1 = y0 + static_cast<float>(box.height);
            const float corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
            // GL's rows go up: the box's top row is its texture's row height - 1.
            const float u = static_cast<float>(box.width) / static_cast<float>(g.texture.width);
            const float v = static_cast<float>(box.height) / static_cast<float>(g.texture.height);
            const float texcoords[8] = {0, v, u, v, 0, 0, u, 0};
            cache.bindTexture(GL_TEXTURE_2D, g.texture.name);
            quad(corners, texcoords, start.opacity, 0);
            continue;
        }
        const Texture& t = textures_[p.id];
        if (t.name == 0) continue;
        setScissor(p.clipped, p.clip);
        cache.bindTexture(GL_TEXTURE_2D, t.name);
        quad(p.corners, kTexcoords, p.opacity, 1);
    }
    if (scissor) gl.disable(GL_SCISSOR_TEST);
    cache.releaseAttribute(position_);
    cache.releaseAttribute(texcoord_);
}
