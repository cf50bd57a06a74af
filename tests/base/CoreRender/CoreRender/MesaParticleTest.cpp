// A seeded frame of sprites with trails on Mesa: the same every run, and the same pixels as
// its vertex array drawn by a hand-written GLES2 loop; a seeded scheme file encoded by protoc
// draws the same frame every run.
#include <array>
#include <vector>

#include "base/CoreRender/CoreRender/CRParticle2Emitter.h"
#include "base/CoreRender/FileFormats/Particle/proto/CRParticle2Scheme.pb.h"
#include "base/platform/gl/PngWriter.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/base/CoreRender/CoreRender/ParticleSupport.h"
#include "tests/base/CoreRender/CoreRender/TextureContainers.h"
#include "tests/test_support/GLTestContext.h"
#include "tests/test_support/RawGLProgram.h"

namespace {

constexpr int kParticleFrameSize = 128;
constexpr float kParticleClear[4] = {0.1f, 0.2f, 0.3f, 1};

// Frames at 30 a second of one emitter group over the clear colour.
void drawFrames(ManualClock& clock, uint32_t camera, uint32_t group, int frames) {
    for (int i = 0; i < frames; ++i) {
        CoreRenderApi::clearRenderList();
        CoreRenderApi::setClearColor(kParticleClear[0], kParticleClear[1], kParticleClear[2], kParticleClear[3]);
        CoreRenderApi::addCameraToRenderList(camera);
        CoreRenderApi::addGLClearToRenderList(GL_COLOR_BUFFER_BIT);
        CoreRenderApi::addEmitterGroupToRenderList(group);
        clock.advance(1.0 / 30);
        CoreRenderApi::render();
    }
}

struct ParticleFrame {
    std::vector<uint8_t> pixels;
    std::vector<CRInterleavedVertex> vertices;
    std::vector<uint16_t> indices;
};

// Thirty frames of a seeded trail scheme at 30 frames a second; the last one read back.
ParticleFrame drawParticleFrame(HeadlessGLContext& context) {
    Ref<ManualClock> clock = make<ManualClock>(500.0);
    Clock::setCurrent(clock);
    crUpdateCurrentTime();
    resetRenderCore();
    ParticleFrame frame;
    {
        auto scheme = trailScheme(1234);
        scheme->startVelocitySeqence = constantSequence(CRVertex{40, 10, 0});
        scheme->startVelocityVarianceSequence = constantSequence(CRVertex{20, 30, 0});
        scheme->gravitySequence = constantSequence(CRVertex{0, 20, 0});
        scheme->stateGroup.setBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        scheme->effectKey = static_cast<int32_t>(loadCoreEffect("default.efxbin"));
        scheme->textureKey = CoreRenderApi::generateTexture();
        EXPECT_TRUE(CRTextureManager::instance().lookup(scheme->textureKey)->uploadImageContainer(rgbaContainer(1, 1, std::string(4, '\xff'))));
        CoreRenderApi::addScheme(std::move(scheme), 0, 1, "trails.ptkbin", nullptr);
        const uint32_t camera = orthoCamera(kParticleFrameSize);
        const uint32_t group = makeGroup("trails.ptkbin", camera, -1, {30, 64, 0});
        drawFrames(*clock, camera, group, 30);
        frame.pixels = context.readPixels();
        const CRParticle2Emitter& emitter = *groupOf(group).emitters()[0];
        frame.vertices.assign(emitter.vertices().begin(), emitter.vertices().begin() + static_cast<std::ptrdiff_t>(emitter.vertexCount()));
        frame.indices.assign(emitter.indices().begin(), emitter.indices().begin() + static_cast<std::ptrdiff_t>(emitter.indexCount()));
    }
    resetRenderCore();
    Clock::setCurrent(nullptr);
    return frame;
}

std::vector<uint8_t> drawRawParticles(HeadlessGLContext& context, const ParticleFrame& frame) {
    GLFunctions& gl = context.functions();
    const char* vertex =
        "attribute vec3 p; attribute vec2 t; attribute vec4 c; uniform mat4 m; varying vec2 vt; varying vec4 vc;\n"
        "void main() { vt = t; vc = c; gl_Position = m * vec4(p, 1.0); }\n";
    // The white texture is sampled as the core's effect does: its filtered value may fall a
    // little short of 1.
    const char* fragment =
        "precision mediump float; uniform sampler2D s; varying vec2 vt; varying vec4 vc;\n"
        "void main() { gl_FragColor = texture2D(s, vt) * vc; }\n";
    const GLuint program = linkRawProgram(gl, vertex, fragment, {"p", "t", "c"});
    gl.useProgram(program);
    CRMatrix4 projection;
    projection.setIdentity();
    projection.ortho(0, kParticleFrameSize, 0, kParticleFrameSize, -10, 10);
    gl.uniformMatrix4fv(gl.getUniformLocation(program, "m"), 1, GL_FALSE, projection.data);
    GLuint texture = 0;
    gl.genTextures(1, &texture);
    gl.activeTexture(GL_TEXTURE0);
    gl.bindTexture(GL_TEXTURE_2D, texture);
    const uint8_t white[4] = {255, 255, 255, 255};
    gl.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.uniform1i(gl.getUniformLocation(program, "s"), 0);
    gl.bindBuffer(GL_ARRAY_BUFFER, 0);
    gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.colorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.disable(GL_DEPTH_TEST);
    gl.disable(GL_CULL_FACE);
    gl.disable(GL_STENCIL_TEST);
    gl.clearColor(kParticleClear[0], kParticleClear[1], kParticleClear[2], kParticleClear[3]);
    gl.clear(GL_COLOR_BUFFER_BIT);
    gl.enable(GL_BLEND);
    gl.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const auto* base = reinterpret_cast<const uint8_t*>(frame.vertices.data());
    gl.enableVertexAttribArray(0);
    gl.enableVertexAttribArray(1);
    gl.enableVertexAttribArray(2);
    gl.vertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, base);
    gl.vertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 24, base + 12);
    gl.vertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 24, base + 20);
    gl.drawElements(GL_TRIANGLES, static_cast<GLsizei>(frame.indices.size()), GL_UNSIGNED_SHORT, frame.indices.data());
    std::vector<uint8_t> pixels = context.readPixels();
    gl.disableVertexAttribArray(0);
    gl.disableVertexAttribArray(1);
    gl.disableVertexAttribArray(2);
    gl.disable(GL_BLEND);
    gl.deleteTextures(1, &texture);
    gl.useProgram(0);
    gl.deleteProgram(program);
    return pixels;
}

TEST(MesaParticles, ASeededFrameRepeatsAndEqualsItsVertexArrayDrawnByHand) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    context.makeCurrent();
    CoreRenderApi::init();
    GLFunctions& gl = context.functions();
    while (gl.getError() != GL_NO_ERROR) {}

    const ParticleFrame first = drawParticleFrame(context);
    const ParticleFrame second = drawParticleFrame(context);
    EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
    ASSERT_GT(first.indices.size(), 600u) << "sprites and trail strips";
    EXPECT_TRUE(first.pixels == second.pixels);
    EXPECT_EQ(first.indices, second.indices);
    ASSERT_EQ(first.vertices.size(), second.vertices.size());
    EXPECT_EQ(std::memcmp(first.vertices.data(), second.vertices.data(), first.vertices.size() * sizeof(CRInterleavedVertex)), 0);
    writePng(LUMORA_BINARY_DIR "/tests/base/CoreRender/CoreRender/particles.png", kParticleFrameSize, kParticleFrameSize, first.pixels.data(), true);

    CRGLStateCache::instance().reset();
    const std::vector<uint8_t> raw = drawRawParticles(context, first);
    EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
    CRGLStateCache::instance().reset();
    CRGLStateCache::instance().setUpDefaults();
    int differing = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        differing += raw[i] != first.pixels[i] ? 1 : 0;
        if (raw[i] != first.pixels[i] && differing < 12) ADD_FAILURE() << "byte " << i << " pixel " << (i / 4) % kParticleFrameSize << "," << (i / 4) / kParticleFrameSize << " raw " << int(raw[i]) << " core " << int(first.pixels[i]);
    }
    EXPECT_EQ(differing, 0);
    int lit = 0;
    for (size_t i = 0; i < raw.size(); i += 4) lit += raw[i] > 100 ? 1 : 0;
    EXPECT_GT(lit, 200) << "particles cover part of the frame";
}

// Forty frames at 30 a second of the scheme file's group, every scheme drawn with a white
// texture; the last frame read back.
std::vector<uint8_t> drawSchemeFile(HeadlessGLContext& context, const std::string& path) {
    Ref<ManualClock> clock = make<ManualClock>(800.0);
    Clock::setCurrent(clock);
    crUpdateCurrentTime();
    resetRenderCore();
    std::vector<uint8_t> pixels;
    {
        Particle2SchemeGroupPB file;
        EXPECT_TRUE(crReadMessageFromFile(path, file));
        const uint32_t texture = CoreRenderApi::generateTexture();
        EXPECT_TRUE(CRTextureManager::instance().lookup(texture)->uploadImageContainer(rgbaContainer(1, 1, std::string(4, '\xff'))));
        const int32_t effect = static_cast<int32_t>(loadCoreEffect("default.efxbin"));
        for (int i = 0; i < file.schemes_size(); ++i)
            CoreRenderApi::addScheme(std::make_unique<CRParticle2Scheme>(file.schemes(i), texture, effect, nullptr), i,
                                     file.schemes_size(), "seeded.ptkbin", nullptr);
        const uint32_t camera = orthoCamera(kParticleFrameSize);
        const uint32_t group = makeGroup("seeded.ptkbin", camera, -1, {64, 40, 0});
        drawFrames(*clock, camera, group, 40);
        EXPECT_EQ(groupOf(group).emitters().size(), 2u);
        pixels = context.readPixels();
    }
    resetRenderCore();
    Clock::setCurrent(nullptr);
    return pixels;
}

TEST(MesaParticles, ASeededSchemeFileDrawsTheSameFrameEveryRun) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    context.makeCurrent();
    CoreRenderApi::init();
    GLFunctions& gl = context.functions();
    while (gl.getError() != GL_NO_ERROR) {}
    const std::string path = LUMORA_BINARY_DIR "/tests/base/CoreRender/CoreRender/particles/seeded.ptkbin";
    const std::vector<uint8_t> first = drawSchemeFile(context, path);
    const std::vector<uint8_t> second = drawSchemeFile(context, path);
    EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(first == second);
    writePng(LUMORA_BINARY_DIR "/tests/base/CoreRender/CoreRender/seeded-scheme.png", kParticleFrameSize, kParticleFrameSize, first.data(), true);
    // Both emitters show: lit pixels on either side of the emitter.
    int left = 0, right = 0;
    for (size_t i = 0; i < first.size(); i += 4) {
        if (first[i] + first[i + 1] + first[i + 2] < 200) continue;
        ((i / 4) % kParticleFrameSize < 64 ? left : right) += 1;
    }
    EXPECT_GT(left, 30);
    EXPECT_GT(right, 30);
    CRGLStateCache::instance().reset();
    CRGLStateCache::instance().setUpDefaults();
}

}  // namespace
