// What a scheme's fields mean to an emitter, for fixed seeds: when particles are emitted,
// how long they live, their colour over life, where generator models put them, and what is
// drawn with both draw flags off.
#include <cmath>
#include <vector>

#include "base/CoreRender/CoreRender/CRParticle2.h"
#include "base/CoreRender/CoreRender/CRParticle2Emitter.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/base/CoreRender/CoreRender/ParticleSupport.h"

namespace {

std::unique_ptr<CRParticle2Emitter> emitterOf(std::unique_ptr<CRParticle2Scheme> scheme) {
    auto emitter = std::make_unique<CRParticle2Emitter>(std::shared_ptr<const CRParticle2Scheme>(std::move(scheme)), nullptr, false);
    emitter->warmUpRemaining = 0;
    return emitter;
}

// The emitter time after each step at which the emitted count went up, one entry per particle.
std::vector<float> emissionTimes(CRParticle2Emitter& emitter, float step, int steps) {
    std::vector<float> times;
    const CRCamera::ViewBasis basis{};
    for (int i = 0; i < steps; ++i) {
        const int32_t before = emitter.spawnedCount;
        emitter.advance(step, {}, false, false, basis, 0, 1, 1, 1);
        for (int32_t k = before; k < emitter.spawnedCount; ++k) times.push_back(emitter.time);
    }
    return times;
}

TEST(ParticleSemantics, EmissionFollowsTheRateTheBudgetAndTheDelay) {
    struct Case {
        const char* name;
        float delay;
        int32_t budget;
        std::vector<std::pair<float, float>> rateKeys;
        float step;
        int steps;
        std::vector<float> expected;
    };
    // Steps of 1/32 s keep the clock exact. Rate 10: the k-th particle at the first step
    // past k x 0.1 s, five at most. Delay 1 with a rate falling from 1000 to 10 over the
    // first second: nothing before 1 s, then the rate of time 1 (a first particle once
    // 0.1 s have gathered from 1 s on).
    const Case cases[] = {
        {"rate 10, budget 5", 0, 5, {{0, 10}}, 1.0f / 32, 64, {0.125f, 0.21875f, 0.3125f, 0.40625f, 0.53125f}},
        {"delay 1", 1, 0, {{0, 1000}, {1, 10}, {5, 10}}, 1.0f / 32, 40, {1.09375f, 1.1875f}},
    };
    for (const Case& c : cases) {
        auto scheme = spriteScheme();
        scheme->delay = c.delay;
        scheme->totoalParticles = c.budget;
        scheme->lifeSpanSequence = constantSequence(10.0f);
        CRSequence<float> rate;
        for (const auto& [time, value] : c.rateKeys) rate.addKeyFrameAtTimeWithValue(time, value);
        scheme->creationRateSequence = rate;
        auto emitter = emitterOf(std::move(scheme));
        EXPECT_EQ(emissionTimes(*emitter, c.step, c.steps), c.expected) << c.name;
    }
}

TEST(ParticleSemantics, LifeSpansOfTwoWithAVarianceOfOneLieBetweenOneAndAHalfAndThreeAndAHalf) {
    auto scheme = spriteScheme(77);
    scheme->lifeSpanSequence = constantSequence(2.0f);
    scheme->lifeSpanVarianceSequence = constantSequence(1.0f);
    scheme->creationRateSequence = constantSequence(4000.0f);
    auto emitter = emitterOf(std::move(scheme));
    const CRCamera::ViewBasis basis{};
    emitter->advance(0.5f, {}, false, false, basis, 0, 1, 1, 1);
    ASSERT_GT(emitter->particles().size(), 1000u);
    float lo = 10, hi = 0;
    for (const auto& p : emitter->particles()) lo = std::min(lo, p->lifeSpan), hi = std::max(hi, p->lifeSpan);
    EXPECT_GE(lo, 1.5f);
    EXPECT_LT(lo, 1.51f);
    EXPECT_LE(hi, 3.5f);
    EXPECT_GT(hi, 3.49f);
}

TEST(ParticleSemantics, ColourKeysAtZeroHalfAndOneOfTheLife) {
    auto scheme = spriteScheme();
    scheme->lifeSpanSequence = constantSequence(2.0f);
    scheme->lifeSpanVarianceSequence = constantSequence(0.0f);
    CRSequence<CRColorF> colors;
    colors.addKeyFrameAtTimeWithValue(0, {255, 0, 0, 255});
    colors.addKeyFrameAtTimeWithValue(0.5f, {0, 255, 0, 128});
    colors.addKeyFrameAtTimeWithValue(1, {0, 0, 255, 0});
    scheme->colorSequence = colors;
    scheme->expandColorSequenceToLifeSpan = true;
    auto emitter = emitterOf(std::move(scheme));
    CRCamera::ViewBasis basis{};
    CRParticle2 particle(*emitter, 0, false, basis);
    const std::pair<float, CRColorF> ages[] = {{0, {255, 0, 0, 255}}, {1, {0, 255, 0, 128}}, {1, {0, 0, 255, 0}}};
    for (const auto& [dt, expected] : ages) {
        particle.update(dt, 1, basis);
        EXPECT_FLOAT_EQ(particle.color.r, expected.r) << particle.age;
        EXPECT_FLOAT_EQ(particle.color.g, expected.g) << particle.age;
        EXPECT_FLOAT_EQ(particle.color.b, expected.b) << particle.age;
        EXPECT_FLOAT_EQ(particle.color.a, expected.a) << particle.age;
    }
    EXPECT_TRUE(particle.isAlive());
}

TEST(ParticleSemantics, GeneratorModelsReplaceTheStartPositionWhileItsSpreadStillApplies) {
    auto scheme = spriteScheme(3);
    scheme->startPositionSequence = constantSequence(CRVertex{100, 100, 100});
    scheme->startPositionVarianceSequence = constantSequence(CRVertex{0.5f, 0, 0});
    auto model = std::make_unique<CRModel3D>(0);
    const CRInterleavedVertex corners[3] = {{0, 0, 5, 0, 0, 0, 0, 0, 0}, {1, 0, 5, 0, 0, 0, 0, 0, 0}, {0, 1, 5, 0, 0, 0, 0, 0, 0}};
    model->addVertices(corners, 3);
    model->computeFaceNormals();
    scheme->generatorModels.push_back(std::move(model));
    scheme->generatorSizeSequence = constantSequence(CRVertex{1, 1, 1});
    scheme->generatorNormalSequence = constantSequence(CRVertex{});
    scheme->generatorTranslationSequence = constantSequence(CRVertex{});
    auto emitter = emitterOf(std::move(scheme));
    const CRCamera::ViewBasis basis{};
    bool spread = false;
    for (int i = 0; i < 200; ++i) {
        const CRParticle2 p(*emitter, 0, false, basis);
        EXPECT_FLOAT_EQ(p.position.z, 5);
        EXPECT_GE(p.position.x, -0.25f);
        EXPECT_LE(p.position.x, 1.25f);
        EXPECT_GE(p.position.y, 0);
        EXPECT_LE(p.position.y, 1);
        spread = spread || p.position.x < 0;
    }
    EXPECT_TRUE(spread) << "the spread moves some points off the triangle";
}

TEST(ParticleSemantics, WithBothDrawFlagsOffParticlesLiveAndMoveButNothingIsDrawn) {
    for (const bool trail : {false, true}) {
        auto scheme = trail ? trailScheme() : spriteScheme();
        scheme->drawTrail = false;
        scheme->drawParticle = false;
        auto emitter = emitterOf(std::move(scheme));
        const CRCamera::ViewBasis basis{};
        for (int i = 0; i < 10; ++i) emitter->advance(0.05f, {}, false, false, basis, 0, 1, 1, 1);
        ASSERT_FALSE(emitter->particles().empty());
        EXPECT_GT(emitter->particles()[0]->age, 0.3f);
        emitter->buildVertexArray();
        EXPECT_EQ(emitter->vertexCount(), 0u) << trail;
        EXPECT_EQ(emitter->indexCount(), 0u) << trail;
    }
}

}  // namespace
