// Arbitrary bytes as an effect file and the pass file all its passes name: loaded, compiled
// on the recording GL table, turned into a material and drawn once. The first two bytes give
// the effect file's length; the rest is the pass file. Nothing may crash, leak or read out of
// bounds.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/CoreRender/CoreRender/CRDrawObject.h"
#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"
#include "base/CoreRender/CoreRender/CREffect.h"
#include "base/CoreRender/CoreRender/CRMessageFile.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/CoreRender/FileFormats/Effect/proto/CREffectFile.pb.h"
#include "base/platform/gl/RecordingGLFunctions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static RecordingGLFunctions gl;
    gl.setLogging(false);
    GLFunctions::setCurrent(&gl);
    static const std::string passPath = "/tmp/lumora-effect-fuzz-" + std::to_string(getpid()) + ".pasbin";

    const size_t effectLength = std::min<size_t>(size - 2, static_cast<size_t>(data[0]) << 8 | data[1]);
    EffectPB message;
    if (!crReadMessage(data + 2, effectLength, message)) return 0;
    if (FILE* file = std::fopen(passPath.c_str(), "wb")) {
        std::fwrite(data + 2 + effectLength, 1, size - 2 - effectLength, file);
        std::fclose(file);
    }
    CRPassFileMap passes;
    for (const RenderTechniquePB& technique : message.techniques())
        for (const RenderPassBinderPB& binder : technique.passbinders()) {
            std::string name = binder.passfilename();
            passes[crHashStringLowercase(name)] = passPath;
        }
    const uint32_t key = static_cast<uint32_t>(CREffectManager::instance().generateKey(0));
    CREffect& effect = *CREffectManager::instance().lookup(key);
    effect.load(message, passes);
    effect.compile();

    CRDrawObject object;
    CRVertexBuffer vertices(3);
    const CRInterleavedVertex triangle[3] = {{0, 0, 0, 0, 0, 1, 2, 3, 4}, {1, 0, 0, 1, 0, 1, 2, 3, 4}, {0, 1, 0, 0, 1, 1, 2, 3, 4}};
    vertices.addVertices(triangle, 3);
    object.setVertices(vertices, GL_TRIANGLES);
    CRDrawPropertyProxy proxy;
    proxy.setEffectKey(static_cast<int32_t>(key));
    object.setProperties(proxy);
    object.update();
    object.draw();
    CREffectManager::instance().remove(key);
    return 0;
}
