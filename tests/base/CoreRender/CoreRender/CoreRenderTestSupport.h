#pragma once
// A clean render core for each test: empty tables and render list, nothing pending, a
// manual clock, and the GL state cache set up afresh on the GL table the test uses.

#include <gtest/gtest.h>

#include "base/CoreRender/CoreRender/CRCamera.h"
#include "base/CoreRender/CoreRender/CRGLStateCache.h"
#include "base/CoreRender/CoreRender/CRRenderList.h"
#include "base/CoreRender/CoreRender/CRRenderSettings.h"
#include "base/CoreRender/CoreRender/CRTexture.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/gl/RecordingGLFunctions.h"

inline void resetRenderCore() {
    CRTextureManager::instance().removeAll();
    CRCameraManager::instance().removeAll();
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
