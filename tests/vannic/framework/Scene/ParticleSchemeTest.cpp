// Legacy particle scheme records: read through the model parser, turned into the render
// core's schemes, and run by the scene's CPU emitter under the global particle throttle.

#include <cmath>

#include "base/CoreRender/CoreRender/CRParticle2Emitter.h"
#include "base/CoreRender/CoreRender/CRParticle2Scheme.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Array.h"
#include "tests/vannic/framework/Scene/EffectRequests.h"
#include "vannic/framework/Scene/ParticleEmitter.h"
#include "vannic/framework/Scene/ParticleScheme.h"
#include "vannic/framework/Scene/ParticleSchemeManager.h"
#include "vannic/framework/Scene/ParticleSystem.h"

namespace {

Ref<ParticleScheme> parsed(const std::string& members) {
    const Value tree = parseTree(JsonParser::JSONValue("[{\"type\": \"ParticleScheme\"" + members + "}]"));
    const Ref<Array> records = tree.as<Array>();
    return records && records->count() == 1 ? (*records)[0].as<ParticleScheme>() : nullptr;
}

TEST(LegacyParticleRecord, AMemberlessRecordReadsTheDefaultsAndDepthTestFollowsTheQueueSwitch) {
    const Ref<ParticleScheme> plain = parsed("");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->creationRate(), 0);
    EXPECT_EQ(plain->totalParticles(), 0);
    EXPECT_TRUE(plain->schemeName().isNil());
    EXPECT_TRUE(plain->texturePath().isNil());
    EXPECT_EQ(plain->startColorR() | plain->middleColorA() | plain->endColorB(), 0);
    EXPECT_FALSE(plain->zTest());
    EXPECT_FALSE(plain->zWrite());
    EXPECT_TRUE(ModelObject::mutableDictionaryTypes(ParticleScheme::staticClassInfo())->count() == 0);

    ConfigManager::instance().setC_USE_OPTIMIZED_PRIMITIVE_QUEUE(true);
    const Ref<ParticleScheme> optimised = parsed("");
    const Ref<ParticleScheme> overridden = parsed(", \"zTest\": false, \"zWrite\": true");
    ConfigManager::instance().setC_USE_OPTIMIZED_PRIMITIVE_QUEUE(false);
    EXPECT_TRUE(optimised->zTest());
    EXPECT_FALSE(overridden->zTest());
    EXPECT_TRUE(overridden->zWrite());

    const Ref<ParticleScheme> full = parsed(", \"creationRate\": 10, \"schemeName\": \"spark\", \"startColorR\": 300, \"gravityY\": -10");
    EXPECT_EQ(full->creationRate(), 10);
    EXPECT_EQ(full->schemeName(), "spark");
    EXPECT_EQ(full->startColorR(), 300);
    EXPECT_EQ(full->gravityY(), -10);
}

// ---- conversion into the render core's schemes ----

class LegacySchemeTest : public EffectRequestTest {
protected:
    void SetUp() override {
        EffectRequestTest::SetUp();
        SingletonSlot<ParticleSchemeManager>::reset();
    }
    void TearDown() override {
        SingletonSlot<ParticleSchemeManager>::reset();
        EffectRequestTest::TearDown();
    }
    static Ref<ParticleScheme> record() {
        Ref<ParticleScheme> s = make<ParticleScheme>();
        s->setVersion(3);
        s->setSchemeName("wisp");
        s->setTotalParticles(20);
        s->setCreationRate(10);
        s->setDelay(0.5f);
        s->setLifeSpan(2);
        s->setLifeSpanVariance(1);
        s->setGravityY(-10);
        s->setMagnetism(2);
        s->setVelocityX(100);
        s->setVelocityY(-20);
        s->setVelocityVariance(2);
        s->setAngle(30);
        s->setAngleVelocity(2);
        s->setAngleVelocityVariance(1);
        s->setStartWidth(1);
        s->setStartHeight(2);
        s->setEndWidth(3);
        s->setEndHeight(4);
        s->setStartColorR(255), s->setStartColorG(128), s->setStartColorB(0), s->setStartColorA(255);
        s->setMiddleColorR(10), s->setMiddleColorG(20), s->setMiddleColorB(30), s->setMiddleColorA(40);
        s->setEndColorR(1), s->setEndColorG(2), s->setEndColorB(3), s->setEndColorA(0);
        s->setBlendSrc(0x0302);
        s->setBlendDst(1);
        s->setZWrite(true);
        return s;
    }
};

TEST_F(LegacySchemeTest, RecordsBecomeSchemesInTheLegacyUnits) {
    ParticleSchemeManager& manager = ParticleSchemeManager::instance();
    manager.setLegacySeed(7);
    manager.addLagacySchemes(Array::with({Value(record()), Value(String("not a record")), Value(record())}).get(), "wisps.sch");
    ASSERT_TRUE(CoreRenderApi::schemeExistsForFile("wisps.sch"));
    EXPECT_TRUE(manager.schemeLoaded("wisps.sch"));
    const auto schemes = CoreRenderApi::getSchemeGroup("wisps.sch");
    ASSERT_EQ(schemes.size(), 2u);
    const CRParticle2Scheme& s = *schemes[0];
    EXPECT_EQ(s.version, 3);
    EXPECT_EQ(s.schemeName, "wisp");
    EXPECT_EQ(s.totoalParticles, 20);
    EXPECT_FLOAT_EQ(s.delay, 0.5f);
    EXPECT_EQ(s.warmUp, 0);
    EXPECT_EQ(s.speedScale, 1);
    EXPECT_FLOAT_EQ(s.creationRateSequence.valueAtTime(3), 10);
    EXPECT_FLOAT_EQ(s.lifeSpanVarianceSequence.valueAtTime(0), 1);
    // (0, -10, 0) x 0.01 x 45 x 45; velocity x 0.01 x 45; its spread and turning x 45.
    EXPECT_FLOAT_EQ(s.gravitySequence.valueAtTime(0).y, -202.5f);
    EXPECT_FLOAT_EQ(s.magnetismSeqeunce.valueAtTime(0), 40.5f);
    EXPECT_FLOAT_EQ(s.startVelocitySeqence.valueAtTime(0).x, 45);
    EXPECT_FLOAT_EQ(s.startVelocitySeqence.valueAtTime(0).y, -9);
    EXPECT_FLOAT_EQ(s.startVelocityVarianceSequence.valueAtTime(0).z, 90);
    EXPECT_FLOAT_EQ(s.angleSequence.valueAtTime(0), 30);
    EXPECT_FLOAT_EQ(s.angleVelocitySequence.valueAtTime(0), 90);
    EXPECT_FLOAT_EQ(s.angleVelocityVarianceSequence.valueAtTime(0), 45);
    EXPECT_EQ(s.stateGroup.blend().source, 0x0302);
    EXPECT_EQ(s.stateGroup.blend().destination, 1);
    EXPECT_FALSE(s.stateGroup.zTest().enabled);
    EXPECT_TRUE(s.stateGroup.zWrite().enabled);
    EXPECT_TRUE(s.drawParticle);
    EXPECT_FALSE(s.drawTrail || s.nonCameraFacing || s.useFrameAnimation || s.expandParticlePathToLifeSpan);
    EXPECT_TRUE(s.generatorModels.empty());
    // Size and colour keys at 0, 0.5 and 1 of the life, colours entering as they are.
    EXPECT_TRUE(s.expandSizeSequenceToLifeSpan);
    EXPECT_TRUE(s.expandColorSequenceToLifeSpan);
    const CRVertex end = s.sizeSequence.valueAtTime(1);
    EXPECT_EQ((std::array<float, 3>{end.x, end.y, end.z}), (std::array<float, 3>{3, 4, 0}));
    const CRColorF start = s.colorSequence.valueAtTime(0), middle = s.colorSequence.valueAtTime(0.5f);
    EXPECT_EQ((std::array<float, 4>{start.r, start.g, start.b, start.a}), (std::array<float, 4>{255.0f, 128.0f, 0.0f, 255.0f}));
    EXPECT_EQ((std::array<float, 4>{middle.r, middle.g, middle.b, middle.a}), (std::array<float, 4>{10, 20, 30, 40}));
    EXPECT_EQ(s.effectKey, static_cast<int32_t>(EffectManager::instance().effectKeyForEffectFile("default.efxbin")));
    // Seeds come from the manager's generator: fresh per scheme, the same after a reseed.
    EXPECT_NE(s.randSeed, 0);
    EXPECT_NE(s.randSeed, schemes[1]->randSeed);
    EXPECT_EQ(static_cast<uint32_t>(s.randSeed), CRParticleRandom(7).nextInt());

    // A set already held is skipped whole.
    Ref<ParticleScheme> other = record();
    other->setCreationRate(99);
    manager.addLagacySchemes(Array::with({Value(other)}).get(), "WISPS.sch");
    EXPECT_FLOAT_EQ(CoreRenderApi::getSchemeGroup("wisps.sch")[0]->creationRateSequence.valueAtTime(0), 10);
    EXPECT_EQ(CoreRenderApi::getSchemeGroup("wisps.sch").size(), 2u);
}

TEST_F(LegacySchemeTest, AConvertedRecordPlaysInAnEmitterGroup) {
    ParticleSchemeManager::instance().setLegacySeed(1);
    Ref<ParticleScheme> s = record();
    s->setDelay(0);
    ParticleSchemeManager::instance().addLagacySchemes(Array::with({Value(s)}).get(), "glow.sch");
    const uint32_t camera = CoreRenderApi::generateCamera();
    const uint32_t group = CoreRenderApi::generateEmitter();
    CRParticle2EmitterGroupProperties properties;
    properties.file = "glow.sch";
    properties.crCameraKey = static_cast<int32_t>(camera);
    properties.cycles = -1;
    CoreRenderApi::setEmitterGroupProperties(group, &properties);
    CRParticle2EmitterGroup& emitters = *CRParticle2Manager::instance().lookup(group);
    for (int i = 0; i < 10; ++i) {
        advance(0.05);
        emitters.update();
    }
    ASSERT_EQ(emitters.emitters().size(), 1u);
    EXPECT_GE(emitters.emitters()[0]->particles().size(), 4u);
}

// ---- the CPU emitter and the throttle ----

class CpuEmitterTest : public ::testing::Test {
protected:
    void SetUp() override { SingletonSlot<ParticleSystem>::reset(); }
    void TearDown() override { SingletonSlot<ParticleSystem>::reset(); }

    static Ref<ParticleScheme> scheme(float rate = 10, float life = 1, float variance = 0) {
        Ref<ParticleScheme> s = make<ParticleScheme>();
        s->setCreationRate(rate);
        s->setLifeSpan(life);
        s->setLifeSpanVariance(variance);
        return s;
    }
    static Ref<ParticleEmitter> emitter(ParticleScheme* s, bool flip = false, uint32_t seed = 99) {
        Ref<ParticleEmitter> e = make<ParticleEmitter>();
        e->initWithPosition(Vertex{1, 2, 3}, 0, flip, s, false, seed);
        e->start();
        return e;
    }
    static void step(ParticleEmitter& e, double dt) {
        const Vertex at = e.position();
        e.update(dt, &at, 0, 1, 1, 1, e.horizontalFlip(), nullptr);
    }
};

TEST_F(CpuEmitterTest, TheThrottleFollowsTheFrameRateAndThinsCreation) {
    ParticleSystem& system = ParticleSystem::instance();
    EXPECT_EQ(system.globalParticleThrottle(), 1.0f);
    const std::pair<float, float> rates[] = {{45, 1.0f}, {30, 1.0f}, {15, 0.5f}, {6, 0.2f}, {5, 0.0f}};
    for (const auto& [fps, throttle] : rates) {
        system.updateGlobalParticleThrottle(fps);
        EXPECT_FLOAT_EQ(system.globalParticleThrottle(), throttle) << fps;
    }
    // Rate 10 and a step of 0.25: the interval 0.1 fits twice, 0.2 (at half the rate) once.
    const std::pair<float, unsigned> made[] = {{1.0f, 2u}, {0.5f, 1u}, {0.0f, 0u}};
    for (const auto& [throttle, count] : made) {
        system.updateGlobalParticleThrottle(throttle * 30);
        Ref<ParticleScheme> s = scheme();
        Ref<ParticleEmitter> e = emitter(s.get());
        step(*e, 0.25);
        EXPECT_EQ(e->particlesCount(), count) << throttle;
        EXPECT_NEAR(e->birthTimeElapsed(), throttle > 0 ? 0.05f : 0.0f, 1e-6) << throttle;
    }
}

TEST_F(CpuEmitterTest, LivesSpreadFromMinusHalfToOneAndAHalfVariancesAndColoursRunThroughTheMiddle) {
    Ref<ParticleScheme> s = scheme(1000, 1, 1);
    Ref<ParticleEmitter> e = emitter(s.get());
    step(*e, 0.5);
    ASSERT_GE(e->particlesCount(), 400u);
    float shortest = 10, longest = 0;
    for (const Ref<Particle>& p : e->particles()) {
        shortest = std::min(shortest, p->lifeSpan());
        longest = std::max(longest, p->lifeSpan());
    }
    EXPECT_GE(shortest, 0.5f);
    EXPECT_LT(shortest, 0.52f);
    EXPECT_LE(longest, 2.5f);
    EXPECT_GT(longest, 2.48f);

    // The channels keep their low 8 bits: 256 + 100 is 100, 511 is 255.
    s->setStartColorR(356), s->setStartColorA(511);
    s->setMiddleColorR(200), s->setMiddleColorG(50), s->setMiddleColorB(7), s->setMiddleColorA(128);
    s->setEndColorR(0), s->setEndColorA(0);
    Ref<Particle> p = make<Particle>();
    p->initWithEmitter(e.get(), nullptr);
    p->updateColor(0);
    EXPECT_EQ(p->color(), Color(100, 0, 0, 255));
    p->updateColor(0.5f);
    EXPECT_EQ(p->color(), Color(200, 50, 7, 128));
    p->updateColor(0.25f);
    EXPECT_EQ(p->color(), Color(150, 25, 3, 191));
    p->updateColor(1);
    EXPECT_EQ(p->color(), Color(0, 0, 0, 0));
}

TEST_F(CpuEmitterTest, AFlippedEmitterMirrorsPlaceMotionAndTurning) {
    Ref<ParticleScheme> s = scheme(10, 5);
    s->setStartPositionX(1), s->setStartPositionZ(-2);
    s->setVelocityX(100), s->setVelocityZ(50);
    s->setGravityX(100);
    s->setAngle(30), s->setAngleVelocity(10);
    s->setStartWidth(2), s->setEndWidth(2);
    for (const bool flip : {false, true}) {
        Ref<ParticleEmitter> e = emitter(s.get(), flip);
        step(*e, 0.15);
        ASSERT_EQ(e->particlesCount(), 1u);
        const Particle& p = *e->particles()[0];
        // Born at (1, 2, 3) + start, then moved for the 0.15 s step with gravity along x.
        const Vertex start = flip ? Vertex{1 - 2, 2, 3 + 1} : Vertex{1 + 1, 2, 3 - 2};
        const float along = 1 + 1 * 0.15f, across = 0.5f;
        EXPECT_NEAR(p.position().x, start.x + 0.15f * (flip ? across : along), 1e-5) << flip;
        EXPECT_NEAR(p.position().z, start.z + 0.15f * (flip ? along : across), 1e-5) << flip;
        EXPECT_FLOAT_EQ(p.angle(), (flip ? -1 : 1) * (30 + 10 * 0.15f)) << flip;
        EXPECT_FLOAT_EQ(p.width(), (flip ? -2 : 2) * 1.4142135f) << flip;
    }
}

TEST_F(CpuEmitterTest, StopEmptiesTheEmitterAndRestartWaitsTheDelayAgain) {
    Ref<ParticleScheme> s = scheme(10, 10);
    s->setTotalParticles(3);
    s->setDelay(0.2f);
    Ref<ParticleEmitter> e = emitter(s.get());
    step(*e, 0.15);
    EXPECT_EQ(e->particlesCount(), 0u);
    for (int i = 0; i < 10; ++i) step(*e, 0.15);
    EXPECT_EQ(e->particlesCount(), 3u);
    EXPECT_TRUE(e->hasGeneratedAllParticles());
    EXPECT_FALSE(e->isEndOfLiveCycle());
    e->restart();
    EXPECT_EQ(e->particlesCount(), 0u);
    EXPECT_EQ(e->particlesCreated(), 0);
    step(*e, 0.15);
    EXPECT_EQ(e->particlesCount(), 0u);
    step(*e, 0.15);
    EXPECT_GE(e->particlesCreated(), 1);
    EXPECT_EQ(e->particlesCount(), static_cast<unsigned>(e->particlesCreated()));
    // Generation off keeps the live ones and makes no more.
    e->setAllowParticleGeneration(false);
    const unsigned live = e->particlesCount();
    step(*e, 0.5);
    EXPECT_EQ(e->particlesCount(), live);
}

TEST_F(CpuEmitterTest, ACycleEndsAtTheFirstAttemptAfterTheLastDied) {
    Ref<ParticleScheme> s = scheme(10, 0.3f);
    s->setTotalParticles(2);
    Ref<ParticleEmitter> e = emitter(s.get());
    int steps = 0;
    while (!e->isEndOfLiveCycle() && steps < 100) {
        step(*e, 0.11);
        ++steps;
    }
    EXPECT_TRUE(e->isEndOfLiveCycle());
    EXPECT_TRUE(e->isAllParticlesDead());
    EXPECT_EQ(e->particlesCreated(), 2);
    EXPECT_LT(steps, 10);
}

TEST_F(CpuEmitterTest, NoLifeOrNoUsableRateMakesNothingLast) {
    for (const float life : {0.0f, -1.0f}) {
        Ref<ParticleScheme> s = scheme(10, life);
        Ref<ParticleEmitter> e = emitter(s.get());
        step(*e, 0.15);
        EXPECT_EQ(e->particlesCount(), 0u) << life;
        EXPECT_EQ(e->particlesCreated(), 1) << life;
    }
    for (const float rate : {0.0f, -5.0f, INFINITY, NAN}) {
        Ref<ParticleScheme> s = scheme(rate);
        Ref<ParticleEmitter> e = emitter(s.get());
        step(*e, 0.5);
        EXPECT_EQ(e->particlesCreated(), 0) << rate;
        EXPECT_EQ(e->currentDelay(), 0) << rate;
    }
}

TEST_F(CpuEmitterTest, TheArraysGrowWithTheParticlesAndIndexEveryOneOfThem) {
    // 1024 a second: steps and intervals in exact binary fractions.
    Ref<ParticleScheme> s = scheme(1024, 10);
    s->setStartWidth(1), s->setStartHeight(1), s->setEndWidth(1), s->setEndHeight(1);
    s->setStartColorR(255), s->setStartColorA(200), s->setMiddleColorR(255), s->setMiddleColorA(200);
    Ref<ParticleEmitter> e = emitter(s.get());
    EXPECT_EQ(e->numVertexBufferParticles(), 5);
    step(*e, 100.5 / 1024);
    ASSERT_EQ(e->particlesCount(), 100u);
    e->setUpVertexBufferForCamera(nullptr);
    ASSERT_GE(e->numVertexBufferParticles(), 100);
    ASSERT_GE(e->indices().size(), 600u);
    // Particle 99's second triangle: vertices 396, 398, 399.
    EXPECT_EQ(e->indices()[6 * 99 + 3], 396);
    EXPECT_EQ(e->indices()[6 * 99 + 5], 399);
    const CRInterleavedVertex& v = e->vertexBuffer()[4 * 99];
    EXPECT_EQ(v.r, 255);
    EXPECT_EQ(v.a, 200);
    EXPECT_FLOAT_EQ(v.x, e->particles()[99]->position().x);
    // A huge rate makes at most what the arrays can index.
    Ref<ParticleScheme> flood = scheme(1e9f, 10);
    Ref<ParticleEmitter> many = emitter(flood.get());
    step(*many, 0.1);
    EXPECT_EQ(many->particlesCount(), ParticleEmitter::kMaxParticles);
    many->setUpVertexBufferForCamera(nullptr);
    EXPECT_EQ(many->indices().back(), 4 * (ParticleEmitter::kMaxParticles - 1) + 3);
}

TEST_F(CpuEmitterTest, ASeededEmitterReplays) {
    Ref<ParticleScheme> s = scheme(50, 2, 1);
    s->setStartPositionVarianceX(4), s->setVelocityVariance(1), s->setAngleVariance(90);
    std::vector<float> runs[2];
    for (auto& run : runs) {
        Ref<ParticleEmitter> e = emitter(s.get(), false, 1234);
        for (int i = 0; i < 5; ++i) step(*e, 0.1);
        std::srand(static_cast<unsigned>(run.size() + 17));
        for (const Ref<Particle>& p : e->particles()) run.insert(run.end(), {p->position().x, p->velocity().y, p->angle(), p->lifeSpan()});
    }
    EXPECT_GT(runs[0].size(), 40u);
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
