#pragma once
// A clean render core for each test: empty tables and render list, nothing pending, a
// manual clock, and the GL state cache set up afresh on the GL table the test uses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/CoreRender/CoreRender/CRCamera.h"
#include "base/CoreRender/CoreRender/CRDrawObject.h"
#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"
#include "base/CoreRender/CoreRender/CREffect.h"
#include "base/CoreRender/CoreRender/CRMesh.h"
#include "base/CoreRender/CoreRender/CRMessageFile.h"
#include "base/CoreRender/CoreRender/CRParticle2EmitterGroup.h"
#include "base/CoreRender/CoreRender/CRParticle2Scheme.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/CoreRender/FileFormats/Effect/proto/CREffectFile.pb.h"
#include "base/CoreRender/CoreRender/CRGLStateCache.h"
#include "base/CoreRender/CoreRender/CRRenderList.h"
#include "base/CoreRender/CoreRender/CRRenderSettings.h"
#include "base/CoreRender/CoreRender/CRTexture.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/CoreRender/CRSmallArray.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/gl/RecordingGLFunctions.h"

// A uniform's values, to compare in one expectation.
template <typename T, size_t InPlace>
std::vector<T> heldValues(const CRSmallArray<T, InPlace>& values) {
    return std::vector<T>(values.begin(), values.end());
}

inline void resetRenderCore() {
    CRDrawObjectManager::instance().removeAll();
    CREffectManager::instance().removeAll();
    CRTextureManager::instance().removeAll();
    CRCameraManager::instance().removeAll();
    CRLightManager::instance().removeAll();
    CRMeshManager::instance().removeAll();
    CRParticle2Manager::instance().removeAll();
    CRParticleSchemeRegistry::instance().clear();
    crEnvironmentProperties().clear();
    crNextTextureUnit() = 0;
    CRRenderList::instance().clear();
    crClearPendingGarbageCollectLevel();
    crSetResetGarbageCollectClocksPending(false);
    CRRenderSettings::instance() = CRRenderSettings();
    CRGLStateCache::instance().reset();
    CRGLStateCache::instance().setUpDefaults();
}

// Tests on the recording GL table, with the core's clock on a manual clock.
class RenderCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setCurrent(clock_);
        GLFunctions::setCurrent(&gl_);
        CoreRenderApi::init();
        resetRenderCore();
        crUpdateCurrentTime();
        gl_.clear();
    }
    void TearDown() override {
        resetRenderCore();
        GLFunctions::setCurrent(nullptr);
        CRGLStateCache::instance().reset();
        Clock::setCurrent(nullptr);
    }
    // Moves the platform clock on and ends a frame, so the core clock follows.
    void advance(double seconds) {
        clock_->advance(seconds);
        crUpdateCurrentTime();
    }

    Ref<ManualClock> clock_ = make<ManualClock>(1000.0);
    RecordingGLFunctions gl_;
};

// Loads one of the core's built effects ("default.efxbin", ...) through the load command;
// the effect's key, loaded or not.
inline uint32_t loadCoreEffect(const std::string& name) {
    const std::string dir = LUMORA_RESOURCES_DIR "/effects/";
    EffectPB message;
    if (!crReadMessageFromFile(dir + name, message)) ADD_FAILURE() << "cannot read " << name;
    CRPassFileMap passes;
    for (std::string pass : {"default.pasbin", "color.pasbin", "lit.pasbin"}) {
        const std::string path = dir + pass;
        passes[crHashStringLowercase(pass)] = path;
    }
    const uint32_t key = CoreRenderApi::generateEffect();
    CoreRenderApi::loadEffect(key, &message, &passes);
    return key;
}

// Two triangles over [x0, x1) x [y0, y1) at depth z, one colour; counter-clockwise unless
// clockwise is asked.
inline void addQuad(CRVertexBuffer& buffer, float x0, float y0, float x1, float y1, float z, const uint8_t (&rgba)[4],
                    bool clockwise = false) {
    auto v = [&](float x, float y, float u, float t) {
        return CRInterleavedVertex{x, y, z, u, t, rgba[0], rgba[1], rgba[2], rgba[3]};
    };
    CRInterleavedVertex a = v(x0, y0, 0, 0), b = v(x1, y0, 1, 0), c = v(x1, y1, 1, 1), d = v(x0, y1, 0, 1);
    if (clockwise) std::swap(b, d);
    const CRInterleavedVertex quad[6] = {a, b, c, a, c, d};
    buffer.addVertices(quad, 6);
}
