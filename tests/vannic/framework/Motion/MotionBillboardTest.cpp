// The motion billboard on the manual clock: plays, stops, gaps and pauses, the delegate's
// progress, and a blended frame drawn on Mesa.
#include <string>
#include <vector>

#include "base/CoreRender/CoreRender/CRCachedCompInfo.h"
#include "tests/test_support/GLTestContext.h"
#include "tests/vannic/framework/Motion/MotionTestSupport.h"
#include "tests/vannic/framework/Scene/EffectRequests.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/TextureManager.h"

namespace {

struct PlayRecorder : MotionDelegate {
    std::vector<float> progress;
    int stopped = 0;
    void animated(float p, AnimationPrimitive*) override { progress.push_back(p); }
    void animationStopped(AnimationPrimitive*) override { ++stopped; }
};

class MotionBillboardTest : public EffectRequestTest {
protected:
    void SetUp() override {
        EffectRequestTest::SetUp();
        SingletonSlot<MotionSystem>::reset();
        installed_ = std::make_unique<SceneInstalled>();
        billboard_ = make<MotionBillboardPrimitive>();
        billboard_->setDelegate(&recorder_);
    }
    void TearDown() override {
        billboard_ = nullptr;
        installed_.reset();
        SingletonSlot<MotionSystem>::reset();
        EffectRequestTest::TearDown();
    }
    // A composition of that many frames at 24 fps, bound by a first draw.
    void load(int frames, const char* name = "walk") {
        const CRCachedComposition composition = quadComposition(frames);
        billboard_->loadMotionFile(name, name, name, composition);
        frameAfter(0);
        ASSERT_NE(billboard_->compInfo(), nullptr);
    }
    // One scene frame after the seconds, then the motion system's sweep.
    void frameAfter(double seconds) {
        clock_->advance(seconds);
        CoreRenderApi::clearRenderList();
        installed_->scene->setupNextFrame(seconds);
        installed_->scene->drawFrame(seconds);
        MotionSystem::instance().updateMotionBillboardDelegates();
    }

    std::unique_ptr<SceneInstalled> installed_;
    Ref<MotionBillboardPrimitive> billboard_;
    PlayRecorder recorder_;
};

TEST_F(MotionBillboardTest, OneNonLoopingPlayEndsOnTheLastFrameAndStopsOnce) {
    load(4);
    billboard_->setNumberOfPlays(1);
    for (int i = 0; i < 20; ++i) frameAfter(0.1);
    EXPECT_DOUBLE_EQ(billboard_->curFrame(), 3);
    EXPECT_EQ(billboard_->curPlay(), 0);
    EXPECT_EQ(billboard_->curFrameA(), 2);
    EXPECT_EQ(billboard_->curFrameB(), 3);
    EXPECT_EQ(recorder_.stopped, 1);
    ASSERT_FALSE(recorder_.progress.empty());
    EXPECT_FLOAT_EQ(recorder_.progress.back(), 1);
}

TEST_F(MotionBillboardTest, AGapPlaysHalfASecondAndAPauseNeverJumps) {
    load(100);
    frameAfter(3);
    EXPECT_DOUBLE_EQ(billboard_->curFrame(), 12);  // 0.5 s at 24 fps
    billboard_->setIsPaused(true);
    frameAfter(0.25);
    frameAfter(2);
    EXPECT_DOUBLE_EQ(billboard_->curFrame(), 12);
    billboard_->setIsPaused(false);
    frameAfter(0.25);
    EXPECT_DOUBLE_EQ(billboard_->curFrame(), 18);  // only the time since the last frame
}

TEST_F(MotionBillboardTest, StopMakesTheCurrentPlayTheLast) {
    load(4);
    for (int i = 0; i < 6; ++i) frameAfter(0.1);  // 14.4 frames: play 4 of 3 frames each
    ASSERT_EQ(billboard_->curPlay(), 4);
    billboard_->stop();
    EXPECT_EQ(billboard_->numberOfPlays(), 5);
    EXPECT_DOUBLE_EQ(billboard_->curFrame(), 3);
    frameAfter(0.1);
    EXPECT_EQ(billboard_->curPlay(), 4);
    EXPECT_DOUBLE_EQ(billboard_->curFrame(), 3);
}

TEST_F(MotionBillboardTest, ALoadResetsSpeedPlaysAndLooping) {
    load(4);
    billboard_->setSpeedScale(2);
    EXPECT_FLOAT_EQ(billboard_->fps(), 48);
    billboard_->setNumberOfPlays(3);
    billboard_->setLooping(true);
    billboard_->loadMotionFile("run", "run");
    EXPECT_FLOAT_EQ(billboard_->speedScale(), 1);
    EXPECT_EQ(billboard_->numberOfPlays(), 0);
    EXPECT_FALSE(billboard_->looping());
    EXPECT_EQ(billboard_->compInfo(), nullptr);
    EXPECT_EQ(billboard_->motionFileName().str(), "run.pbin");
    billboard_->setFrameUpdateResolution(-5);
    EXPECT_EQ(billboard_->frameUpdateResolution(), 1);
    EXPECT_EQ(MotionBillboardPrimitive::texFileNameWithType("atlas").str(), "atlas.q7i");
    EXPECT_EQ(MotionBillboardPrimitive::texFileNameWithType("atlas.png").str(), "atlas.png");
}

TEST_F(MotionBillboardTest, TheFileOnlySwitchKeepsAtlasSettingsPackageClockAndPlays) {
    load(100);
    Ref<Dictionary> settings = Dictionary::dictionary();
    billboard_->switchMotionFile("walk", "atlas", "image", settings, "pack");
    billboard_->setNumberOfPlays(3);
    billboard_->setLooping(true);
    billboard_->setSpeedScale(2);
    frameAfter(0.25);
    const double frame = billboard_->curFrame();
    // Through the base, as drive stars hold it.
    static_cast<AnimationPrimitive&>(*billboard_).switchMotionFile("run");
    EXPECT_EQ(billboard_->motionFileName().str(), "run.pbin");
    EXPECT_EQ(billboard_->compInfo(), nullptr);
    EXPECT_FALSE(billboard_->isDrawn());
    EXPECT_EQ(billboard_->motionAtlasName().str(), "atlas");
    EXPECT_EQ(billboard_->motionAtlasImageBase().str(), "image");
    EXPECT_EQ(billboard_->fileSettings(), settings);
    EXPECT_EQ(billboard_->packageName().str(), "pack");
    EXPECT_EQ(billboard_->numberOfPlays(), 3);
    EXPECT_TRUE(billboard_->looping());
    EXPECT_FLOAT_EQ(billboard_->speedScale(), 2);
    EXPECT_DOUBLE_EQ(billboard_->curFrame(), frame);
}

TEST_F(MotionBillboardTest, TextureTranslationDropsTheWholePartOfTheValueBefore) {
    struct Step {
        float set, stored;
    };
    const Step steps[] = {{0.6f, 0.6f}, {1.2f, 1.2f}, {1.5f, 0.5f}, {0.75f, 0.75f}, {-1.25f, -1.25f}, {-1.5f, -0.5f}};
    const auto stored = [&](CRPropertyKey key) {
        const auto* entry = static_cast<const CRDrawPropertyProxyFloatEntry*>(billboard_->drawProperty().entry(key));
        return entry ? entry->value : -99.0f;
    };
    for (const Step& step : steps) {
        billboard_->setTextureTranslateX(step.set);
        billboard_->setTextureTranslateY(step.set);
        EXPECT_FLOAT_EQ(billboard_->textureTranslateX(), step.stored) << step.set;
        EXPECT_FLOAT_EQ(billboard_->textureTranslateY(), step.stored) << step.set;
        EXPECT_FLOAT_EQ(stored(CRKey::translateU), step.stored) << step.set;
        EXPECT_FLOAT_EQ(stored(CRKey::translateV), step.stored) << step.set;
    }
    EXPECT_EQ(billboard_->drawMode(), 4u);
    billboard_->setDrawMode(5);
    EXPECT_EQ(billboard_->drawMode(), 5u);
}

TEST_F(MotionBillboardTest, ClearingTheOwnerClearsTheDelegate) {
    load(4);
    billboard_->ownerClear();
    EXPECT_EQ(billboard_->delegate(), nullptr);
    recorder_.progress.clear();
    for (int i = 0; i < 3; ++i) frameAfter(0.1);
    EXPECT_TRUE(recorder_.progress.empty());
}

// A delegate that starts the next one-frame play as the last one ends, as a creature's acts
// follow each other: every play reaches progress 1, and each is reported from its own start.
TEST_F(MotionBillboardTest, APlayStartedByTheDelegateAtTheEndOfTheLastIsReportedToItsEnd) {
    struct Chain : MotionDelegate {
        MotionBillboardPrimitive* billboard = nullptr;
        int ended = 0, stopped = 0;
        void animated(float p, AnimationPrimitive*) override {
            if (p < 1) return;
            ++ended;
            billboard->loadMotionFile("stand", "stand", "stand", quadComposition(1));
            billboard->setNumberOfPlays(1);
        }
        void animationStopped(AnimationPrimitive*) override { ++stopped; }
    } chain;
    chain.billboard = billboard_.get();
    billboard_->setDelegate(&chain);
    billboard_->loadMotionFile("stand", "stand", "stand", quadComposition(1));
    billboard_->setNumberOfPlays(1);
    for (int i = 0; i < 4; ++i) frameAfter(0.1);
    EXPECT_EQ(chain.ended, 4);
    // The ended play's stop would be taken for the new one's.
    EXPECT_EQ(chain.stopped, 0);
}

TEST_F(MotionBillboardTest, EmptiedEffectLayersGiveTheirEmittersBack) {
    CRCachedComposition composition = quadComposition(2);
    for (CRCachedMotionFrame& frame : *composition.mutable_cachedframes()) {
        CREffectInfo* info = frame.add_effectinfo();
        info->set_posx(0);
        info->set_posy(0);
    }
    composition.mutable_cachedframes(0)->add_effectfilenames("spark.ptkbin");
    billboard_->loadMotionFile("sparks", "sparks", "sparks", composition);
    frameAfter(0);
    ASSERT_EQ(billboard_->particleEmitterGroupProperties().size(), 1u);
    const auto key = static_cast<uint32_t>(billboard_->particleEmitterGroupProperties()[0].key);
    EXPECT_NE(CRParticle2Manager::instance().lookup(key), nullptr);
    billboard_->loadMotionFile("other", "other");
    EXPECT_TRUE(billboard_->particleEmitterGroupProperties().empty());
    EXPECT_EQ(CRParticle2Manager::instance().lookup(key), nullptr);
}

// Frame 0 shows the red texel of texture_2x2.q7i, frame 1 the blue one; half-way the
// texture coordinates blend to the border between them, where the filter mixes both evenly.
TEST(MotionBillboardFrameTest, AQuadHalfWayBetweenARedAndABlueFrameReadsTheirMidpoint) {
    LUMORA_GL_CONTEXT_OR_SKIP(context);
    GLFunctions::setCurrent(&context.functions());
    Ref<ManualClock> clock = make<ManualClock>(100.0);
    Clock::setCurrent(clock);
    CoreRenderApi::init();
    resetRenderCore();
    {
        ParkedDownloads downloads;
        SingletonSlot<MotionSystem>::reset();
        SceneInstalled installed;
        context.functions().viewport(0, 0, 128, 128);
        aimAtTexturedFrame(*installed.scene->mainLayer()->camera());
        const uint32_t texture = CoreRenderApi::generateTexture();
        bool loaded = false;
        CoreRenderApi::loadTexture(texture, (kSceneData + "texture_2x2.q7i").c_str(), &loaded);
        ASSERT_TRUE(loaded);
        TextureManager::setCrTexKeyForTexKey(TextureManager::texKeyForTexFile("texture_2x2.q7i"), texture);

        CRCachedComposition composition = quadComposition(2);
        composition.mutable_cachedframes(0)->set_flaginterpolateuv(true);
        for (int k = 0; k < 2; ++k)
            for (CRInterleavedVertexPB& v : *composition.mutable_cachedframes(k)->mutable_vertices()) {
                v.set_x(v.x() - static_cast<float>(k));  // both frames in one place
                v.set_u(0.25f);
                v.set_v(k == 0 ? 0.25f : 0.75f);
            }
        Ref<MotionBillboardPrimitive> billboard = make<MotionBillboardPrimitive>();
        DrawPropertyBuilder::setUpDrawProperties(billboard->drawProperty(), 5);
        billboard->setColor({1, 1, 1, 1});
        billboard->loadMotionFile("blend", "texture_2x2", "texture_2x2.q7i", composition);
        for (double step : {0.0, 1.0 / 48}) {
            clock->advance(step);
            CoreRenderApi::clearRenderList();
            installed.scene->setupNextFrame(step);
            installed.scene->drawFrame(step);
        }
        ASSERT_FLOAT_EQ(billboard->curFrame(), 0.5f);
        CoreRenderApi::render();
        std::vector<uint8_t> frame(128 * 128 * 4);
        context.functions().readPixels(0, 0, 128, 128, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        const auto [x0, y0, x1, y1] = litBox(frame);
        ASSERT_GT(x1 - x0, 8);
        const uint8_t* centre = &frame[(((y0 + y1) / 2) * 128 + (x0 + x1) / 2) * 4];
        // From data/texture_2x2.py: red (255, 0, 0) and blue (0, 0, 255).
        EXPECT_NEAR(centre[0], 128, 1);
        EXPECT_NEAR(centre[1], 0, 1);
        EXPECT_NEAR(centre[2], 128, 1);
        TextureManager::setCrTexKeyForTexKey(TextureManager::texKeyForTexFile("texture_2x2.q7i"), 0);
        billboard = nullptr;
        SingletonSlot<MotionSystem>::reset();
    }
    resetRenderCore();
    Clock::setCurrent(nullptr);
    GLFunctions::setCurrent(nullptr);
}

}  // namespace
