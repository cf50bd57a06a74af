// Arbitrary bytes as a motion file: parsed and, when it parses, built into a cached
// composition (its frames into a motion mesh on the recording GL table), then played at a few
// times with the bounds and effect layers read as the billboard reads them. A file either is
// refused or yields frame ids within its stored frames.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/CoreRender/CoreRender/CRCachedCompInfo.h"
#include "base/CoreRender/CoreRender/CRMessageFile.h"
#include "base/CoreRender/CoreRender/CRMotionMesh.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/MotionLib/proto/CRCachedComposition.pb.h"
#include "base/platform/gl/RecordingGLFunctions.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RecordingGLFunctions gl;
    static const bool started = [] {
        gl.setLogging(false);
        GLFunctions::setCurrent(&gl);
        CoreRenderApi::init();
        return true;
    }();
    (void)started;
    CRCachedComposition composition;
    if (!crReadMessage(data, size, composition)) return 0;
    for (const CRCachedMotionFrame& frame : composition.cachedframes()) {
        if (frame.count() > frame.vertices_size()) continue;
        CRVertex center, boundMin, boundMax;
        float radius = 0;
        CRCachedCompInfo::boundsOfFrame(frame, center, boundMin, boundMax, radius);
    }
    auto info = std::make_unique<CRCachedCompInfo>(&composition);
    if (!info->isLoaded) return 0;
    const auto frames = static_cast<size_t>(composition.cachedframes_size());
    auto* mesh = dynamic_cast<CRMotionMesh*>(CRMeshManager::instance().lookup(static_cast<uint32_t>(info->meshKey)));
    check(mesh && mesh->frames().size() == frames);
    for (float time : {-1.0f, 0.0f, 0.5f, 1.25f, 7.5f, 1e6f})
        for (bool loop : {false, true}) {
            int a = -1, b = -1;
            const float lerp = info->getFramesAndLerpAtTime(time, loop, a, b);
            check(a >= 0 && b >= 0 && static_cast<size_t>(a) < frames && static_cast<size_t>(b) < frames);
            const auto ka = static_cast<size_t>(a), kb = static_cast<size_t>(b);
            info->centerSequence.valueWithLerpAndKeyFrames(lerp, ka, kb);
            info->radiusSequence.valueWithLerpAndKeyFrames(lerp, ka, kb);
            for (size_t layer = 0; layer < info->effectAlphaSequences.size(); ++layer)
                info->effectAlphaSequences[layer].valueWithLerpAndKeyFrames(lerp, ka, kb);
            CRMotionMeshData record;
            record.frameA = a;
            record.frameB = b;
            record.lerp = lerp;
            record.interpolatePositions = record.interpolateUVs = record.interpolateColors = true;
            std::unique_ptr<CRVertexBuffer> buffer = mesh->createVertexBuffer(&record);
            mesh->fillVertexBuffer(record, *buffer);
        }
    return 0;
}
