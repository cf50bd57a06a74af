// Arbitrary bytes as a POD scene file: read, and when it reads, loaded into a POD mesh and
// filled at a few frames (on the recording GL table). A file either fails whole or holds
// only counts, offsets and indices that fit.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/CoreRender/CoreRender/CRIndexBuffer.h"
#include "base/CoreRender/CoreRender/CRPodMesh.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/platform/gl/RecordingGLFunctions.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

const std::string& scratchFile() {
    static const std::string path = "/tmp/fuzz-pod-" + std::to_string(::getpid()) + ".pod";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RecordingGLFunctions gl;
    gl.setLogging(false);
    GLFunctions::setCurrent(&gl);
    PODScene scene;
    if (!scene.read(data, size)) return 0;
    for (size_t n = 0; n < scene.nodes().size(); ++n) scene.worldMatrix(static_cast<int32_t>(n));

    FILE* file = std::fopen(scratchFile().c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    CRPodMesh mesh;
    if (!mesh.load(scratchFile())) return 0;
    for (float frame : {0.0f, 1.5f, -3.0f, 1e9f}) {
        CRPodMeshData record;
        record.frame = frame;
        std::unique_ptr<CRVertexBuffer> buffer = mesh.createVertexBuffer(&record);
        check(buffer != nullptr);
        check(mesh.fillVertexBuffer(record, *buffer));
        for (uint32_t i = 0; i < mesh.indexBuffer()->indexCount(); ++i)
            check(mesh.indexBuffer()->index(i) < buffer->vertexCount);
        mesh.boundingBox(frame);
    }
    return 0;
}
