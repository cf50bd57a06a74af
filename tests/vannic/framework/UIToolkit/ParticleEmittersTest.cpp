// Emitters from descriptions: what is built (or not), scaling, the stop of emission and
// the clean-up on the game loop, by the manual clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Data.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/framework/UIToolkit/CAEmitterLayerHelper.h"

namespace {

class ParticleEmittersTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        GameLoopTimerSelector::setGameLoopHooks([this](const Ref<GameLoopTimerSelector>& t) { loop_.push_back(t); },
                                                [this](const Ref<GameLoopTimerSelector>& t) { std::erase(loop_, t); });
        host_ = view(makeRect(0, 0, 200, 100));
    }
    void TearDown() override {
        CAEmitterLayerHelper::resetInstance();
        GameLoopTimerSelector::setGameLoopHooks(nullptr, nullptr);
        XibScreenTest::TearDown();
    }
    static Ref<Dictionary> parsed(const char* json) {
        return Ref<Dictionary>(JsonParser::parseWithContent(Data::withString(json).get(), false).template ptr<Dictionary>());
    }
    // Moves the clock and offers the frame's time to the game loop's timers.
    void frameAt(double t) {
        at(t);
        for (const Ref<GameLoopTimerSelector>& timer : std::vector(loop_)) timer->fireIfReadyAtTime(kStart + t);
    }
    bool onHost(CALayer* layer) const { return layer->superlayer() == host_->layer(); }

    static constexpr const char* kDust = R"({"duration": 1.5, "lifeSpan": "4", "birthRate": 1, "lifetime": 1, "scale": 1,
        "emitterCells": [{"birthRate": 10, "lifetime": 1, "scale": 1, "colorAlpha": 1}]})";
    std::vector<Ref<GameLoopTimerSelector>> loop_;
    Ref<UIView> host_;
};

TEST_F(ParticleEmittersTest, NoEmitterWithoutADurationALifeSpanOrAView) {
    const struct {
        const char* json;
        bool withView;
    } cases[] = {
        {R"({"duration": 2, "lifeSpan": 0})", true},
        {R"({"duration": 0, "lifeSpan": 4})", true},
        {R"({"birthRate": 1})", true},
        {kDust, false},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(CAEmitterLayerHelper::instance().emitterWithDictionary(parsed(c.json).get(), c.withView ? host_.get() : nullptr))
            << c.json;
    }
    EXPECT_TRUE(host_->layer()->sublayers().empty());
    EXPECT_EQ(CAEmitterLayerHelper::instance().activeEmitterCount(), 0u);
}

TEST_F(ParticleEmittersTest, EmissionStopsAtTheDurationAndTheLayerLeavesAtTheFirstCleanUpAfterItsLifeSpan) {
    CAEmitterLayerHelper::instance();
    frameAt(0);  // the helper's first clean-up pass is due at once
    frameAt(0.5);
    Ref<CAEmitterLayer> layer = CAEmitterLayerHelper::instance().emitterWithDictionary(parsed(kDust).get(), host_.get());
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->emitterPosition(), (Point{100, 50}));
    EXPECT_EQ(layer->seed, 1000u);
    EXPECT_TRUE(onHost(layer.get()));
    ASSERT_EQ(layer->emitterCells().size(), 1u);
    frameAt(1.99);
    EXPECT_EQ(layer->birthRate(), 1);
    frameAt(2.0);
    EXPECT_EQ(layer->birthRate(), 0);
    // Passes at 10 s (expiry 4.5 s): gone then, not before.
    frameAt(9.9);
    EXPECT_TRUE(onHost(layer.get()));
    frameAt(10);
    EXPECT_FALSE(onHost(layer.get()));
    EXPECT_EQ(CAEmitterLayerHelper::instance().activeEmitterCount(), 0u);
}

TEST_F(ParticleEmittersTest, ForceRemovesEveryEmitterAtOnce) {
    for (int i = 0; i < 3; ++i) CAEmitterLayerHelper::instance().emitterWithDictionary(parsed(kDust).get(), host_.get());
    EXPECT_EQ(host_->layer()->sublayers().size(), 3u);
    CAEmitterLayerHelper::instance().cleanUpParticles(false);
    EXPECT_EQ(host_->layer()->sublayers().size(), 3u);
    CAEmitterLayerHelper::instance().cleanUpParticles(true);
    EXPECT_TRUE(host_->layer()->sublayers().empty());
    EXPECT_EQ(CAEmitterLayerHelper::instance().activeEmitterCount(), 0u);
}

TEST_F(ParticleEmittersTest, SizesSpeedsAndCellScaleFollowTheScalingFactorAndTheScreenScale) {
    ConfigManager::instance().setC_SCALING_FACTOR(1.8);
    ScreenProfile::setCurrent({Size{320, 480}, 2, UserInterfaceIdiom::Phone});
    ScreenMetrics::resetCachedValues();
    Ref<CAEmitterLayer> layer = CAEmitterLayerHelper::instance().emitterWithDictionary(
        parsed(R"({"duration": 1, "lifeSpan": 1, "emitterWidth": 50, "emitterHeight": "10", "emitterShape": "line",
                   "emitterCells": [{"scale": 0.5, "velocity": 100, "yAcceleration": -10, "spin": 2, "colorRed": 1,
                                     "emitterCells": [{"velocity": 1}, 7]}, "not a cell"]})")
            .get(),
        host_.get());
    ASSERT_TRUE(layer);
    EXPECT_FLOAT_EQ(layer->emitterSize.width, 90);
    EXPECT_FLOAT_EQ(layer->emitterSize.height, 18);
    EXPECT_EQ(layer->emitterShape, "line");
    EXPECT_EQ(layer->emitterMode, "volume");  // kept when missing
    ASSERT_EQ(layer->emitterCells().size(), 1u);
    const CAEmitterCell& cell = *layer->emitterCells()[0];
    EXPECT_FLOAT_EQ(cell.scale, 1.8f);
    EXPECT_FLOAT_EQ(cell.velocity, 180);
    EXPECT_FLOAT_EQ(cell.yAcceleration, -18);
    EXPECT_FLOAT_EQ(cell.spin, 2);
    ASSERT_EQ(cell.emitterCells.size(), 1u);
    EXPECT_FLOAT_EQ(cell.emitterCells[0]->velocity, 1.8f);
}

TEST_F(ParticleEmittersTest, BundleFilesThatAreMissingOrNotObjectsBuildNothing) {
    std::ofstream(dir_ / "res/list.json") << "[{\"duration\": 1, \"lifeSpan\": 1}]";
    std::ofstream(dir_ / "res/broken.json") << "{\"duration\": 1, \"lifeSpan\": 1, ";
    for (const char* file : {"missing.json", "list.json", "broken.json"})
        EXPECT_FALSE(CAEmitterLayerHelper::instance().emitterWithBundleJSON(file, host_.get())) << file;
    EXPECT_TRUE(host_->layer()->sublayers().empty());

    // The shipped effect builds with its picture.
    for (const char* file : {"particleFairyDustEmitter.json", "particleSparkle.png"})
        std::filesystem::copy_file(std::string(UI_TOOLKIT_RESOURCES) + "/" + file, dir_ / (std::string("res/") + file));
    Ref<CAEmitterLayer> dust = CAEmitterLayerHelper::instance().emitterWithBundleJSON("particleFairyDustEmitter.json", host_.get());
    ASSERT_TRUE(dust);
    ASSERT_FALSE(dust->emitterCells().empty());
    EXPECT_TRUE(dust->emitterCells()[0]->contents);
}

}  // namespace
