// Particle schemes and their registry, emitter groups, emitters, particles and trails.
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "base/CoreRender/CoreRender/CRParticle2.h"
#include "base/CoreRender/CoreRender/CRParticle2Emitter.h"
#include "base/CoreRender/FileFormats/Particle/proto/CRParticle2Scheme.pb.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/base/CoreRender/CoreRender/ParticleSupport.h"
#include "tests/base/CoreRender/CoreRender/TextureContainers.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/TempDirectory.h"

namespace {

class ParticleTest : public RenderCoreTest {
protected:
    void register1(std::unique_ptr<CRParticle2Scheme> scheme, const std::string& file = "fx.ptkbin") {
        CoreRenderApi::addScheme(std::move(scheme), 0, 1, file, nullptr);
    }
    // Frames of dt seconds of the group.
    void run(uint32_t group, int frames, double dt = 1.0 / 30) {
        for (int i = 0; i < frames; ++i) {
            advance(dt);
            groupOf(group).update();
        }
    }
    static std::vector<float> positions(const CRParticle2Emitter& emitter) {
        std::vector<float> out;
        for (const auto& p : emitter.particles()) out.insert(out.end(), {p->position.x, p->position.y, p->angle, p->lifeSpan});
        return out;
    }
};

TEST(ParticleRandom, IsTheMinimalStandardGeneratorWithAFixedSeedForZero) {
    CRParticleRandom random(1);
    EXPECT_EQ(random.nextInt(), 16807u);
    EXPECT_EQ(random.nextInt(), 282475249u);
    EXPECT_EQ(random.nextInt(), 1622650073u);
    CRParticleRandom zero(0), multiple(2147483647u);
    EXPECT_NE(zero.nextInt(), 0u);
    EXPECT_EQ(multiple.state(), 0u);
    EXPECT_EQ(multiple.nextInt(), CRParticleRandom(0).nextInt());
    CRParticleRandom a(7);
    for (int i = 0; i < 1000; ++i) {
        const double f = a.nextFraction();
        ASSERT_TRUE(f > 0 && f <= 1);
    }
}

TEST_F(ParticleTest, ASeededSchemeReplaysWhateverElseDrawsRandomNumbers) {
    const uint32_t camera = orthoCamera(128);
    // Two slots of the same seeded scheme: two emitters that must match each other.
    CoreRenderApi::addScheme(spriteScheme(), 0, 2, "a.ptkbin", nullptr);
    CoreRenderApi::addScheme(spriteScheme(), 1, 2, "a.ptkbin", nullptr);
    // Each play from the same clock time, the second with the process-wide generator
    // disturbed between frames.
    const auto play = [&](bool disturb) {
        clock_->set(2000);
        crUpdateCurrentTime();
        const uint32_t group = makeGroup("a.ptkbin", camera);
        for (int i = 0; i < 20; ++i) {
            if (disturb) {
                std::srand(static_cast<unsigned>(i));
                (void)std::rand();
            }
            run(group, 1);
        }
        return group;
    };
    const CRParticle2EmitterGroup& g = groupOf(play(false));
    ASSERT_EQ(g.emitters().size(), 2u);
    const std::vector<float> replay = positions(*g.emitters()[0]);
    ASSERT_GT(replay.size(), 20u);
    EXPECT_EQ(positions(*g.emitters()[1]), replay);
    EXPECT_EQ(positions(*groupOf(play(true)).emitters()[0]), replay);

    // Seed 0: each emitter draws its own fresh seed.
    CoreRenderApi::addScheme(spriteScheme(0), 0, 2, "b.ptkbin", nullptr);
    CoreRenderApi::addScheme(spriteScheme(0), 1, 2, "b.ptkbin", nullptr);
    const uint32_t unseeded = makeGroup("b.ptkbin", camera);
    run(unseeded, 20);
    EXPECT_NE(positions(*groupOf(unseeded).emitters()[0]), positions(*groupOf(unseeded).emitters()[1]));
}

TEST_F(ParticleTest, ABudgetOfFiveEndsAtTheFirstSpawnAttemptAfterTheFifthDied) {
    auto scheme = spriteScheme();
    scheme->totoalParticles = 5;
    scheme->creationRateSequence = constantSequence(100.0f);
    scheme->lifeSpanSequence = constantSequence(0.2f);
    scheme->lifeSpanVarianceSequence = constantSequence(0.0f);
    std::shared_ptr<const CRParticle2Scheme> shared(std::move(scheme));
    CRParticle2Emitter emitter(shared, nullptr, false);
    emitter.warmUpRemaining = 0;
    const CRCamera::ViewBasis basis{};
    int steps = 0;
    while (!emitter.ended && steps < 100) {
        emitter.advance(0.01f, {}, false, false, basis, 0, 1, 1, 1);
        ++steps;
        EXPECT_LE(emitter.spawnedCount, 5);
        if (emitter.ended) { EXPECT_TRUE(emitter.particles().empty()); }
    }
    EXPECT_TRUE(emitter.ended);
    EXPECT_EQ(emitter.spawnedCount, 5);
    // Five made in the first 0.05 s, the last dying just past 0.25 s.
    EXPECT_GE(steps, 25);
    EXPECT_LE(steps, 27);
}

TEST_F(ParticleTest, SpawnsOnlyOnceTheGatheredTimeExceedsThePeriod) {
    auto scheme = spriteScheme();
    scheme->creationRateSequence = constantSequence(4.0f);
    CRParticle2Emitter emitter(std::shared_ptr<const CRParticle2Scheme>(std::move(scheme)), nullptr, false);
    const CRCamera::ViewBasis basis{};
    emitter.advance(0.25f, {}, false, false, basis, 0, 1, 1, 1);
    EXPECT_EQ(emitter.particles().size(), 0u);
    emitter.advance(0.01f, {}, false, false, basis, 0, 1, 1, 1);
    ASSERT_EQ(emitter.particles().size(), 1u);
    // Updated by the advance that made it.
    EXPECT_FLOAT_EQ(emitter.particles()[0]->age, 0.01f);
}

TEST_F(ParticleTest, PeriodsPassWhileNothingCanBeMadeSoNoBurstFollows) {
    const CRCamera::ViewBasis basis{};
    const auto emitterAt100PerSecond = [](int32_t budget) {
        auto scheme = spriteScheme();
        scheme->creationRateSequence = constantSequence(100.0f);
        scheme->lifeSpanSequence = constantSequence(1000.0f);
        scheme->totoalParticles = budget;
        return std::make_unique<CRParticle2Emitter>(std::shared_ptr<const CRParticle2Scheme>(std::move(scheme)), nullptr, false);
    };
    struct Case {
        const char* name;
        int32_t budget;
        bool generationOff;
        size_t madeMeanwhile;
    };
    for (const Case& c : {Case{"generation off", 0, true, 0}, Case{"budget spent", 3, false, 3}}) {
        SCOPED_TRACE(c.name);
        auto emitter = emitterAt100PerSecond(c.budget);
        emitter->allowGeneration = !c.generationOff;
        for (int i = 0; i < 10; ++i) emitter->advance(0.1f, {}, false, false, basis, 0, 1, 1, 1);
        EXPECT_EQ(emitter->particles().size(), c.madeMeanwhile);
        EXPECT_LE(emitter->spawnAccumulator, 0.01f);
        // Able to make particles again: at most the one period due, not a second's backlog.
        emitter->allowGeneration = true;
        emitter->clearParticles();
        emitter->advance(0.005f, {}, false, false, basis, 0, 1, 1, 1);
        EXPECT_LE(emitter->particles().size(), 1u);
    }
}

TEST_F(ParticleTest, NothingBeforeTheDelayAndTheClockRunsAtBothSpeeds) {
    auto scheme = spriteScheme();
    scheme->delay = 1;
    scheme->speedScale = 2;
    CRParticle2Emitter emitter(std::shared_ptr<const CRParticle2Scheme>(std::move(scheme)), nullptr, false);
    const CRCamera::ViewBasis basis{};
    emitter.advance(0.2f, {5, 5, 5}, false, false, basis, 0, 1, 1.5f, 1);
    EXPECT_FLOAT_EQ(emitter.time, 0.6f);
    EXPECT_TRUE(emitter.particles().empty());
    EXPECT_FLOAT_EQ(emitter.position.x, 0);
    emitter.buildVertexArray();
    EXPECT_EQ(emitter.vertexCount(), 0u);
}

TEST_F(ParticleTest, ALifeSpanOfZeroOrLessDiesAtItsFirstUpdate) {
    for (float life : {0.0f, -1.0f}) {
        auto scheme = spriteScheme();
        scheme->lifeSpanSequence = constantSequence(life);
        scheme->lifeSpanVarianceSequence = constantSequence(0.0f);
        scheme->totoalParticles = 1;
        CRParticle2Emitter emitter(std::shared_ptr<const CRParticle2Scheme>(std::move(scheme)), nullptr, false);
        const CRCamera::ViewBasis basis{};
        for (int i = 0; i < 10; ++i) emitter.advance(0.1f, {}, false, false, basis, 0, 1, 1, 1);
        EXPECT_TRUE(emitter.particles().empty()) << life;
        EXPECT_TRUE(emitter.ended) << life;
    }
}

TEST_F(ParticleTest, WarmUpRunsInSteps) {
    const uint32_t camera = orthoCamera(128);
    struct Case {
        float warmUp;
        int steps;
    };
    constexpr int kCap = CRParticle2Emitter::kMaxWarmUpSteps;
    // A day or for ever of warm-up from a file runs the capped steps; no time runs none.
    for (const Case c : {Case{0, 1}, Case{0.12f, 3}, Case{0.2f, 5}, Case{86400, kCap}, Case{INFINITY, kCap},
                         Case{NAN, 0}, Case{-0.01f, 0}}) {
        auto scheme = spriteScheme();
        scheme->warmUp = c.warmUp;
        const std::string file = "warm" + std::to_string(c.warmUp) + ".ptkbin";
        register1(std::move(scheme), file);
        const uint32_t group = makeGroup(file, camera);
        groupOf(group).update();
        const CRParticle2Emitter& emitter = *groupOf(group).emitters()[0];
        // The first update after the load steps a frame's time as well.
        EXPECT_NEAR(emitter.time, c.steps * 0.05 + 0.0166666, 1e-4) << c.warmUp;
        const float before = emitter.time;
        run(group, 1, 0.3);
        EXPECT_NEAR(emitter.time - before, 0.05, 1e-5) << "a long frame advances 0.05 s only";
    }
}

TEST_F(ParticleTest, CyclesPlayOnceNTimesOrForEver) {
    const uint32_t camera = orthoCamera(128);
    auto scheme = spriteScheme();
    scheme->totoalParticles = 1;
    scheme->creationRateSequence = constantSequence(100.0f);
    scheme->lifeSpanSequence = constantSequence(0.1f);
    scheme->lifeSpanVarianceSequence = constantSequence(0.0f);
    register1(std::move(scheme));
    struct Case {
        int32_t cycles;
        int restarts;
        bool endsAfterPlaying;
    };
    for (const Case c : {Case{0, 0, true}, Case{1, 0, true}, Case{3, 2, true}, Case{-1, 5, false}}) {
        const uint32_t group = makeGroup("fx.ptkbin", camera, c.cycles);
        EXPECT_FALSE(CoreRenderApi::getEmitterGroupEnded(group)) << "not before the first update";
        int restarts = 0;
        bool ended = false;
        float lastTime = 0;
        for (int frame = 0; frame < 60 && !ended; ++frame) {
            run(group, 1, 0.05);
            const float time = groupOf(group).emitters()[0]->time;
            if (time < lastTime) ++restarts;
            lastTime = time;
            ended = CoreRenderApi::getEmitterGroupEnded(group);
            if (c.cycles == 0) break;
        }
        EXPECT_EQ(ended, c.endsAfterPlaying) << c.cycles;
        if (c.cycles >= 0) EXPECT_EQ(restarts, c.restarts) << c.cycles;
        else EXPECT_GE(restarts, c.restarts);
        CoreRenderApi::removeEmitter(group);
    }
}

TEST_F(ParticleTest, GroupsTakeOnlyChangedFieldsAndReloadOnANewFile) {
    const uint32_t camera = orthoCamera(128);
    register1(spriteScheme());
    const uint32_t key = CoreRenderApi::generateEmitter();
    CRParticle2EmitterGroup& group = groupOf(key);
    CRParticle2EmitterGroupProperties p;
    p.key = 12;
    CoreRenderApi::setEmitterGroupProperties(key, &p);
    EXPECT_FALSE(group.properties().dirty);
    // Nothing registered under an empty name: unloaded, and ended with no cycles left.
    group.update();
    EXPECT_FALSE(group.loaded());
    EXPECT_TRUE(CoreRenderApi::getEmitterGroupEnded(key));
    p.file = "fx.ptkbin";
    p.crCameraKey = static_cast<int32_t>(camera);
    p.parentTransform.matrix.translate(3, 4, 5);
    CoreRenderApi::setEmitterGroupProperties(key, &p);
    EXPECT_TRUE(group.properties().dirty);
    EXPECT_TRUE(group.properties().needReload);
    EXPECT_FALSE(CoreRenderApi::getEmitterGroupEnded(key));
    EXPECT_FLOAT_EQ(group.renderMatrix().columns[3][1], 4);
    EXPECT_FLOAT_EQ(group.renderMatrix().uniform.data[11], 5);
    group.update();
    EXPECT_TRUE(group.loaded());
    EXPECT_EQ(group.emitters().size(), 1u);
    // The emitters bind the group's model matrix.
    EXPECT_EQ(group.emitters()[0]->property(static_cast<int>(CRKey::modelMatrix)), &group.renderMatrix().uniform);

    // Generation off: no new particles; the live ones live on.
    run(key, 10);
    const size_t live = group.emitters()[0]->particles().size();
    ASSERT_GT(live, 0u);
    p.allowGeneration = false;
    CoreRenderApi::setEmitterGroupProperties(key, &p);
    EXPECT_TRUE(group.properties().resetAllowGeneration);
    run(key, 1);
    EXPECT_FALSE(group.emitters()[0]->allowGeneration);
    EXPECT_LE(group.emitters()[0]->particles().size(), live);
    const int32_t spawned = group.emitters()[0]->spawnedCount;
    run(key, 3);
    EXPECT_EQ(group.emitters()[0]->spawnedCount, spawned);

    CoreRenderApi::clearEmitterGroupEmitters(key);
    EXPECT_TRUE(group.emitters().empty());
    EXPECT_TRUE(group.loaded());
}

TEST_F(ParticleTest, ARemovedCameraStopsTheGroupWithoutDanglingAndRemovedSchemesStayWithTheirEmitters) {
    const uint32_t camera = orthoCamera(128);
    register1(spriteScheme());
    const uint32_t key = makeGroup("fx.ptkbin", camera);
    run(key, 5);
    const float time = groupOf(key).emitters()[0]->time;
    CoreRenderApi::removeCamera(camera);
    run(key, 5);
    EXPECT_FLOAT_EQ(groupOf(key).emitters()[0]->time, time);
    // A camera made afterwards under the same key is found by the group.
    EXPECT_EQ(orthoCamera(64), camera);
    CoreRenderApi::removeSchemesForFile("fx.ptkbin");
    EXPECT_FALSE(CoreRenderApi::schemeExistsForFile("fx.ptkbin"));
    run(key, 5);
    EXPECT_GT(groupOf(key).emitters()[0]->time, time);
    EXPECT_EQ(groupOf(key).emitters()[0]->scheme().randSeed, 42);
}

TEST_F(ParticleTest, RegistryEntriesBySlot) {
    int loaded = -1;
    CoreRenderApi::addScheme(spriteScheme(1), 1, 3, "Smoke.PTKBIN", &loaded);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(CoreRenderApi::schemeExistsForFile("smoke.ptkbin"));
    // The entry keeps the slot count it was made with.
    CoreRenderApi::addScheme(spriteScheme(2), 0, 7, "smoke.ptkbin", &loaded);
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(CRParticleSchemeRegistry::instance().entry("smoke.ptkbin")->size(), 3u);
    // Past the slots: refused; into a filled slot: the new scheme.
    CoreRenderApi::addScheme(spriteScheme(3), 3, 3, "smoke.ptkbin", &loaded);
    CoreRenderApi::addScheme(spriteScheme(4), -1, 3, "smoke.ptkbin", &loaded);
    EXPECT_EQ(loaded, 2);
    CoreRenderApi::addScheme(spriteScheme(5), 1, 3, "smoke.ptkbin", &loaded);
    EXPECT_EQ(loaded, 2);
    std::vector<std::unique_ptr<CRParticle2Scheme>> copies = CoreRenderApi::getSchemeGroup("SMOKE.ptkbin");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->randSeed, 2);
    EXPECT_EQ(copies[1]->randSeed, 5);
    EXPECT_TRUE(CoreRenderApi::getSchemeGroup("other").empty());

    const std::vector<const CRParticle2Scheme*> mine = {copies[1].get(), copies[0].get()};
    CoreRenderApi::setSchemeGroup(mine, "smoke.ptkbin");
    copies[1]->randSeed = 99;
    copies = CoreRenderApi::getSchemeGroup("smoke.ptkbin");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->randSeed, 5);
    EXPECT_EQ(copies[1]->randSeed, 2);
    CoreRenderApi::removeSchemesForFile("unknown");
    CoreRenderApi::removeSchemesForFile("smoke.PTKBIN");
    EXPECT_FALSE(CoreRenderApi::schemeExistsForFile("smoke.ptkbin"));
}

TEST(ParticleScheme, BuildsFromItsMessage) {
    Particle2SchemePB message;
    message.set_randseed(9);
    message.set_totoalparticles(12);
    message.set_warmup(0.5f);
    message.set_speedscale(2);
    FloatKeyFramePB* key = message.mutable_lifespansequence()->add_keyframes();
    key->set_time(0);
    key->set_value(3);
    message.mutable_lifespansequence()->set_lerpfunction(LerpNearestPB);
    message.mutable_particletexturecoord()->set_u0(0.5f);
    message.mutable_particletexturecoord()->set_v0(0);
    message.mutable_particletexturecoord()->set_u1(1);
    message.mutable_particletexturecoord()->set_v1(0.5f);
    message.mutable_stategroup()->mutable_blendmode()->set_blendsrc(1);
    const CRParticle2Scheme scheme(message, 7, 3, nullptr);
    EXPECT_EQ(scheme.randSeed, 9);
    EXPECT_EQ(scheme.totoalParticles, 12);
    EXPECT_FLOAT_EQ(scheme.speedScale, 2);
    EXPECT_FLOAT_EQ(scheme.lifeSpanSequence.valueAtTime(4), 3);
    EXPECT_EQ(scheme.lifeSpanSequence.lerp(), CRLerpNearest);
    EXPECT_FALSE(scheme.rotationFollowsPath);
    EXPECT_FLOAT_EQ(scheme.particleTextureCoord.u0, 0.5f);
    EXPECT_EQ(scheme.stateGroup.blend().source, 1);
    EXPECT_EQ(scheme.textureKey, 7u);
    EXPECT_EQ(scheme.effectKey, 3);
    EXPECT_EQ(scheme.particleModel, nullptr);
    message.set_rotationfollowspath(true);
    EXPECT_TRUE(CRParticle2Scheme(message, 0, 0, nullptr).rotationFollowsPath);
}

TEST(ParticleScheme, ModelsComeFromTheNameMapAndTakeTheTextureRectangleUnlessAnimated) {
    TempDirectory dir;
    const std::string path = dir / "shape.obj";
    std::ofstream(path) << "v 0 0 0\nv 100 0 0\nv 0 100 0\nvt 0 0\nvt 1 0\nvt 1 1\nf 1/1 2/2 3/3\n";
    std::unordered_map<uint64_t, std::string> models;
    std::string name = "Shape.OBJ";
    models[crHashStringLowercase(name)] = path;
    Particle2SchemePB message;
    message.set_particlemodelname("SHAPE.obj");
    message.add_generatormodelnamearray("shape.obj");
    QuadUVPB& rect = *message.mutable_particletexturecoord();
    rect.set_u0(0.5f), rect.set_v0(0.5f), rect.set_u1(1), rect.set_v1(1);
    const CRParticle2Scheme scheme(message, 0, 0, &models);
    ASSERT_NE(scheme.particleModel, nullptr);
    EXPECT_EQ(scheme.particleModel->count(), 3);
    EXPECT_EQ(scheme.particleModel->capacity(), 1000u);
    EXPECT_FLOAT_EQ(scheme.particleModel->vertices()[2].u, 1);
    EXPECT_FLOAT_EQ(scheme.particleModel->vertices()[0].v, 0.5f);
    ASSERT_EQ(scheme.generatorModels.size(), 1u);
    EXPECT_EQ(scheme.generatorModels[0]->faceNormals().size(), 1u);
    const CRParticle2Scheme copy(scheme);
    EXPECT_EQ(copy.generatorModels[0]->faceNormals().size(), 1u);
    message.set_useframeanimation(true);
    EXPECT_FLOAT_EQ(CRParticle2Scheme(message, 0, 0, &models).particleModel->vertices()[0].v, 0);
    // A name the map lacks leaves the model empty.
    message.set_particlemodelname("missing.obj");
    EXPECT_EQ(CRParticle2Scheme(message, 0, 0, &models).particleModel->count(), 0);
}

// A particle made by an emitter at spawn time 0 with the given flags.
struct MadeParticle {
    std::unique_ptr<CRParticle2Emitter> emitter;
    std::unique_ptr<CRParticle2> particle;
};

MadeParticle make(std::unique_ptr<CRParticle2Scheme> scheme, bool horizontalFlip, bool flipZ) {
    MadeParticle made;
    made.emitter = std::make_unique<CRParticle2Emitter>(std::shared_ptr<const CRParticle2Scheme>(std::move(scheme)), nullptr,
                                                        horizontalFlip);
    CRCamera::ViewBasis basis{};
    basis.axes = {CRVertex{1, 0, 0}, CRVertex{0, 1, 0}, CRVertex{0, 0, 1}};
    made.particle = std::make_unique<CRParticle2>(*made.emitter, 0, flipZ, basis);
    return made;
}

TEST(Particle, FlagsMirrorGravityAndStartOffsets) {
    struct Case {
        bool flip, flipZ;
        CRVertex gravity, offset;
    };
    const Case cases[] = {{false, false, {1, 2, 3}, {1, 2, 3}},
                          {true, false, {3, 2, 1}, {3, 2, 1}},
                          {true, true, {3, 2, -1}, {-3, 2, 1}}};
    for (const Case& c : cases) {
        auto scheme = spriteScheme();
        scheme->gravitySequence = constantSequence(CRVertex{1, 2, 3});
        scheme->startPositionSequence = constantSequence(CRVertex{1, 2, 3});
        const MadeParticle made = make(std::move(scheme), c.flip, c.flipZ);
        EXPECT_FLOAT_EQ(made.particle->gravity.x, c.gravity.x);
        EXPECT_FLOAT_EQ(made.particle->gravity.z, c.gravity.z);
        EXPECT_FLOAT_EQ(made.particle->startOffset.x, c.offset.x);
        EXPECT_FLOAT_EQ(made.particle->startOffset.z, c.offset.z);
    }
}

TEST(Particle, LifeSpanVarianceRunsFromMinusHalfToOneAndAHalf) {
    float lo = 10, hi = -10;
    auto scheme = spriteScheme();
    scheme->lifeSpanSequence = constantSequence(0.0f);
    scheme->lifeSpanVarianceSequence = constantSequence(1.0f);
    auto emitter = std::make_unique<CRParticle2Emitter>(std::shared_ptr<const CRParticle2Scheme>(std::move(scheme)), nullptr, false);
    const CRCamera::ViewBasis basis{};
    for (int i = 0; i < 2000; ++i) {
        const CRParticle2 p(*emitter, 0, false, basis);
        lo = std::min(lo, p.lifeSpan), hi = std::max(hi, p.lifeSpan);
    }
    EXPECT_GE(lo, -0.5f);
    EXPECT_LT(lo, -0.45f);
    EXPECT_LE(hi, 1.5f);
    EXPECT_GT(hi, 1.45f);
}

TEST(Particle, CameraFacingSpriteCornersAndColourOverLife) {
    auto scheme = spriteScheme();
    scheme->startPositionVarianceSequence = constantSequence(CRVertex{});
    scheme->startVelocitySeqence = constantSequence(CRVertex{});
    scheme->startVelocityVarianceSequence = constantSequence(CRVertex{});
    scheme->gravitySequence = constantSequence(CRVertex{});
    scheme->angleVarianceSequence = constantSequence(0.0f);
    scheme->angleVelocitySequence = constantSequence(0.0f);
    scheme->lifeSpanVarianceSequence = constantSequence(0.0f);
    scheme->sizeSequence = constantSequence(CRVertex{2, 2, 2});
    MadeParticle made = make(std::move(scheme), false, false);
    CRCamera::ViewBasis basis{};
    basis.axes = {CRVertex{1, 0, 0}, CRVertex{0, 1, 0}, CRVertex{0, 0, 1}};
    made.particle->update(0.5f, 0.5f * 1.4142135f, basis);
    const Quad& q = made.particle->quad;
    EXPECT_NEAR(q.vertex[0].x, -1, 1e-5);
    EXPECT_NEAR(q.vertex[0].y, -1, 1e-5);
    EXPECT_NEAR(q.vertex[2].x, 1, 1e-5);
    EXPECT_NEAR(q.vertex[2].y, 1, 1e-5);
    EXPECT_FLOAT_EQ(q.u[1], 1);
    EXPECT_FLOAT_EQ(q.v[3], 1);
    // The colour runs from key 0 to key 1 over the whole life of 1 s.
    EXPECT_FLOAT_EQ(made.particle->color.g, 150);
    EXPECT_FLOAT_EQ(made.particle->color.a, 177.5f);
    made.particle->update(0.6f, 1, basis);
    EXPECT_FALSE(made.particle->isAlive());
}

TEST(Particle, FrameAnimationStepsThroughRectanglesClampedToTheList) {
    auto scheme = spriteScheme();
    scheme->useFrameAnimation = true;
    scheme->frameAnimationQuadUVs = {{0, 0, 0.5f, 0.5f}, {0.5f, 0, 1, 0.5f}};
    CRSequence<int32_t> frames;
    frames.setLerp(CRLerpNearest);
    frames.addKeyFrameAtTimeWithValue(0, 0);
    frames.addKeyFrameAtTimeWithValue(0.2f, 1);
    frames.addKeyFrameAtTimeWithValue(0.4f, 5);
    scheme->frameAnimationIndexSequence = frames;
    scheme->lifeSpanVarianceSequence = constantSequence(0.0f);
    MadeParticle made = make(std::move(scheme), false, false);
    const CRCamera::ViewBasis basis{};
    made.particle->update(0.1f, 1, basis);
    EXPECT_FLOAT_EQ(made.particle->quad.u[1], 0.5f);
    made.particle->update(0.2f, 1, basis);
    EXPECT_FLOAT_EQ(made.particle->quad.u[0], 0.5f);
    EXPECT_FLOAT_EQ(made.particle->quad.u[1], 1);
    made.particle->update(0.2f, 1, basis);
    EXPECT_FLOAT_EQ(made.particle->quad.u[1], 1);
}

TEST(Particle, GeneratorsWithoutAWholeTriangleEmitFromTheStartPositions) {
    auto scheme = spriteScheme();
    scheme->startPositionVarianceSequence = constantSequence(CRVertex{});
    scheme->startPositionSequence = constantSequence(CRVertex{7, 8, 9});
    scheme->generatorModels.push_back(std::make_unique<CRModel3D>(0));
    scheme->animatedGenerator = true;
    scheme->generatorModelIndexSequence = constantSequence(4);
    const MadeParticle made = make(std::move(scheme), false, false);
    EXPECT_FLOAT_EQ(made.particle->position.x, 7);
    EXPECT_FLOAT_EQ(made.particle->position.z, 9);
}

TEST(Particle, GeneratorTrianglesPlaceParticlesOnTheirSurface) {
    auto scheme = spriteScheme();
    scheme->startPositionVarianceSequence = constantSequence(CRVertex{});
    auto model = std::make_unique<CRModel3D>(0);
    const CRInterleavedVertex corners[3] = {{0, 0, 5, 0, 0, 0, 0, 0, 0}, {1, 0, 5, 0, 0, 0, 0, 0, 0}, {0, 1, 5, 0, 0, 0, 0, 0, 0}};
    model->addVertices(corners, 3);
    model->computeFaceNormals();
    scheme->generatorModels.push_back(std::move(model));
    scheme->generatorSizeSequence = constantSequence(CRVertex{1, 1, 1});
    scheme->generatorNormalSequence = constantSequence(CRVertex{});
    scheme->generatorTranslationSequence = constantSequence(CRVertex{0, 0, 1});
    scheme->useGeneratorNormal = true;
    const MadeParticle made = make(std::move(scheme), false, false);
    const CRVertex p = made.particle->position;
    EXPECT_FLOAT_EQ(p.z, 6);
    EXPECT_GE(p.x, 0);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.x + p.y, 1.0001f);
    EXPECT_FLOAT_EQ(made.particle->generatorNormal.z, 1);
    EXPECT_TRUE(made.particle->uses3D);
}

TEST(Quaternion, RotationsBetweenVectors) {
    CRQuaternion q;
    q.setRotationBetween({0, 1, 0}, {0, 1, 0});
    EXPECT_FLOAT_EQ(q.w, 1);
    q.setRotationBetween({0, 1, 0}, {0, -1, 0});
    CRVertex v{0, 1, 0};
    q.toMatrix().transformVector(v);
    EXPECT_NEAR(v.y, -1, 1e-5);
    EXPECT_NEAR(std::abs(q.w), 0, 1e-6);
    CRQuaternion turn;
    turn.setAxisAngle({0, 0, 1}, 90);
    CRVertex x{1, 0, 0};
    turn.toMatrix().transformVector(x);
    EXPECT_NEAR(std::abs(x.y), 1, 1e-5);
}

TEST(Particle, MagnetismPullsBackTowardsTheEmitter) {
    auto scheme = spriteScheme();
    scheme->magnetismSeqeunce = constantSequence(50.0f);
    scheme->startPositionSequence = constantSequence(CRVertex{1, 0, 0});
    scheme->startPositionVarianceSequence = constantSequence(CRVertex{});
    scheme->startVelocitySeqence = constantSequence(CRVertex{5, 0, 0});
    scheme->startVelocityVarianceSequence = constantSequence(CRVertex{});
    scheme->gravitySequence = constantSequence(CRVertex{});
    scheme->lifeSpanSequence = constantSequence(10.0f);
    MadeParticle made = make(std::move(scheme), false, false);
    const CRCamera::ViewBasis basis{};
    made.particle->update(0.05f, 1, basis);
    EXPECT_FLOAT_EQ(made.particle->position.x, 1.25f);
    EXPECT_FLOAT_EQ(made.particle->velocity.x, 2.5f);
}

TEST_F(ParticleTest, TrailsNeedMoreThanTwoPointsAndStayWithinTheirRing) {
    for (int32_t segments : {2, 8}) {
        auto scheme = trailScheme();
        scheme->trailMaxSegment = segments;
        scheme->drawParticle = false;
        CRParticle2Emitter emitter(std::shared_ptr<const CRParticle2Scheme>(std::move(scheme)), nullptr, false);
        CRCamera::ViewBasis basis{};
        basis.axes = {CRVertex{1, 0, 0}, CRVertex{0, 1, 0}, CRVertex{0, 0, 1}};
        for (int i = 0; i < 30; ++i) emitter.advance(1.0f / 30, {}, false, false, basis, 0, 1, 1, 1);
        ASSERT_FALSE(emitter.particles().empty());
        for (const auto& p : emitter.particles()) EXPECT_LE(p->trail->count, segments);
        emitter.buildVertexArray();
        if (segments == 2) EXPECT_EQ(emitter.vertexCount(), 0u);
        else EXPECT_GT(emitter.vertexCount(), 0u);
        for (uint64_t i = 0; i < emitter.indexCount(); ++i) ASSERT_LT(emitter.indices()[i], emitter.vertexCount());
    }
}

TEST_F(ParticleTest, AnEmitterWritesAtMost65535Vertices) {
    auto scheme = spriteScheme();
    scheme->creationRateSequence = constantSequence(1e6f);
    scheme->lifeSpanSequence = constantSequence(100.0f);
    CRParticle2Emitter emitter(std::shared_ptr<const CRParticle2Scheme>(std::move(scheme)), nullptr, false);
    const CRCamera::ViewBasis basis{};
    emitter.advance(0.05f, {}, false, false, basis, 0, 1, 1, 1);
    EXPECT_NEAR(static_cast<double>(emitter.particles().size()), 50000, 100);
    emitter.advance(0.05f, {}, false, false, basis, 0, 1, 1, 1);
    emitter.buildVertexArray();
    EXPECT_LE(emitter.vertexCount(), 65535u);
    EXPECT_EQ(emitter.vertexCount() % 4, 0u);
    for (uint64_t i = 0; i < emitter.indexCount(); ++i) ASSERT_LT(emitter.indices()[i], emitter.vertexCount());
    // A rate no step could count out makes at most what an emitter draws, and returns.
    auto endless = spriteScheme();
    endless->creationRateSequence = constantSequence(3e38f);
    CRParticle2Emitter flood(std::shared_ptr<const CRParticle2Scheme>(std::move(endless)), nullptr, false);
    flood.advance(0.05f, {}, false, false, basis, 0, 1, 1, 1);
    EXPECT_EQ(flood.particles().size(), 65535u);
}

TEST_F(ParticleTest, HugeTrailsAreCappedAndShortOnesStillFitTheirIndices) {
    auto scheme = trailScheme();
    scheme->trailMaxSegment = 1 << 30;
    scheme->creationRateSequence = constantSequence(600.0f);
    CRParticle2Emitter emitter(std::shared_ptr<const CRParticle2Scheme>(std::move(scheme)), nullptr, false);
    CRCamera::ViewBasis basis{};
    basis.axes = {CRVertex{1, 0, 0}, CRVertex{0, 1, 0}, CRVertex{0, 0, 1}};
    for (int i = 0; i < 5; ++i) emitter.advance(0.05f, {}, false, false, basis, 0, 1, 1, 1);
    ASSERT_GT(emitter.particles().size(), 100u);
    EXPECT_EQ(emitter.particles()[0]->trail->capacity, CRParticle2Trail::kMaxPoints);
    // Arrays sized for the 31 longest trails that fit; the short trails of now fill them.
    emitter.buildVertexArray();
    EXPECT_LE(emitter.indexCount(), emitter.indices().size());
    EXPECT_LE(emitter.vertexCount(), emitter.vertices().size());
    EXPECT_GT(emitter.vertexCount(), 0u);
    for (uint64_t i = 0; i < emitter.indexCount(); ++i) ASSERT_LT(emitter.indices()[i], emitter.vertexCount());
}

// Particles times trail length is bounded per emitter: the cut is logged once, and a
// short trail leaves the particle cap as it was.
TEST_F(ParticleTest, AnEmitterHoldsABoundedNumberOfTrailPointsAndLogsTheCutOnce) {
    struct Case {
        int32_t segments;
        size_t particles;
        size_t logged;
    };
    for (const Case& c : {Case{1024, 256, 1}, Case{4096, 256, 1}, Case{2, 65535, 0}}) {
        auto scheme = trailScheme();
        scheme->trailMaxSegment = c.segments;
        scheme->creationRateSequence = constantSequence(1e6f);
        scheme->lifeSpanSequence = constantSequence(100.0f);
        CRParticle2Emitter emitter(std::shared_ptr<const CRParticle2Scheme>(std::move(scheme)), nullptr, false);
        CRCamera::ViewBasis basis{};
        basis.axes = {CRVertex{1, 0, 0}, CRVertex{0, 1, 0}, CRVertex{0, 0, 1}};
        LogCapture log;
        for (int i = 0; i < 3; ++i) emitter.advance(0.1f, {}, false, false, basis, 0, 1, 1, 1);
        EXPECT_EQ(emitter.particles().size(), c.particles) << c.segments;
        EXPECT_EQ(log.count(), c.logged) << c.segments;
        if (c.logged) EXPECT_NE(log.lines()[0].find("at most 256 particles with trails of 1024 points"), std::string::npos)
            << log.lines()[0];
    }
}

TEST_F(ParticleTest, DrawingWaitsForTheTextureAndUsesTheSchemeEffect) {
    const uint32_t camera = orthoCamera(128);
    auto scheme = spriteScheme();
    scheme->effectKey = static_cast<int32_t>(loadCoreEffect("default.efxbin"));
    const uint32_t texture = CoreRenderApi::generateTexture();
    scheme->textureKey = texture;
    register1(std::move(scheme));
    const uint32_t key = makeGroup("fx.ptkbin", camera);
    CoreRenderApi::clearRenderList();
    CoreRenderApi::addCameraToRenderList(camera);
    CoreRenderApi::addEmitterGroupToRenderList(key);
    gl_.clear();
    for (int i = 0; i < 5; ++i) {
        advance(1.0 / 30);
        CoreRenderApi::render();
    }
    EXPECT_EQ(gl_.count("drawElements"), 0u) << "the texture has no picture yet";
    const std::string white(4, '\xff');
    ASSERT_TRUE(CRTextureManager::instance().lookup(texture)->uploadImageContainer(rgbaContainer(1, 1, white)));
    advance(1.0 / 30);
    CoreRenderApi::render();
    EXPECT_EQ(gl_.count("drawElements"), 1u);
    CoreRenderApi::removeEmitter(key);
    EXPECT_TRUE(CRRenderList::instance().queues()[0].drawables.empty());
}

}  // namespace
