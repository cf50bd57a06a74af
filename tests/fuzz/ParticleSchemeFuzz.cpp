// Arbitrary bytes as a particle scheme file: every scheme that parses is built (its model
// names dropped: a file never names what the fuzzer reads) and run in an emitter for a few
// frames of sprites and trails. Nothing may hang, crash or read out of bounds, and every
// index drawn names a vertex written.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/CoreRender/CoreRender/CRParticle2.h"
#include "base/CoreRender/CoreRender/CRParticle2Emitter.h"
#include "base/CoreRender/CoreRender/CRParticle2Scheme.h"
#include "base/CoreRender/FileFormats/Particle/proto/CRParticle2Scheme.pb.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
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
            check(emitter.vertexCount() <= CRParticle2Emitter::kMaxVertices);
            for (uint64_t i = 0; i < emitter.indexCount(); ++i) check(emitter.indices()[i] < emitter.vertexCount());
        }
    }
    return 0;
}
