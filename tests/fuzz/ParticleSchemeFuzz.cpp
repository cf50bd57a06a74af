// Arbitrary bytes as a particle scheme file: every scheme that parses is built (its model
// names dropped: a file never names what the fuzzer reads) and run in an emitter for a few
// frames of sprites and trails; then the file's schemes are registered and played by an
// emitter group for 1,000 steps, moving, turning and mirrored, through its cycles. The clock
// moves before every update, the first included, which runs the schemes' warm-up: one that
// does not end (the seed endless_warm_up.ptkbin asks for an infinite one) shows as a
// time-out. Nothing may hang, crash or read out of bounds, and every index drawn names a
// vertex written.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/CoreRender/CoreRender/CRParticle2.h"
#include "base/CoreRender/CoreRender/CRParticle2Emitter.h"
#include "base/CoreRender/CoreRender/CRParticle2EmitterGroup.h"
#include "base/CoreRender/CoreRender/CRParticle2Scheme.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/CoreRender/FileFormats/Particle/proto/CRParticle2Scheme.pb.h"
#include "base/platform/foundation/Clock.h"

namespace {

constexpr int kGroupSteps = 1000;
// Work one input may take in the group's run, in particle updates plus vertices written
// (eight to an update) and particles made: a file that keeps tens of thousands alive, long
// trails, or an emitter's worth made every step that die at once, would otherwise hold the
// fuzzer for minutes on one input.
constexpr uint64_t kWorkBudget = 1500000;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void checkDrawn(const CRParticle2Emitter& emitter) {
    check(emitter.vertexCount() <= CRParticle2Emitter::kMaxVertices);
    for (uint64_t i = 0; i < emitter.indexCount(); ++i) check(emitter.indices()[i] < emitter.vertexCount());
}

// The render core's clock and one camera, made once.
struct Stage {
    Stage() : clock(make<ManualClock>(1000.0)) {
        Clock::setCurrent(clock);
        crUpdateCurrentTime();
        camera = CoreRenderApi::generateCamera();
    }
    Ref<ManualClock> clock;
    uint32_t camera;
};

void playGroup(const Particle2SchemeGroupPB& group, uint8_t variant) {
    static Stage stage;
    const std::string file = "fuzz.ptkbin";
    CRParticleSchemeRegistry& registry = CRParticleSchemeRegistry::instance();
    registry.remove(file);
    const int count = group.schemes_size();
    for (int i = 0; i < count; ++i) {
        Particle2SchemePB message = group.schemes(i);
        message.clear_particlemodelname();
        message.clear_generatormodelnamearray();
        registry.add(std::make_unique<CRParticle2Scheme>(message, 0, 0, nullptr), i, count, file, nullptr);
    }
    CRParticle2EmitterGroup emitters;
    CRParticle2EmitterGroupProperties properties;
    properties.file = file;
    properties.crCameraKey = static_cast<int32_t>(stage.camera);
    properties.cycles = variant % 4 == 0 ? -1 : variant % 4;
    properties.particlesFollowEmitter = variant & 4;
    properties.flipZ = variant & 8;
    properties.horizontalFlip = variant & 16;
    properties.needReload = true;
    uint64_t work = 0;
    uint64_t spawnedBefore = 0;
    for (int step = 0; step < kGroupSteps && work < kWorkBudget; ++step) {
        properties.initialPosition = {static_cast<float>(step % 17), 0, static_cast<float>(step % 5)};
        properties.rotation = static_cast<float>(step % 360);
        properties.sizeScale = 1 + static_cast<float>(step % 3);
        properties.allowGeneration = step % 200 < 150;
        emitters.applyProperties(properties);
        properties.needReload = false;
        stage.clock->advance(step % 7 == 0 ? 0.2 : 1.0 / 30);
        crUpdateCurrentTime();
        emitters.update();
        emitters.draw();
        uint64_t spawned = 0;
        for (const auto& emitter : emitters.emitters()) {
            checkDrawn(*emitter);
            work += emitter->particles().size() + emitter->vertexCount() / 8;
            spawned += static_cast<uint64_t>(emitter->spawnedCount);
        }
        // Particles made and gone within one step count too, four updates each (a particle's
        // making reads its scheme's start sequences); a count that went down was reset.
        work += 4 * (spawned >= spawnedBefore ? spawned - spawnedBefore : spawned);
        spawnedBefore = spawned;
    }
    registry.remove(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Particle2SchemeGroupPB group;
    if (!group.ParsePartialFromArray(data, static_cast<int>(size))) return 0;
    CRCamera::ViewBasis basis{};
    basis.axes = {CRVertex{1, 0, 0}, CRVertex{0, 1, 0}, CRVertex{0, 0, 1}};
    for (Particle2SchemePB& message : *group.mutable_schemes()) {
        message.clear_particlemodelname();
        message.clear_generatormodelnamearray();
        auto scheme = std::make_shared<CRParticle2Scheme>(message, 0, 0, nullptr);
        CRParticle2Emitter emitter(scheme, nullptr, message.version() & 1);
        for (int frame = 0; frame < 8; ++frame) {
            emitter.advance(0.05f, {0, 0, 0}, frame & 1, frame & 2, basis, 15, 1, 1, 1);
            emitter.buildVertexArray();
            checkDrawn(emitter);
        }
    }
    playGroup(group, size > 0 ? data[size - 1] : 0);
    return 0;
}
