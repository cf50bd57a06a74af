// The first real frame on Mesa: quads through the core's commands, effects, states and
// camera, read back and compared with pixels computed on the CPU and with the same frame
// drawn by a hand-written GLES2 program of raw calls.
#include <array>
#include <cstring>
#include <vector>

#include "base/CoreRender/FileFormats/Texture/proto/CRImageContainer.pb.h"
#include "base/platform/gl/PngWriter.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/base/CoreRender/CoreRender/TextureContainers.h"
#include "tests/test_support/GLTestContext.h"
#include "tests/test_support/RawGLProgram.h"

namespace {

constexpr int kSize = 128;
using Rgba = std::array<uint8_t, 4>;

constexpr uint8_t kRed[4] = {200, 40, 40, 255};
constexpr uint8_t kYellow[4] = {255, 255, 0, 255};
constexpr uint8_t kBlue[4] = {40, 40, 200, 255};
constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
constexpr uint8_t kOrange[4] = {255, 128, 0, 255};
constexpr uint8_t kGreenHalf[4] = {40, 200, 40, 128};
constexpr Rgba kClear = {51, 102, 153, 255};
// The 4 x 4 texture, row 0 first (v = 0 at the bottom of its quad).
constexpr uint8_t kTexels[16][4] = {
    {255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},     {255, 255, 255, 255},
    {0, 0, 0, 255},     {255, 255, 0, 255}, {0, 255, 255, 255},   {255, 0, 255, 255},
    {128, 0, 0, 255},   {0, 128, 0, 255},   {0, 0, 128, 255},     {128, 128, 128, 255},
    {10, 20, 30, 255},  {40, 50, 60, 255},  {70, 80, 90, 255},    {100, 110, 120, 255},
};

// One quad of the frame, in drawing order.
struct FrameQuad {
    float x0, y0, x1, y1, z;
    const uint8_t* color;
    bool textured = false;
    bool clockwise = false;
    int blendMode = 0;
    int cull = 0;
    bool depth = false;
    int stencil = 0;
    bool colorWrite = true;
};

// The texture quad is placed by its model matrix: its vertices run from (0, 0) to (64, 64).
const std::vector<FrameQuad>& frameQuads() {
    static const std::vector<FrameQuad> quads = {
        {8, 8, 40, 40, 0, kRed},
        {0, 0, 64, 64, 0, kWhite, true},
        {8, 80, 40, 112, 0, kYellow, false, true, 0, 1},
        {48, 80, 80, 112, 0.5f, kBlue, false, false, 0, 0, true},
        {64, 88, 96, 104, -0.5f, kWhite, false, false, 0, 0, true},
        {96, 80, 120, 120, 0, kWhite, false, false, 0, 0, false, 1, false},
        {88, 100, 128, 128, 0, kOrange, false, false, 0, 0, false, 2},
        {24, 24, 88, 56, 0, kGreenHalf, false, false, 1},
    };
    return quads;
}
constexpr float kTextureOffset[2] = {48, 8};

enum class Vertices { Copied, DirectStreamed, DirectDynamic };

// The frame drawn through CoreRenderApi; owns what it made.
class CoreFrame {
public:
    explicit CoreFrame(Vertices mode) : mode_(mode) {
        colorEffect_ = loadCoreEffect("color.efxbin");
        textureEffect_ = loadCoreEffect("default.efxbin");
        texture_ = makeTexture();
        camera_ = CoreRenderApi::generateCamera();
        CRCameraProperties camera;
        camera.projection.setIdentity();
        camera.projection.ortho(0, kSize, 0, kSize, -10, 10);
        camera.modelView.setIdentity();
        CoreRenderApi::setCameraProperties(camera_, &camera);
        for (const FrameQuad& quad : frameQuads()) addObject(quad);
    }

    void draw() {
        CoreRenderApi::clearRenderList();
        CoreRenderApi::setClearColor(kClear[0] / 255.0f, kClear[1] / 255.0f, kClear[2] / 255.0f, 1.0f);
        CoreRenderApi::clearFrameBuffer();
        CoreRenderApi::addCameraToRenderList(camera_);
        for (uint32_t object : objects_) CoreRenderApi::addDrawObjectToRenderList(object);
        CoreRenderApi::render();
    }

    uint32_t colorEffect_ = 0, textureEffect_ = 0;

private:
    static uint32_t makeTexture() {
        const ImageContainerPB container = rgbaContainer(4, 4, std::string(reinterpret_cast<const char*>(kTexels), sizeof kTexels));
        const uint32_t key = CoreRenderApi::generateTexture();
        CRTexture* texture = CRTextureManager::instance().lookup(key);
        EXPECT_TRUE(texture->uploadImageContainer(container));
        CRGLStateCache& cache = CRGLStateCache::instance();
        cache.bindTexture(GL_TEXTURE_2D, texture->glName());
        cache.setTextureMinFilter(GL_NEAREST);
        cache.setTextureMagFilter(GL_NEAREST);
        return key;
    }

    void addObject(const FrameQuad& quad) {
        const uint32_t key = CoreRenderApi::generateDrawObject();
        std::unique_ptr<CRVertexBuffer> buffer;
        if (mode_ == Vertices::DirectStreamed) buffer = std::make_unique<CRVAOVertexBuffer>(6);
        else buffer = std::make_unique<CRVertexBuffer>(6);
        const uint8_t(&rgba)[4] = *reinterpret_cast<const uint8_t(*)[4]>(quad.color);
        addQuad(*buffer, quad.x0, quad.y0, quad.x1, quad.y1, quad.z, rgba, quad.clockwise);
        if (mode_ == Vertices::Copied) {
            CoreRenderApi::setDrawObjectVertices(key, buffer.get(), GL_TRIANGLES);
        } else {
            buffer->usage = mode_ == Vertices::DirectStreamed ? GL_STREAM_DRAW : GL_DYNAMIC_DRAW;
            CoreRenderApi::setDrawObjectDirectVertexBuffer(key, buffer.get());
            direct_.push_back(std::move(buffer));
        }
        auto proxy = std::make_unique<CRDrawPropertyProxy>();
        proxy->setEffectKey(static_cast<int32_t>(quad.textured ? textureEffect_ : colorEffect_));
        CRMatrix4 model;
        model.setIdentity();
        if (quad.textured) {
            model.translate(kTextureOffset[0], kTextureOffset[1], 0);
            proxy->setInt(CRKey::primaryTexture, static_cast<int32_t>(texture_));
        }
        proxy->setFloatArray(CRKey::modelMatrix, model.data, 16);
        proxy->setBlendMode(quad.blendMode);
        proxy->setInt(CRKey::faceCullingState, quad.cull);
        proxy->setBool(CRKey::zTestState, quad.depth);
        proxy->setBool(CRKey::zWriteState, quad.depth);
        proxy->setInt(CRKey::stencilState, quad.stencil);
        proxy->setBool(CRKey::colorWriteState, quad.colorWrite);
        CoreRenderApi::setDrawObjectProperties(key, proxy.get());
        proxy->markClean();
        proxies_.push_back(std::move(proxy));
        objects_.push_back(key);
    }

    Vertices mode_;
    uint32_t texture_ = 0;
    uint32_t camera_ = 0;
    std::vector<uint32_t> objects_;
    std::vector<std::unique_ptr<CRDrawPropertyProxy>> proxies_;
    std::vector<std::unique_ptr<CRVertexBuffer>> direct_;
};

// The same frame in raw GLES2 calls, with its own program: positions straight to clip space.
std::vector<uint8_t> drawRawFrame(HeadlessGLContext& context) {
    GLFunctions& gl = context.functions();
    const char* vertex =
        "attribute vec3 p; attribute vec2 t; attribute vec4 c; varying vec2 vt; varying vec4 vc;\n"
        "void main() { vt = t; vc = c;\n"
        "  gl_Position = vec4(p.x / 64.0 - 1.0, p.y / 64.0 - 1.0, -0.1 * p.z, 1.0); }\n";
    const char* fragment =
        "precision mediump float; uniform sampler2D s; uniform float textured; varying vec2 vt; varying vec4 vc;\n"
        "void main() { gl_FragColor = (textured > 0.0 ? texture2D(s, vt) : vec4(1.0)) * vc; }\n";
    const GLuint program = linkRawProgram(gl, vertex, fragment, {"p", "t", "c"});
    gl.useProgram(program);

    GLuint texture = 0;
    gl.genTextures(1, &texture);
    gl.activeTexture(GL_TEXTURE0);
    gl.bindTexture(GL_TEXTURE_2D, texture);
    gl.pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, kTexels);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.uniform1i(gl.getUniformLocation(program, "s"), 0);
    const GLint textured = gl.getUniformLocation(program, "textured");

    gl.bindBuffer(GL_ARRAY_BUFFER, 0);
    gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.colorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.depthMask(GL_TRUE);
    gl.stencilMask(255);
    gl.clearColor(kClear[0] / 255.0f, kClear[1] / 255.0f, kClear[2] / 255.0f, 1.0f);
    gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (GLuint a = 0; a < 3; ++a) gl.enableVertexAttribArray(a);
    for (const FrameQuad& quad : frameQuads()) {
        CRVertexBuffer buffer(6);
        const float dx = quad.textured ? kTextureOffset[0] : 0, dy = quad.textured ? kTextureOffset[1] : 0;
        const uint8_t(&rgba)[4] = *reinterpret_cast<const uint8_t(*)[4]>(quad.color);
        addQuad(buffer, quad.x0 + dx, quad.y0 + dy, quad.x1 + dx, quad.y1 + dy, quad.z, rgba, quad.clockwise);
        gl.vertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, buffer.floats(CRVertexBuffer::Position));
        gl.vertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, buffer.floats(CRVertexBuffer::Texcoord));
        gl.vertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, buffer.colors());
        gl.uniform1f(textured, quad.textured ? 1.0f : -1.0f);
        if (quad.blendMode == 1) {
            gl.enable(GL_BLEND);
            gl.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            gl.disable(GL_BLEND);
        }
        if (quad.cull) {
            gl.enable(GL_CULL_FACE);
            gl.cullFace(GL_BACK);
        } else {
            gl.disable(GL_CULL_FACE);
        }
        if (quad.depth) gl.enable(GL_DEPTH_TEST);
        else gl.disable(GL_DEPTH_TEST);
        gl.depthMask(quad.depth ? GL_TRUE : GL_FALSE);
        const GLboolean write = quad.colorWrite ? GL_TRUE : GL_FALSE;
        gl.colorMask(write, write, write, write);
        if (quad.stencil == 0) {
            gl.disable(GL_STENCIL_TEST);
        } else if (quad.stencil == 1) {
            gl.enable(GL_STENCIL_TEST);
            gl.stencilFunc(GL_ALWAYS, 1, 255);
            gl.stencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            gl.stencilMask(255);
        } else {
            gl.enable(GL_STENCIL_TEST);
            gl.stencilFunc(GL_EQUAL, 1, 255);
            gl.stencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            gl.stencilMask(0);
        }
        gl.drawArrays(GL_TRIANGLES, 0, 6);
    }
    std::vector<uint8_t> pixels = context.readPixels();
    for (GLuint a = 0; a < 3; ++a) gl.disableVertexAttribArray(a);
    gl.useProgram(0);
    gl.deleteProgram(program);
    gl.deleteTextures(1, &texture);
    return pixels;
}

Rgba pixelAt(const std::vector<uint8_t>& pixels, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * kSize + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

bool inside(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; }

// The pixel the frame must hold where no blending happens; nothing for the blended quad.
std::optional<Rgba> expectedPixel(int x, int y) {
    if (inside(x, y, 24, 24, 88, 56)) return std::nullopt;
    auto rgba = [](const uint8_t* c) { return Rgba{c[0], c[1], c[2], 255}; };
    if (inside(x, y, 8, 8, 40, 40)) return rgba(kRed);
    if (inside(x, y, 48, 8, 112, 72)) return rgba(kTexels[((y - 8) / 16) * 4 + (x - 48) / 16]);
    if (inside(x, y, 48, 80, 80, 112)) return rgba(kBlue);
    if (inside(x, y, 64, 88, 96, 104)) return rgba(kWhite);
    if (inside(x, y, 96, 100, 120, 120)) return rgba(kOrange);
    return kClear;
}

class MesaFrameTest : public ::testing::TestWithParam<Vertices> {};

TEST_P(MesaFrameTest, FrameEqualsTheCpuPixelsAndTheRawProgram) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    if (GetParam() == Vertices::DirectStreamed && !context.hasExtension("GL_OES_vertex_array_object"))
        GTEST_SKIP() << "no vertex array objects";
    context.makeCurrent();
    CoreRenderApi::init();
    resetRenderCore();
    CRRenderSettings::instance().useVertexArrayObjects = GetParam() == Vertices::DirectStreamed;
    GLFunctions& gl = context.functions();
    while (gl.getError() != GL_NO_ERROR) {}

    std::vector<uint8_t> core;
    {
        CoreFrame frame(GetParam());
        // Several frames: buffers settle (streamed ones swap) and the last one is read.
        for (int i = 0; i < 3; ++i) frame.draw();
        ASSERT_TRUE(CREffectManager::instance().lookup(frame.colorEffect_)->loaded());
        ASSERT_TRUE(CREffectManager::instance().lookup(frame.textureEffect_)->loaded());
        core = context.readPixels();
        EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    resetRenderCore();
    writePng(LUMORA_BINARY_DIR "/tests/base/CoreRender/CoreRender/first-frame.png", kSize, kSize, core.data(), true);

    int mismatches = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const std::optional<Rgba> want = expectedPixel(x, y);
            if (want && pixelAt(core, x, y) != *want && ++mismatches <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        }
    EXPECT_EQ(mismatches, 0);

    const std::vector<uint8_t> raw = drawRawFrame(context);
    EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
    CRGLStateCache::instance().reset();
    CRGLStateCache::instance().setUpDefaults();
    // The blended quad over the red quad, the texture and the clear colour, like the rest.
    EXPECT_TRUE(raw == core);
    const Rgba overRed = pixelAt(core, 30, 30);
    EXPECT_NE(overRed, pixelAt(core, 20, 20));
    EXPECT_NE(overRed, Rgba(kClear));
}

// The lit effect: a white quad facing a far light takes the light's colour.
TEST(MesaLitEffect, AQuadFacingTheLightTakesItsColour) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    context.makeCurrent();
    CoreRenderApi::init();
    resetRenderCore();
    {
        const uint32_t effect = loadCoreEffect("lit.efxbin");
        ASSERT_TRUE(CREffectManager::instance().lookup(effect)->loaded());
        const ImageContainerPB container = rgbaContainer(1, 1, std::string(4, '\xff'));
        const uint32_t texture = CoreRenderApi::generateTexture();
        ASSERT_TRUE(CRTextureManager::instance().lookup(texture)->uploadImageContainer(container));

        const uint32_t camera = CoreRenderApi::generateCamera();
        CRCameraProperties view;
        view.projection.setIdentity();
        view.projection.ortho(0, kSize, 0, kSize, -10, 10);
        view.modelView.setIdentity();
        CoreRenderApi::setCameraProperties(camera, &view);
        const uint32_t light = CoreRenderApi::generateLight(0);
        CRPointLightProperties values;
        values.setPosition(64, 64, 1e6f);
        values.setColor(1.0f, 0.5f, 0.25f);
        CoreRenderApi::setLightProperties(light, &values);

        const uint32_t object = CoreRenderApi::generateDrawObject();
        CRVertexBuffer buffer(6);
        addQuad(buffer, 0, 0, kSize, kSize, 0, {255, 255, 255, 255});
        CoreRenderApi::setDrawObjectVertices(object, &buffer, GL_TRIANGLES);
        CRDrawPropertyProxy proxy;
        proxy.setEffectKey(static_cast<int32_t>(effect));
        proxy.setInt(CRKey::primaryTexture, static_cast<int32_t>(texture));
        CoreRenderApi::setDrawObjectProperties(object, &proxy);

        CoreRenderApi::clearRenderList();
        CoreRenderApi::setClearColor(0, 0, 0, 1);
        CoreRenderApi::clearFrameBuffer();
        CoreRenderApi::addCameraToRenderList(camera);
        CoreRenderApi::addLightToRenderList(light);
        CoreRenderApi::addDrawObjectToRenderList(object);
        CoreRenderApi::render();
        const Rgba centre = pixelAt(context.readPixels(), 64, 64);
        EXPECT_EQ(context.functions().getError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_NEAR(centre[0], 255, 1);
        EXPECT_NEAR(centre[1], 128, 1);
        EXPECT_NEAR(centre[2], 64, 1);
    }
    resetRenderCore();
}

INSTANTIATE_TEST_SUITE_P(Vertices, MesaFrameTest,
                         ::testing::Values(Vertices::Copied, Vertices::DirectStreamed, Vertices::DirectDynamic));

}  // namespace
