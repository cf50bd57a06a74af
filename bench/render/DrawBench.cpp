// A steady frame of 2,000 textured quads drawn through CoreRenderApi on the recording GL
// table, against a hand-written loop of the same GL draws. Prints the time ratio (goal: at
// most 3x), the time of our frame (goal: at most 2 ms) and GL calls per quad (goal: at most 6).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/CoreRender/CoreRender/CRCamera.h"
#include "base/CoreRender/CoreRender/CRDrawObject.h"
#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"
#include "base/CoreRender/CoreRender/CREffect.h"
#include "base/CoreRender/CoreRender/CRMessageFile.h"
#include "base/CoreRender/CoreRender/CRTexture.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/Effect/proto/CREffectFile.pb.h"
#include "base/CoreRender/FileFormats/Texture/proto/CRImageContainer.pb.h"
#include "base/platform/gl/RecordingGLFunctions.h"
#include "tests/base/CoreRender/CoreRender/TextureContainers.h"

namespace {

constexpr int kQuads = 2000;

RecordingGLFunctions* gl = nullptr;

struct Scene {
    uint32_t camera = 0;
    uint32_t texture = 0;
    std::vector<uint32_t> objects;
    std::vector<std::unique_ptr<CRDrawPropertyProxy>> proxies;
};
Scene* scene = nullptr;

uint32_t loadEffect() {
    const std::string dir = LUMORA_RESOURCES_DIR "/effects/";
    static EffectPB message;
    crReadMessageFromFile(dir + "default.efxbin", message);
    static CRPassFileMap passes;
    std::string pass = "default.pasbin";
    passes[crHashStringLowercase(pass)] = dir + pass;
    const uint32_t key = CoreRenderApi::generateEffect();
    CoreRenderApi::loadEffect(key, &message, &passes);
    return key;
}

uint32_t makeTexture() {
    const ImageContainerPB container = rgbaContainer(1, 1, std::string(4, '\xff'));
    const uint32_t key = CoreRenderApi::generateTexture();
    CRTextureManager::instance().lookup(key)->uploadImageContainer(container);
    return key;
}

void buildScene() {
    scene = new Scene;
    const uint32_t effect = loadEffect();
    scene->texture = makeTexture();
    scene->camera = CoreRenderApi::generateCamera();
    CRCameraProperties camera;
    camera.projection.setIdentity();
    camera.projection.ortho(0, 1024, 0, 768, -1, 1);
    camera.modelView.setIdentity();
    CoreRenderApi::setCameraProperties(scene->camera, &camera);
    for (int i = 0; i < kQuads; ++i) {
        const uint32_t key = CoreRenderApi::generateDrawObject();
        CRVertexBuffer buffer(6);
        const CRInterleavedVertex quad[6] = {{0, 0, 0, 0, 0, 255, 255, 255, 255},   {16, 0, 0, 1, 0, 255, 255, 255, 255},
                                             {16, 16, 0, 1, 1, 255, 255, 255, 255}, {0, 0, 0, 0, 0, 255, 255, 255, 255},
                                             {16, 16, 0, 1, 1, 255, 255, 255, 255}, {0, 16, 0, 0, 1, 255, 255, 255, 255}};
        buffer.addVertices(quad, 6);
        CoreRenderApi::setDrawObjectVertices(key, &buffer, GL_TRIANGLES);
        auto proxy = std::make_unique<CRDrawPropertyProxy>();
        proxy->setEffectKey(static_cast<int32_t>(effect));
        proxy->setInt(CRKey::primaryTexture, static_cast<int32_t>(scene->texture));
        CRMatrix4 model;
        model.setIdentity();
        model.translate(static_cast<float>(i % 64) * 16, static_cast<float>(i / 64) * 16, 0);
        proxy->setFloatArray(CRKey::modelMatrix, model.data, 16);
        proxy->setBlendMode(1);
        CoreRenderApi::setDrawObjectProperties(key, proxy.get());
        proxy->markClean();
        scene->proxies.push_back(std::move(proxy));
        scene->objects.push_back(key);
    }
}

void drawCoreFrame() {
    CoreRenderApi::clearRenderList();
    CoreRenderApi::addCameraToRenderList(scene->camera);
    for (uint32_t object : scene->objects) CoreRenderApi::addDrawObjectToRenderList(object);
    CoreRenderApi::render();
}

size_t callsPerFrame = 0;

void BM_CoreRenderFrame2000Quads(benchmark::State& state) {
    drawCoreFrame();  // steady state: programs, uniforms and states already in GL
    const size_t before = gl->totalCalls();
    drawCoreFrame();
    callsPerFrame = gl->totalCalls() - before;
    for (auto _ : state) drawCoreFrame();
    state.counters["glCallsPerQuad"] = static_cast<double>(callsPerFrame) / kQuads;
}
BENCHMARK(BM_CoreRenderFrame2000Quads)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same draws written by hand: one program, texture and set of arrays enabled per frame,
// then per quad its model columns, three attribute pointers and the draw.
void BM_ReferenceHandWrittenFrame2000Quads(benchmark::State& state) {
    std::vector<std::unique_ptr<CRVertexBuffer>> buffers;
    std::vector<std::array<float, 12>> models;
    for (int i = 0; i < kQuads; ++i) {
        auto buffer = std::make_unique<CRVertexBuffer>(6);
        const CRInterleavedVertex quad[6] = {{0, 0, 0, 0, 0, 255, 255, 255, 255},   {16, 0, 0, 1, 0, 255, 255, 255, 255},
                                             {16, 16, 0, 1, 1, 255, 255, 255, 255}, {0, 0, 0, 0, 0, 255, 255, 255, 255},
                                             {16, 16, 0, 1, 1, 255, 255, 255, 255}, {0, 16, 0, 0, 1, 255, 255, 255, 255}};
        buffer->addVertices(quad, 6);
        buffers.push_back(std::move(buffer));
        models.push_back({1, 0, 0, 0, 1, 0, 0, 0, 1, static_cast<float>(i % 64) * 16, static_cast<float>(i / 64) * 16, 0});
    }
    const float projection[16] = {};
    for (auto _ : state) {
        // Through the table the core calls, as a program calls its driver's entry points: the
        // compiler sees no more of the recording table here than in the core.
        GLFunctions& g = GLFunctions::current();
        g.useProgram(1);
        g.uniformMatrix4fv(0, 1, GL_FALSE, projection);
        g.activeTexture(GL_TEXTURE0);
        g.bindTexture(GL_TEXTURE_2D, 1);
        g.uniform1i(2, 0);
        for (GLuint a = 0; a < 3; ++a) g.enableVertexAttribArray(a);
        for (int i = 0; i < kQuads; ++i) {
            const CRVertexBuffer& b = *buffers[static_cast<size_t>(i)];
            g.uniform3fv(1, 4, models[static_cast<size_t>(i)].data());
            g.vertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, b.floats(CRVertexBuffer::Position));
            g.vertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, b.floats(CRVertexBuffer::Texcoord));
            g.vertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, b.colors());
            g.drawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(b.vertexCount));
        }
        for (GLuint a = 0; a < 3; ++a) g.disableVertexAttribArray(a);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReferenceHandWrittenFrame2000Quads)->Unit(benchmark::kMillisecond)->MinTime(1.0);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // With repetitions, the median (reported after the runs); otherwise the one run.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void printSummary() const {
        auto a = times_.find("BM_CoreRenderFrame2000Quads"), b = times_.find("BM_ReferenceHandWrittenFrame2000Quads");
        if (a == times_.end() || b == times_.end() || b->second <= 0) return;
        std::printf("2,000 quads, CoreRenderApi / hand-written: %.2fx (goal: at most 3x)\n", a->second / b->second);
        std::printf("CoreRenderApi frame: %.3f ms (goal: at most 2 ms)\n", a->second);
        std::printf("GL calls per quad in a steady frame: %.2f (goal: at most 6)\n",
                    static_cast<double>(callsPerFrame) / kQuads);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RecordingGLFunctions recording;
    recording.setLogging(false);
    gl = &recording;
    GLFunctions::setCurrent(&recording);
    CoreRenderApi::init();
    buildScene();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    // The assets go while their GL table lives.
    CRDrawObjectManager::instance().removeAll();
    CREffectManager::instance().removeAll();
    CRTextureManager::instance().removeAll();
    GLFunctions::setCurrent(nullptr);
    return 0;
}
