// A bar drawn on Mesa: at 0.5 its fill covers half of the width inside its margins, and a
// fill kept from frame to frame follows a change; a frame of bars with their text, once
// grown, takes nothing from the heap.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <vector>

#include "base/platform/foundation/Clock.h"
#include "tests/test_support/GLTestContext.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"
#include "vannic/framework/BoardObjects/ProgressDriveStar.h"
#include "vannic/framework/Scene/Font.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/TextureManager.h"

namespace {

// Counts the heap allocations of this program's code while a test asks (see the wrappers at
// the end).
std::atomic<bool> countingAllocations = false;
std::atomic<size_t> allocations = 0;

// The scene's camera on the textured frame and "fill.q7i" loaded, for bars drawn on Mesa.
bool aimAtFillTexture(HeadlessGLContext& context, SceneInstalled& installed) {
    context.functions().viewport(0, 0, 128, 128);
    aimAtTexturedFrame(*installed.scene->mainLayer()->camera());
    const uint32_t texture = CoreRenderApi::generateTexture();
    bool loaded = false;
    CoreRenderApi::loadTexture(texture, (kSceneData + "texture_2x2.q7i").c_str(), &loaded);
    TextureManager::setCrTexKeyForTexKey(TextureManager::texKeyForTexFile("fill.q7i"), texture);
    return loaded;
}

// A bar of the fill alone, inside margins, scaled to be seen at the frame's size.
Ref<ProgressBarBillboardPrimitive> marginedFillBar() {
    Ref<ProgressBarBillboardPrimitive> bar = make<ProgressBarBillboardPrimitive>(nullptr, 1.0f, 0.25f);
    bar->addLayerWithTexture("fill.q7i", true, 0, 0);
    bar->setProgressLayerMargins(0.1f, 0.2f, 0.1f, 0.2f);
    bar->setWidthModifyRatio(16);
    bar->setHeightModifyRatio(4);
    return bar;
}

// The lit box after that many frames, 0.2 s apart.
std::array<int, 4> litBoxAfterFrames(HeadlessGLContext& context, ManualClock& clock, SceneInstalled& installed, int count) {
    for (int n = 0; n < count; ++n) {
        clock.advance(0.2);
        CoreRenderApi::clearRenderList();
        CoreRenderApi::clearFrameBuffer();
        installed.scene->setupNextFrame(clock.now());
        installed.scene->drawFrame(clock.now());
        CoreRenderApi::render();
    }
    std::vector<uint8_t> frame(128 * 128 * 4);
    context.functions().readPixels(0, 0, 128, 128, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    return litBox(frame);
}

TEST(ProgressBarFrameTest, AtHalfTheFillCoversHalfTheWidthInsideTheMargins) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    GLFunctions::setCurrent(&context.functions());
    CoreRenderApi::init();
    resetRenderCore();
    Ref<ManualClock> clock = make<ManualClock>(1000);
    Clock::setCurrent(clock);
    {
        ParkedDownloads downloads;
        SceneInstalled installed;
        ASSERT_TRUE(aimAtFillTexture(context, installed));

        // The lit box of a bar at the progress once it has grown to full size.
        auto drawn = [&](float progress) {
            Ref<ProgressBarBillboardPrimitive> bar = marginedFillBar();
            bar->setProgress(progress);
            const auto box = litBoxAfterFrames(context, *clock, installed, 3);
            EXPECT_EQ(bar->stateChangeCompletion(), 1);
            bar->Primitive::setHidden(true);
            return box;
        };
        const auto full = drawn(1.0f);
        const auto half = drawn(0.5f);
        const int fullWidth = full[2] - full[0] + 1, halfWidth = half[2] - half[0] + 1;
        ASSERT_GT(fullWidth, 20) << "the bar is seen";
        EXPECT_NEAR(half[0], full[0], 1) << "the fill starts at the left margin";
        EXPECT_NEAR(halfWidth, fullWidth / 2.0, 1);
        EXPECT_NEAR(half[3] - half[1], full[3] - full[1], 1);
        TextureManager::setCrTexKeyForTexKey(TextureManager::texKeyForTexFile("fill.q7i"), 0);
    }
    Clock::setCurrent(nullptr);
    resetRenderCore();
    GLFunctions::setCurrent(nullptr);
}

// A layer's vertices are kept in its draw object while they stay the same: a later change
// of the progress still shows.
TEST(ProgressBarFrameTest, AKeptFillFollowsALaterProgressChange) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    GLFunctions::setCurrent(&context.functions());
    CoreRenderApi::init();
    resetRenderCore();
    Ref<ManualClock> clock = make<ManualClock>(1000);
    Clock::setCurrent(clock);
    {
        ParkedDownloads downloads;
        SceneInstalled installed;
        ASSERT_TRUE(aimAtFillTexture(context, installed));

        Ref<ProgressBarBillboardPrimitive> bar = marginedFillBar();
        auto frames = [&](int count) { return litBoxAfterFrames(context, *clock, installed, count); };
        bar->setProgress(0.5f);
        const auto half = frames(6);  // grown, then the same vertices frame after frame
        ASSERT_EQ(bar->stateChangeCompletion(), 1);
        bar->setProgress(1.0f);
        const auto full = frames(1);
        const int halfWidth = half[2] - half[0] + 1, fullWidth = full[2] - full[0] + 1;
        ASSERT_GT(halfWidth, 10) << "the bar is seen";
        EXPECT_NEAR(fullWidth, 2.0 * halfWidth, 2);
        EXPECT_NEAR(full[0], half[0], 1);
        bar->setProgress(0.5f);
        const auto again = frames(1);
        EXPECT_NEAR(again[2] - again[0] + 1, halfWidth, 1);
        bar->Primitive::setHidden(true);
        TextureManager::setCrTexKeyForTexKey(TextureManager::texKeyForTexFile("fill.q7i"), 0);
    }
    Clock::setCurrent(nullptr);
    resetRenderCore();
    GLFunctions::setCurrent(nullptr);
}

TEST(ProgressBarFrameTest, AFrameOfBarsWithTheirTextTakesNothingFromTheHeap) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    GLFunctions::setCurrent(&context.functions());
    CoreRenderApi::init();
    resetRenderCore();
    Ref<ManualClock> clock = make<ManualClock>(1000);
    Clock::setCurrent(clock);
    {
        ParkedDownloads downloads;
        SceneInstalled installed;
        // Drawn with their effect loaded: before it is, every frame hands the properties over.
        loadEffectInto(static_cast<uint32_t>(EffectManager::instance().effectKeyForEffectFile("defaultNoVertexColor.efxbin")),
                       "defaultNoVertexColor.efxbin", "defaultNoVertexColor.pasbin");
        Ref<ProgressBarBillboardPrimitive> straight = make<ProgressBarBillboardPrimitive>(nullptr, 2.0f, 0.5f);
        Ref<RadialProgressBarBillboardPrimitive> radial = make<RadialProgressBarBillboardPrimitive>(nullptr, 1.0f, 1.0f);
        for (ProgressBarBillboardPrimitive* bar : {static_cast<ProgressBarBillboardPrimitive*>(straight.get()),
                                                   static_cast<ProgressBarBillboardPrimitive*>(radial.get())}) {
            ProgressDriveStar::setupProgressBar(*bar);
            for (const auto& layer : bar->layers()) TextureManager::setCrTexKeyForTexKey(layer->texKey, CoreRenderApi::generateTexture());
            bar->setProgress(0.5f);
            bar->setText("12:34:56");
        }
        TextureManager::setCrTexKeyForTexKey(Font::instance().texKey(), CoreRenderApi::generateTexture());
        // Grown to full size, every buffer as large as it gets.
        auto frame = [&](double seconds) {
            clock->advance(seconds);
            CoreRenderApi::clearRenderList();
            straight->draw();
            radial->draw();
        };
        for (int n = 0; n < 3; ++n) frame(0.2);
        ASSERT_NE(straight->fontDrawObjKey(), 0u);
        allocations = 0;
        countingAllocations = true;
        for (int n = 0; n < 5; ++n) frame(1.0 / 30);
        countingAllocations = false;
        EXPECT_EQ(allocations.load(), 0u);
        for (const auto& layer : straight->layers()) TextureManager::setCrTexKeyForTexKey(layer->texKey, 0);
        TextureManager::setCrTexKeyForTexKey(Font::instance().texKey(), 0);
    }
    Clock::setCurrent(nullptr);
    resetRenderCore();
    GLFunctions::setCurrent(nullptr);
}

}  // namespace

// The linker sends this program's calls of operator new and new[] through these
// (-Wl,--wrap, see CMakeLists.txt): the sanitizers' own operator new stays the one that
// allocates.
extern "C" void* __real__Znwm(size_t size);
extern "C" void* __real__Znam(size_t size);
extern "C" void* __wrap__Znwm(size_t size) {
    if (countingAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return __real__Znwm(size);
}
extern "C" void* __wrap__Znam(size_t size) {
    if (countingAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return __real__Znam(size);
}
