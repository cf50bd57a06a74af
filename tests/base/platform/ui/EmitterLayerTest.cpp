#include <limits>

#include "base/platform/ui/CAEmitterLayer.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIImage.h"
#include "tests/base/platform/ui/DrawingTestSupport.h"
#include "tests/base/platform/ui/UITestSupport.h"

namespace {

class EmitterLayerTest : public UITest {
protected:
    // 10 particles a second for 1 second each, flying right at 100 points a second.
    Ref<CAEmitterLayer> emitter() {
        auto layer = CAEmitterLayer::emitterLayer();
        layer->setFrame(makeRect(0, 0, 200, 40));
        layer->setEmitterPosition({20, 20});
        layer->seed = 7;
        auto cell = CAEmitterCell::emitterCell();
        cell->birthRate = 10;
        cell->lifetime = 1;
        cell->velocity = 100;
        const std::vector<uint8_t> white(4 * 4 * 4, 255);
        cell->contents = UIImage::imageWithRGBA(4, 4, white.data());
        layer->setEmitterCells({cell});
        return layer;
    }
    Ref<UIImage> draw(CAEmitterLayer& layer) {
        auto c = GraphicsContext::bitmap({200, 40}, 1);
        layer.renderInContext(*c);
        return c->makeImage();
    }
};

TEST_F(EmitterLayerTest, ParticlesAreBornFlyAndDieOnTheClock) {
    auto layer = emitter();
    clock_->advance(0.55);
    auto now = layer->particles();
    ASSERT_EQ(now.size(), 6u);  // born at 0, 0.1 ... 0.5
    EXPECT_NEAR(now.front().position.x, 75, 1e-6);  // the oldest, 0.55 s out
    EXPECT_NEAR(now.back().position.x, 25, 1e-6);
    Ref<UIImage> picture = draw(*layer);
    EXPECT_TRUE(near(picture->pixel(75, 20), kWhite));
    EXPECT_TRUE(near(picture->pixel(70, 20), kClear));
    // Stopping the emission lets the born ones live out their lifetime.
    layer->setBirthRate(0);
    clock_->advance(0.5);
    EXPECT_EQ(layer->particles().size(), 5u);  // the first has died at 1.0
    clock_->advance(0.6);
    EXPECT_TRUE(layer->particles().empty());
}

TEST_F(EmitterLayerTest, TheSameMomentDrawsTheSamePictureAndTheSeedChangesIt) {
    auto a = emitter();
    auto b = emitter();
    for (auto* l : {a.get(), b.get()}) {
        l->emitterCells()[0]->emissionRange = 3.14f;
        l->emitterCells()[0]->velocityRange = 50;
        l->emitterCells()[0]->color = UIColor::colorWithRed(1, 0.5f, 0, 1);
    }
    clock_->advance(0.8);
    EXPECT_TRUE(compareImages(draw(*a).get(), draw(*b).get(), 0).matches());
    b->seed = 8;
    EXPECT_FALSE(compareImages(draw(*a).get(), draw(*b).get(), 0).matches());
    for (const auto& p : a->particles()) EXPECT_EQ(p.green, 0.5f);
}

TEST_F(EmitterLayerTest, EmitterPositionAnimatesAndHugeRatesStayBounded) {
    auto layer = emitter();
    auto move = CAKeyframeAnimation::animationWithKeyPath("emitterPosition");
    move->setValues({Value(make<GeometryValue>(Point{20, 20})), Value(make<GeometryValue>(Point{120, 20}))});
    move->setDuration(1);
    layer->addAnimation(move.get(), "move");
    clock_->advance(0.5);
    EXPECT_NEAR(layer->particles().back().position.x, 70, 1e-6);  // born just now at the moved point

    auto flood = emitter();
    flood->emitterCells()[0]->birthRate = 1e7;
    flood->emitterCells()[0]->lifetime = 1e6;
    clock_->advance(100);
    EXPECT_EQ(flood->particles().size(), CAEmitterLayer::kMaxParticles);
    // The platform answers the birth-rate setter by name.
    EXPECT_TRUE(respondsToSelector(flood.get(), "setBirthRate:"));

    // Rates whose births no double counts exactly (a description may ask any) still draw the
    // youngest, born just now.
    for (float rate : {3e38f, std::numeric_limits<float>::infinity()}) {
        auto torrent = emitter();
        torrent->setBirthRate(1e9);
        torrent->emitterCells()[0]->birthRate = rate;
        clock_->advance(1);
        const auto drawn = torrent->particles();
        ASSERT_EQ(drawn.size(), CAEmitterLayer::kMaxParticles) << rate;
        EXPECT_NEAR(drawn.back().position.x, 20, 0.01) << rate;
    }
}

}  // namespace
