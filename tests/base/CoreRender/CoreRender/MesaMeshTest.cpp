// Meshes on Mesa: a POD scene and a motion-mesh frame drawn by draw objects that only name
// their mesh, read back and compared with the same vertices drawn by raw GLES2 calls.
#include <array>
#include <cstdlib>
#include <vector>

#include "base/platform/gl/PngWriter.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/test_support/GLTestContext.h"
#include "tests/test_support/RawGLProgram.h"

namespace {

constexpr int kMeshFrameSize = 128;
constexpr uint8_t kMeshClear[4] = {30, 60, 90, 255};
const char* const kQuadsPod = LUMORA_SOURCE_DIR "/tests/base/CoreRender/CoreRender/pod/quads.pod";

// What scripts/make_pod.py writes into quads.pod, restated from its description: a 5 x 5
// grid of vertices 16 apart from (8, 8) coloured by column and row, two triangles per cell,
// then a 32-unit square that its node moves by (84, 84).
struct IndexedVertices {
    std::vector<CRInterleavedVertex> vertices;
    std::vector<uint16_t> indices;
};

IndexedVertices podReference() {
    IndexedVertices out;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i)
            out.vertices.push_back({8.0f + 16 * i, 8.0f + 16 * j, 0, 0, 0, static_cast<uint8_t>(40 * i),
                                    static_cast<uint8_t>(40 * j), static_cast<uint8_t>(200 - 40 * i), 255});
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const uint16_t a = static_cast<uint16_t>(5 * j + i);
            for (uint16_t index : {a, uint16_t(a + 1), uint16_t(a + 6), a, uint16_t(a + 6), uint16_t(a + 5)})
                out.indices.push_back(index);
        }
    const CRInterleavedVertex square[4] = {{84, 84, 0, 0, 0, 250, 250, 0, 255},
                                           {116, 84, 0, 0, 0, 250, 250, 0, 255},
                                           {116, 116, 0, 0, 0, 0, 250, 250, 255},
                                           {84, 116, 0, 0, 0, 0, 250, 250, 255}};
    for (const CRInterleavedVertex& v : square) out.vertices.push_back(v);
    for (uint16_t index : {25, 26, 27, 25, 27, 28}) out.indices.push_back(static_cast<uint16_t>(index));
    return out;
}

// The motion mesh's frames: frame 0 over the right half of the bottom, frame 1 (the one
// drawn) with a colour per corner over the top left.
std::vector<CRInterleavedVertex> motionFrame(int frame) {
    if (frame == 0) {
        const uint8_t red[4] = {220, 20, 20, 255};
        CRVertexBuffer buffer(6);
        addQuad(buffer, 84, 8, 120, 72, 0, red);
        std::vector<CRInterleavedVertex> out;
        for (uint32_t i = 0; i < buffer.vertexCount; ++i) {
            const float* p = buffer.floats(CRVertexBuffer::Position) + 3 * i;
            const uint8_t* c = buffer.colors() + 4 * i;
            out.push_back({p[0], p[1], p[2], 0, 0, c[0], c[1], c[2], c[3]});
        }
        return out;
    }
    const CRInterleavedVertex a{8, 84, 0, 0, 0, 255, 0, 0, 255}, b{72, 84, 0, 0, 0, 0, 255, 0, 255},
        c{72, 120, 0, 0, 0, 0, 0, 255, 255}, d{8, 120, 0, 0, 0, 255, 255, 255, 255};
    return {a, b, c, a, c, d};
}

class MesaMeshTest : public ::testing::TestWithParam<bool> {};

std::vector<uint8_t> drawThroughTheCore(HeadlessGLContext& context) {
    const uint32_t effect = loadCoreEffect("color.efxbin");
    const uint32_t camera = CoreRenderApi::generateCamera();
    CRCameraProperties cameraProperties;
    cameraProperties.projection.setIdentity();
    cameraProperties.projection.ortho(0, kMeshFrameSize, 0, kMeshFrameSize, -10, 10);
    cameraProperties.modelView.setIdentity();
    CoreRenderApi::setCameraProperties(camera, &cameraProperties);

    const uint32_t pod = CoreRenderApi::generateMesh(CRAbstractMesh::Pod);
    EXPECT_TRUE(CoreRenderApi::loadPod(pod, kQuadsPod));
    const uint32_t motion = CoreRenderApi::generateMesh(CRAbstractMesh::Motion);
    for (int frame = 0; frame < 2; ++frame) {
        const std::vector<CRInterleavedVertex> vertices = motionFrame(frame);
        CRVertexBuffer buffer(6);
        buffer.addVertices(vertices.data(), static_cast<uint32_t>(vertices.size()));
        CoreRenderApi::addMesh(motion, &buffer);
    }

    std::vector<std::unique_ptr<CRDrawPropertyProxy>> proxies;
    std::vector<uint32_t> objects;
    for (uint32_t mesh : {pod, motion}) {
        auto proxy = std::make_unique<CRDrawPropertyProxy>();
        proxy->setEffectKey(static_cast<int32_t>(effect));
        proxy->setMeshKey(static_cast<int32_t>(mesh));
        CRMatrix4 model;
        model.setIdentity();
        proxy->setFloatArray(CRKey::modelMatrix, model.data, 16);
        if (mesh == motion) proxy->setInt(CRKey::frameA, 1);
        const uint32_t object = CoreRenderApi::generateDrawObject();
        CoreRenderApi::setDrawObjectProperties(object, proxy.get());
        proxy->markClean();
        proxies.push_back(std::move(proxy));
        objects.push_back(object);
    }
    // Past the frames after which unchanged vertices move into a static GPU buffer.
    for (int i = 0; i < 7; ++i) {
        CoreRenderApi::clearRenderList();
        CoreRenderApi::setClearColor(kMeshClear[0] / 255.0f, kMeshClear[1] / 255.0f, kMeshClear[2] / 255.0f, 1.0f);
        CoreRenderApi::clearFrameBuffer();
        CoreRenderApi::addCameraToRenderList(camera);
        for (uint32_t object : objects) CoreRenderApi::addDrawObjectToRenderList(object);
        CoreRenderApi::render();
    }
    EXPECT_TRUE(CRDrawObjectManager::instance().lookup(objects[0])->currentVertexBuffer()->uploaded);
    return context.readPixels();
}

std::vector<uint8_t> drawRawMeshes(HeadlessGLContext& context) {
    GLFunctions& gl = context.functions();
    const char* vertex =
        "attribute vec3 p; attribute vec4 c; varying vec4 vc;\n"
        "void main() { vc = c; gl_Position = vec4(p.x / 64.0 - 1.0, p.y / 64.0 - 1.0, 0.0, 1.0); }\n";
    const char* fragment = "precision mediump float; varying vec4 vc; void main() { gl_FragColor = vc; }\n";
    const GLuint program = linkRawProgram(gl, vertex, fragment, {"p", "c"});
    gl.useProgram(program);
    gl.bindBuffer(GL_ARRAY_BUFFER, 0);
    gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.disable(GL_BLEND);
    gl.disable(GL_CULL_FACE);
    gl.disable(GL_DEPTH_TEST);
    gl.disable(GL_STENCIL_TEST);
    gl.colorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.clearColor(kMeshClear[0] / 255.0f, kMeshClear[1] / 255.0f, kMeshClear[2] / 255.0f, 1.0f);
    gl.clear(GL_COLOR_BUFFER_BIT);
    gl.enableVertexAttribArray(0);
    gl.enableVertexAttribArray(1);
    auto point = [&](const std::vector<CRInterleavedVertex>& vertices) {
        gl.vertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(CRInterleavedVertex), &vertices[0].x);
        gl.vertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(CRInterleavedVertex), &vertices[0].r);
    };
    const IndexedVertices pod = podReference();
    point(pod.vertices);
    gl.drawElements(GL_TRIANGLES, static_cast<GLsizei>(pod.indices.size()), GL_UNSIGNED_SHORT, pod.indices.data());
    const std::vector<CRInterleavedVertex> frame = motionFrame(1);
    point(frame);
    gl.drawArrays(GL_TRIANGLES, 0, 6);
    std::vector<uint8_t> pixels = context.readPixels();
    gl.disableVertexAttribArray(0);
    gl.disableVertexAttribArray(1);
    gl.useProgram(0);
    gl.deleteProgram(program);
    return pixels;
}

TEST_P(MesaMeshTest, PodAndMotionMeshesDrawTheirVerticesAsRawGlDoes) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    if (GetParam() && !context.hasExtension("GL_OES_vertex_array_object")) GTEST_SKIP() << "no vertex array objects";
    context.makeCurrent();
    CoreRenderApi::init();
    resetRenderCore();
    CRRenderSettings::instance().useVertexArrayObjects = GetParam();
    GLFunctions& gl = context.functions();
    while (gl.getError() != GL_NO_ERROR) {}

    const std::vector<uint8_t> core = drawThroughTheCore(context);
    EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
    resetRenderCore();
    writePng(LUMORA_BINARY_DIR "/tests/base/CoreRender/CoreRender/meshes.png", kMeshFrameSize, kMeshFrameSize, core.data(), true);
    const std::vector<uint8_t> raw = drawRawMeshes(context);
    CRGLStateCache::instance().reset();
    CRGLStateCache::instance().setUpDefaults();

    auto at = [](const std::vector<uint8_t>& pixels, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * kMeshFrameSize + x) * 4;
        return std::array<int, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    int mismatches = 0;
    for (int y = 0; y < kMeshFrameSize; ++y)
        for (int x = 0; x < kMeshFrameSize; ++x)
            for (int k = 0; k < 3; ++k)
                if (std::abs(at(core, x, y)[k] - at(raw, x, y)[k]) > 1 && ++mismatches <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << k;
    EXPECT_EQ(mismatches, 0);
    // The meshes drew: the grid, the moved square and frame 1, not frame 0.
    const std::array<int, 3> clear{kMeshClear[0], kMeshClear[1], kMeshClear[2]};
    EXPECT_NE(at(core, 40, 40), clear);
    EXPECT_NE(at(core, 100, 100), clear);
    EXPECT_NE(at(core, 40, 100), clear);
    EXPECT_EQ(at(core, 100, 40), clear);
}

INSTANTIATE_TEST_SUITE_P(VertexArrays, MesaMeshTest, ::testing::Bool());

}  // namespace
