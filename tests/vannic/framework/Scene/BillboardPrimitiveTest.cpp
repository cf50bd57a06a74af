// The billboard: a frame on Mesa through the main layer and a top-down camera, then its
// registration, offsets, anchors, pulsing and uploads on the recording table.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Clock.h"
#include "tests/test_support/GLTestContext.h"
#include "vannic/framework/Animation/Q7Action.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Scene/TextureManager.h"

namespace {

int timesQueued(const BillboardPrimitive& billboard) { return ::timesQueued(billboard.drawObjectKey()); }

TEST(BillboardFrameTest, ATintedTextureSeenFromAboveReadsBackAsTheScriptComputes) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    GLFunctions::setCurrent(&context.functions());
    CoreRenderApi::init();
    resetRenderCore();
    {
        ParkedDownloads downloads;
        SceneInstalled installed;
        context.functions().viewport(0, 0, 128, 128);  // other tests leave theirs
        SceneLayer* layer = installed.scene->mainLayer();
        VannicCameraBase* camera = layer->camera();
        aimAtTexturedFrame(*camera);
        const uint32_t texture = CoreRenderApi::generateTexture();
        bool loaded = false;
        CoreRenderApi::loadTexture(texture, (kSceneData + "texture_2x2.q7i").c_str(), &loaded);
        ASSERT_TRUE(loaded);
        TextureManager::setCrTexKeyForTexKey(TextureManager::texKeyForTexFile("texture_2x2.q7i"), texture);

        Ref<BillboardPrimitive> billboard = make<BillboardPrimitive>();
        billboard->setTextureFile("texture_2x2.q7i");
        billboard->setColor({1.0f, 0.5f, 0.75f, 1.0f});

        CoreRenderApi::clearRenderList();
        installed.scene->setupNextFrame(0);
        installed.scene->drawFrame(0);
        CoreRenderApi::render();
        EXPECT_EQ(timesQueued(*billboard), 1);

        // The drawn square, found in the read-back (origin bottom left), split into its texels.
        std::vector<uint8_t> frame(128 * 128 * 4);
        context.functions().readPixels(0, 0, 128, 128, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        const auto [x0, y0, x1, y1] = litBox(frame);
        ASSERT_GT(x1 - x0, 16);
        EXPECT_NEAR(x1 - x0, y1 - y0, 1);  // a square facing the camera
        // From data/texture_2x2.py: column from u = 0 (left), row from v = 0 (bottom), RGB.
        struct Texel { int column, row; std::array<int, 3> rgb; } texels[] = {
            {0, 0, {255, 0, 0}},
            {1, 0, {0, 128, 0}},
            {0, 1, {0, 0, 191}},
            {1, 1, {128, 64, 96}},
        };
        // The texture filters linearly: a pixel off a texel's centre on a square of about 80
        // pixels mixes in up to 3% of the neighbour.
        for (const Texel& t : texels) {
            const int x = x0 + (x1 - x0 + 1) * (2 * t.column + 1) / 4;
            const int y = y0 + (y1 - y0 + 1) * (2 * t.row + 1) / 4;
            const uint8_t* pixel = &frame[(y * 128 + x) * 4];
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(pixel[c], t.rgb[c], 8) << "texel " << t.column << ", " << t.row << " channel " << c;
        }
        TextureManager::setCrTexKeyForTexKey(TextureManager::texKeyForTexFile("texture_2x2.q7i"), 0);
    }
    resetRenderCore();
    GLFunctions::setCurrent(nullptr);
}

class BillboardTest : public EffectRequestTest {
protected:
    void SetUp() override {
        EffectRequestTest::SetUp();
        installed_ = std::make_unique<SceneInstalled>();
        layer_ = installed_->scene->mainLayer();
        // A still camera over the origin, where the billboards stand.
        VannicCameraBase* camera = layer_->camera();
        camera->setEdgeRestrictionDisabled(true);
        camera->setUseOrientation(false);
        camera->setZoom(100);
        camera->setAnimateToZoom(100);
        TextureManager::setCrTexKeyForTexKey(TextureManager::texKeyForTexFile("crop.q7i"), 7);
    }
    void TearDown() override {
        TextureManager::setCrTexKeyForTexKey(TextureManager::texKeyForTexFile("crop.q7i"), 0);
        installed_.reset();
        EffectRequestTest::TearDown();
    }
    // One frame of the scene, stamped with the manual clock's time; answers the times the
    // billboard was queued.
    int frame(const BillboardPrimitive& billboard) {
        CoreRenderApi::clearRenderList();
        installed_->scene->setupNextFrame(0);
        installed_->scene->drawFrame(0);
        return timesQueued(billboard);
    }

    std::unique_ptr<SceneInstalled> installed_;
    SceneLayer* layer_ = nullptr;
};

TEST_F(BillboardTest, EmptyHidesAndARealFileRegistersAgainOnce) {
    Ref<BillboardPrimitive> billboard = make<BillboardPrimitive>();
    EXPECT_EQ(billboard->sceneLayerPtr(), layer_);
    EXPECT_EQ(timesRegistered(layer_, billboard.get()), 1);

    billboard->setTextureFile("empty");
    EXPECT_EQ(billboard->texKey(), 0u);
    EXPECT_TRUE(billboard->hidden());
    EXPECT_EQ(timesRegistered(layer_, billboard.get()), 0);

    billboard->setTextureFile("crop.q7i");
    EXPECT_EQ(billboard->texKey(), TextureManager::texKeyForTexFile("crop.q7i"));
    EXPECT_FALSE(billboard->hidden());
    EXPECT_EQ(timesRegistered(layer_, billboard.get()), 1);
    billboard->setTextureFile(String());  // nil changes nothing
    EXPECT_EQ(billboard->currentTexture(), "crop.q7i");

    // The same name again in another string keeps one registration.
    billboard->setSceneLayerName(String(std::string("main")));
    EXPECT_EQ(timesRegistered(layer_, billboard.get()), 1);
    billboard->setSceneLayerName("overlay");
    SceneLayer* overlay = installed_->scene->layerFromName("overlay");
    EXPECT_EQ(timesRegistered(layer_, billboard.get()), 0);
    EXPECT_EQ(timesRegistered(overlay, billboard.get()), 1);
    billboard = nullptr;
    EXPECT_EQ(timesRegistered(overlay, nullptr), 1);  // released: its entry nulled
}

TEST_F(BillboardTest, AHiddenBillboardLeavesItsLayerWithoutAnEntryAndShowsInTheNewOneOnly) {
    Ref<BillboardPrimitive> shown = make<BillboardPrimitive>();
    Ref<BillboardPrimitive> billboard = make<BillboardPrimitive>();
    billboard->setHidden(true);
    EXPECT_EQ(timesRegistered(layer_, nullptr), 1) << "hiding nulled its entry";
    billboard->setSceneLayerName("overlay");
    SceneLayer* overlay = installed_->scene->layerFromName("overlay");
    EXPECT_EQ(timesRegistered(overlay, billboard.get()), 0);
    billboard->setHidden(false);
    EXPECT_EQ(timesRegistered(overlay, billboard.get()), 1);
    EXPECT_EQ(timesRegistered(layer_, billboard.get()), 0);
    EXPECT_EQ(timesRegistered(layer_, shown.get()), 1);

    // Hidden again and gone: the shown one keeps its entry, the new layer has none left.
    billboard->setHidden(true);
    const Primitive* gone = billboard.get();
    billboard = nullptr;
    EXPECT_EQ(timesRegistered(overlay, gone), 0);
    EXPECT_EQ(timesRegistered(layer_, shown.get()), 1);
    shown->setSceneLayerName("overlay");
    EXPECT_EQ(timesRegistered(layer_, shown.get()), 0) << "a shown billboard still leaves its layer";
    EXPECT_EQ(timesRegistered(overlay, shown.get()), 1);
}

// A scene can go while billboards of its layers live on (a board left for another): they
// keep their layer until they leave it, shown or hidden.
TEST_F(BillboardTest, ABillboardThatOutlivesItsSceneStillLeavesItsLayer) {
    Ref<BillboardPrimitive> shown = make<BillboardPrimitive>();
    Ref<BillboardPrimitive> hidden = make<BillboardPrimitive>();
    hidden->setHidden(true);
    const WeakRef<SceneLayer> layer(layer_);
    layer_ = nullptr;
    installed_.reset();
    ASSERT_TRUE(layer.lock()) << "held by its billboards";
    EXPECT_EQ(timesRegistered(layer.lock().get(), shown.get()), 1);
    hidden->setHidden(false);
    EXPECT_EQ(timesRegistered(layer.lock().get(), hidden.get()), 1);
    const Primitive* gone = shown.get();
    shown = nullptr;
    EXPECT_TRUE(layer.lock()) << "still held by the other";
    EXPECT_EQ(timesRegistered(layer.lock().get(), gone), 0) << "the gone billboard left it";
    hidden = nullptr;
    EXPECT_FALSE(layer.lock()) << "the last billboard let it go";
}

TEST_F(BillboardTest, TheFlippedOffsetSwapsXAndZExceptUnderATopDownCamera) {
    struct Case { bool flip, shouldFlip; int32_t cameraType; Vertex expected; } cases[] = {
        {true, true, 2, {3, 0, 1}},
        {true, true, 0, {3, 0, 1}},
        {true, true, 1, {1, 0, 3}},
        {true, false, 2, {1, 0, 3}},
        {false, true, 2, {1, 0, 3}},
    };
    for (const Case& c : cases) {
        layer_->camera()->setCameraType(c.cameraType);
        Ref<BillboardPrimitive> billboard = make<BillboardPrimitive>();
        billboard->setShouldFlipBillboardOffset(c.shouldFlip);
        billboard->setOffset({1, 0, 3});
        billboard->setPosition({10, 0, 20});
        billboard->setHorizontalFlip(c.flip);
        const Vertex used = billboard->offset();
        EXPECT_EQ(xyz(used), xyz(c.expected))
            << c.flip << c.shouldFlip << c.cameraType;
        const Vertex centre = billboard->billBoardCenter();
        EXPECT_EQ((std::array<float, 3>{centre.x, centre.z, billboard->originalOffset().x}),
                  (std::array<float, 3>{10 + c.expected.x, 20 + c.expected.z, 1}));
    }
}

TEST_F(BillboardTest, BaseLinesMoveTheQuadByHalfItsEdgesAndTheFirstBitOfEachPairWins) {
    Ref<BillboardPrimitive> billboard = make<BillboardPrimitive>();
    billboard->setWidth(2);
    billboard->setHeight(4);
    billboard->setU0(0.25f);
    billboard->setU1(0.75f);
    const Quad plain = billboard->billboardQuad();
    const Vertex right = vertexScale(vertexSubtract(plain.vertex[1], plain.vertex[0]), 0.5f);
    const Vertex up = vertexScale(vertexSubtract(plain.vertex[3], plain.vertex[0]), 0.5f);
    struct Case { int32_t lines; float across, upward; } cases[] = {
        {1, 1, 0}, {2, -1, 0}, {3, 1, 0}, {8, 0, 1}, {4, 0, -1}, {12, 0, 1}, {9, 1, 1}, {6, -1, -1},
    };
    for (const Case& c : cases) {
        billboard->setBaseLines(c.lines);
        const Quad moved = billboard->billboardQuad();
        const Vertex expected = vertexAdd(plain.vertex[2], vertexAdd(vertexScale(right, c.across), vertexScale(up, c.upward)));
        EXPECT_NEAR(vertexDistance(moved.vertex[2], expected), 0, 1e-4) << c.lines;
    }
    // u0 on the left, v0 at the bottom; flipped the two u exchange.
    EXPECT_EQ((std::array<float, 4>{plain.u[0], plain.u[1], plain.v[0], plain.v[3]}), (std::array<float, 4>{0.25f, 0.75f, 0, 1}));
    billboard->setHorizontalFlip(true);
    const Quad flipped = billboard->billboardQuad();
    EXPECT_EQ((std::array<float, 2>{flipped.u[0], flipped.u[1]}), (std::array<float, 2>{0.75f, 0.25f}));
    // The size is width x scale x sqrt 2 across.
    EXPECT_NEAR(vertexDistance(plain.vertex[0], plain.vertex[1]), 2 * 1.4142135f, 1e-4);
    EXPECT_NEAR(vertexDistance(plain.vertex[0], plain.vertex[3]), 4 * 1.4142135f, 1e-4);
}

TEST_F(BillboardTest, PulsingRunsItsCountOfFullPulsesOrForever) {
    Ref<BillboardPrimitive> counted = make<BillboardPrimitive>();
    Ref<BillboardPrimitive> endless = make<BillboardPrimitive>();
    for (BillboardPrimitive* b : {counted.get(), endless.get()}) {
        b->setTextureFile("crop.q7i");
        b->setMaxPulsingMultiplier(1);
    }
    counted->setPulsingCount(2);
    frame(*counted);  // stamps the start time
    counted->setEnablePulsing(true);
    endless->setEnablePulsing(true);
    // Time since the start -> the pulse: min at 0, max after one duration (0.5 s), min again after 1 s.
    struct Step { double advance; float counted, endless; bool countedOn; } steps[] = {
        {0.25, 0.5f, 0.5f, true}, {0.25, 1, 1, true}, {0.5, 0, 0, true},
        {1.5, 1, 1, false},      // past two full pulses: this frame still pulses, then it stops
        {0.25, 0, 0.5f, false},
    };
    for (const Step& s : steps) {
        advance(s.advance);
        frame(*counted);
        EXPECT_NEAR(counted->pulsingMultiplier(), s.counted, 1e-3);
        EXPECT_NEAR(endless->pulsingMultiplier(), s.endless, 1e-3);
        EXPECT_EQ(counted->enablePulsing(), s.countedOn);
        EXPECT_TRUE(endless->enablePulsing());
    }
}

TEST_F(BillboardTest, NothingIsQueuedBeforeTheTextureLoadsOrWhileHiddenOrFadedOut) {
    Ref<BillboardPrimitive> billboard = make<BillboardPrimitive>();
    loadCoreEffects();
    billboard->setTextureFile("later.q7i");
    EXPECT_EQ(frame(*billboard), 0);
    EXPECT_TRUE(billboard->quadIsDirty());  // nothing uploaded either
    EXPECT_TRUE(billboard->drawProperty().dirty);

    TextureManager::setCrTexKeyForTexKey(billboard->texKey(), 9);
    EXPECT_EQ(frame(*billboard), 1);
    EXPECT_FALSE(billboard->quadIsDirty());
    EXPECT_FALSE(billboard->drawProperty().dirty);
    const auto* texture =
        dynamic_cast<const CRDrawPropertyProxyIntEntry*>(billboard->drawProperty().entry(CRKey::primaryTexture));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->value, 9);
    CRVertex corner;
    CoreRenderApi::getDrawObjectVertex(billboard->drawObjectKey(), 3, &corner);
    EXPECT_NEAR(vertexDistance(corner, billboard->billboardQuad().vertex[2]), 0, 1e-5);  // strip 0, 3, 1, 2

    // Unchanged: queued again without sending properties or a quad.
    advance(0.1);
    EXPECT_EQ(frame(*billboard), 1);
    EXPECT_FALSE(billboard->drawProperty().dirty);
    billboard->setPosition({1, 0, 1});
    EXPECT_TRUE(billboard->quadIsDirty());
    EXPECT_EQ(frame(*billboard), 1);
    EXPECT_FALSE(billboard->quadIsDirty());

    billboard->setAlphaMultiplier(0);
    EXPECT_EQ(frame(*billboard), 0);
    billboard->setAlphaMultiplier(1);
    billboard->setHidden(true);
    EXPECT_EQ(frame(*billboard), 0);
    TextureManager::setCrTexKeyForTexKey(billboard->texKey(), 0);
}

TEST_F(BillboardTest, TheColourIsPremultipliedOnlyWhenThePropertiesSaySo) {
    Ref<BillboardPrimitive> billboard = make<BillboardPrimitive>();
    auto color = [&] {
        const auto* e = dynamic_cast<const CRDrawPropertyProxyFloatArrEntry*>(billboard->drawProperty().entry(CRKey::uniformColor));
        return e ? e->data : std::vector<float>{};
    };
    billboard->setColor({1, 0.5f, 0.25f, 0.5f});
    billboard->setAlphaMultiplier(0.5f);
    EXPECT_EQ(color(), (std::vector<float>{1, 0.5f, 0.25f, 0.25f}));
    billboard->drawProperty().setBool(CRKey::usePremultipliedAlpha, true);
    billboard->setColor({1, 0.5f, 0.25f, 0.5f});
    EXPECT_EQ(color(), (std::vector<float>{0.25f, 0.125f, 0.0625f, 0.25f}));
}

TEST_F(BillboardTest, TheDepthKeyUsesTwiceTheLocalPositionWithoutAnOwnerAndTheFootprint) {
    Ref<BillboardPrimitive> billboard = make<BillboardPrimitive>();
    billboard->setPosition({1, 0, 2});
    EXPECT_FLOAT_EQ(billboard->farDistance(), 6);
    billboard->setCachedBaseWidth(2, 3);
    EXPECT_FLOAT_EQ(billboard->farDistance(), 8.5f);
    EXPECT_EQ(billboard->baseRect(), (Rect{Point{1, 2}, Size{2, 3}}));

    Ref<DriveStar> owner = make<DriveStar>();
    owner->setPosition({10, 0, 20});
    Ref<BillboardPrimitive> owned = make<BillboardPrimitive>(owner.get());
    owned->setModelIsAvatar(true);
    owned->setPosition({1, 0, 2});
    EXPECT_FLOAT_EQ(owned->farDistance(), 11 + 22 + 1.5f);  // an avatar stands on 1.5 x 1.5
    EXPECT_EQ(owned->worldPosition().x, 11);
}

TEST_F(BillboardTest, ActionsPlayAsKeyedCopiesOnTheBillboardAndLeaveWhenDoneOrWhenItGoes) {
    Ref<ManualClock> clock = make<ManualClock>(500);
    Clock::setCurrent(clock);
    Q7ActionRunLoop& loop = Q7ActionRunLoop::mainLoop();
    loop.reset();
    const auto tick = [&](double seconds) {
        clock->advance(seconds);
        loop.update();
    };
    tick(0);

    Ref<BillboardPrimitive> billboard = make<BillboardPrimitive>();
    std::vector<double> fades;
    Ref<Q7ActionBlock> fade = make<Q7ActionBlock>();
    fade->setDuration(1);
    fade->updateBlock = [&](double p) { fades.push_back(p); };
    billboard->playAction(nullptr, "fade");
    EXPECT_TRUE(billboard->actions().empty());
    billboard->playAction(fade, "fade");
    ASSERT_EQ(billboard->actions().size(), 1u);
    const Ref<Q7Action> running = billboard->actions().at("fade");
    EXPECT_NE(running, Ref<Q7Action>(fade));
    EXPECT_EQ(running->key(), "fade");
    EXPECT_EQ(running->delegate(), static_cast<Q7ActionDelegate*>(billboard.get()));
    EXPECT_EQ(running->target().get(), billboard.get());

    // Playing under the same key replaces the running copy; the first is ticked no more.
    tick(0.25);
    billboard->playAction(fade, "fade");
    EXPECT_NE(billboard->actions().at("fade"), running);
    tick(0.25);
    EXPECT_EQ(fades, (std::vector<double>{0.25, 0.25}));
    for (int i = 0; i < 5; ++i) tick(0.25);
    EXPECT_TRUE(billboard->actions().empty()) << "a completed action leaves the billboard";

    // A billboard that goes while its action runs is never called back.
    billboard->playAction(fade, "fade");
    tick(0.25);
    billboard = nullptr;
    for (int i = 0; i < 6; ++i) tick(0.25);
    EXPECT_TRUE(loop.timedActions().empty());
    loop.reset();
    Clock::setCurrent(nullptr);
}

}  // namespace
