// The catalogue of command kinds: every kind's name and async answer, and what each does
// with keys that name nothing and with null pointers; removals and deferred mesh deletion.
#include <functional>
#include <set>

#include "base/CoreRender/CoreRender/CRCachedCompInfo.h"
#include "base/CoreRender/CoreRender/CRCommands.h"
#include "base/CoreRender/CoreRender/CRLinePicking.h"
#include "base/CoreRender/CoreRender/CRMeshParticleCommands.h"
#include "base/CoreRender/CoreRender/CRMotionMesh.h"
#include "base/CoreRender/CoreRender/CRPodMesh.h"
#include "base/CoreRender/FileFormats/MotionLib/proto/CRCachedComposition.pb.h"
#include "tests/base/CoreRender/CoreRender/CoreRenderTestSupport.h"
#include "tests/base/CoreRender/CoreRender/ParticleSupport.h"

namespace {

constexpr uint32_t kNothing = 999;

// Result variables set to values no kind writes for a key that names nothing.
struct Results {
    uint32_t key = 77;
    bool flag = true;
    unsigned width = 7, height = 7, count = 7;
    int loaded = 7;
    CRBoundingBox box{{9, 9, 9}, {9, 9, 9}};
    CRCollisionResult collision;
};

struct Kind {
    const char* name;
    bool async;
    std::function<std::unique_ptr<CRCommand>(Results&)> make;
};

std::vector<Kind> catalogue() {
    static const CRLine line{{0, 0, -1}, {0, 0, 1}};
    return {
        {"CRGenerateCamera", false, [](Results&) { return std::make_unique<CRGenerateCamera>(nullptr); }},
        {"CRAddCameraToRenderList", true, [](Results&) { return std::make_unique<CRAddCameraToRenderList>(kNothing); }},
        {"CRSetCameraProperties", true, [](Results&) { return std::make_unique<CRSetCameraProperties>(kNothing, nullptr); }},
        {"CRGenerateLight", false, [](Results&) { return std::make_unique<CRGenerateLight>(nullptr, 0); }},
        {"CRRemoveLight", true, [](Results&) { return std::make_unique<CRRemoveLight>(kNothing); }},
        {"CRAddLightToRenderList", true, [](Results&) { return std::make_unique<CRAddLightToRenderList>(kNothing); }},
        {"CRSetLightProperties", true, [](Results&) { return std::make_unique<CRSetLightProperties>(kNothing, nullptr); }},
        {"CRGenerateMesh", false, [](Results&) { return std::make_unique<CRGenerateMesh>(nullptr, 0); }},
        {"CRRemoveMesh", true, [](Results&) { return std::make_unique<CRRemoveMesh>(kNothing); }},
        {"CRCopyMesh", true, [](Results&) { return std::make_unique<CRCopyMesh>(kNothing, kNothing); }},
        {"CRAddMeshVertices", true, [](Results&) { return std::make_unique<CRAddMeshVertices>(kNothing, nullptr); }},
        {"CRAddMeshVerticesToFrame", true, [](Results&) { return std::make_unique<CRAddMeshVerticesToFrame>(kNothing, 0, nullptr); }},
        {"CRAddMeshCachedCompInfo", true,
         [](Results& r) { return std::make_unique<CRAddMeshCachedCompInfo>(kNothing, &r.flag, nullptr); }},
        {"CRLoadPod", false, [](Results& r) { return std::make_unique<CRLoadPod>(kNothing, "x.pod", &r.flag); }},
        {"CRGetPodNumFrames", false, [](Results& r) { return std::make_unique<CRGetPodNumFrames>(kNothing, &r.count); }},
        {"CRGetPodAnimationFPS", false, [](Results& r) { return std::make_unique<CRGetPodAnimationFPS>(kNothing, &r.count); }},
        {"CRGetPodBoundingBox", false, [](Results& r) { return std::make_unique<CRGetPodBoundingBox>(kNothing, 1, &r.box); }},
        {"CRGenerateEmitterGroup", false, [](Results&) { return std::make_unique<CRGenerateEmitterGroup>(nullptr); }},
        {"CRRemoveEmitterGroup", true, [](Results&) { return std::make_unique<CRRemoveEmitterGroup>(kNothing); }},
        {"CRSetEmitterGroupProperties", true,
         [](Results&) { return std::make_unique<CRSetEmitterGroupProperties>(kNothing, nullptr); }},
        {"CRAddEmitterGroupToRenderList", true, [](Results&) { return std::make_unique<CRAddEmitterGroupToRenderList>(kNothing); }},
        {"CRGetEmitterGroupEnded", false, [](Results&) { return std::make_unique<CRGetEmitterGroupEnded>(kNothing, nullptr); }},
        {"CRClearEmitterGroupEmitters", true, [](Results&) { return std::make_unique<CRClearEmitterGroupEmitters>(kNothing); }},
        {"CRSchemeExistsForFile", false, [](Results&) { return std::make_unique<CRSchemeExistsForFile>("x", nullptr); }},
        {"CRAddSchemeForFile", false,
         [](Results& r) { return std::make_unique<CRAddSchemeForFile>(nullptr, 0, 1, &r.loaded, "x"); }},
        {"CRRemoveSchemesForFile", false, [](Results&) { return std::make_unique<CRRemoveSchemesForFile>("x"); }},
        {"CRSetSchemeGroup", false,
         [](Results&) { return std::make_unique<CRSetSchemeGroup>(std::vector<const CRParticle2Scheme*>{}, "y"); }},
        {"CRGetSchemeGroup", false, [](Results&) { return std::make_unique<CRGetSchemeGroup>(nullptr, "x"); }},
        {"CRGenerateDrawObject", false, [](Results&) { return std::make_unique<CRGenerateDrawObject>(nullptr); }},
        {"CRRemoveDrawObject", true, [](Results&) { return std::make_unique<CRRemoveDrawObject>(kNothing); }},
        {"CRSetDrawObjectVertices", true,
         [](Results&) { return std::make_unique<CRSetDrawObjectVertices>(kNothing, GL_TRIANGLES, nullptr); }},
        {"CRSetDrawObjectDirectBuffer", true, [](Results&) { return std::make_unique<CRSetDrawObjectDirectBuffer>(kNothing, nullptr); }},
        {"CRSetDrawObjectProperties", true, [](Results&) { return std::make_unique<CRSetDrawObjectProperties>(kNothing, nullptr); }},
        {"CRAddDrawObjectToRenderList", true, [](Results&) { return std::make_unique<CRAddDrawObjectToRenderList>(kNothing); }},
        {"CRLineIntersectsWithDrawObject", false,
         [](Results& r) {
             return std::make_unique<CRLineIntersectsWithDrawObject>(kNothing, &r.collision, true, true, false, line);
         }},
        {"CRGetDrawObjectVertex", false, [](Results&) { return std::make_unique<CRGetDrawObjectVertex>(kNothing, 0, nullptr); }},
        {"CRGenerateTexture", false, [](Results&) { return std::make_unique<CRGenerateTexture>(nullptr); }},
        {"CRLoadTexture", false, [](Results& r) { return std::make_unique<CRLoadTexture>(kNothing, "x.q7i", &r.flag); }},
        {"CRLoadTextureUsingQ7i", false, [](Results&) { return std::make_unique<CRLoadTextureUsingQ7i>(kNothing, nullptr); }},
        {"CRGetTextureDimensions", false,
         [](Results& r) { return std::make_unique<CRGetTextureDimensions>(kNothing, &r.width, &r.height); }},
        {"CRRemoveTexture", true, [](Results&) { return std::make_unique<CRRemoveTexture>(kNothing); }},
        {"CRChangeTextureGCSetting", true, [](Results&) { return std::make_unique<CRChangeTextureGCSetting>(kNothing, false); }},
        {"CRGenerateEffect", false, [](Results&) { return std::make_unique<CRGenerateEffect>(nullptr); }},
        {"CRLoadEffect", true, [](Results&) { return std::make_unique<CRLoadEffect>(kNothing, nullptr, nullptr); }},
        {"CRClearRenderList", true, [](Results&) { return std::make_unique<CRClearRenderList>(); }},
        {"CRClearFrameBuffer", false, [](Results&) { return std::make_unique<CRClearFrameBuffer>(); }},
        {"CRClearColor", true, [](Results&) { return std::make_unique<CRClearColor>(0.f, 0.f, 0.f, 1.f); }},
        {"CRAddGLClearToRenderList", true, [](Results&) { return std::make_unique<CRAddGLClearToRenderList>(GL_COLOR_BUFFER_BIT); }},
    };
}

using CommandCatalogueTest = RenderCoreTest;

TEST_F(CommandCatalogueTest, EveryKindNamesItselfAndAnswersAsyncAsListed) {
    const std::vector<Kind> kinds = catalogue();
    EXPECT_EQ(kinds.size(), 48u);
    std::set<std::string> names;
    for (const Kind& kind : kinds) {
        Results results;
        const std::unique_ptr<CRCommand> command = kind.make(results);
        EXPECT_STREQ(command->className(), kind.name);
        EXPECT_EQ(command->isAsync(), kind.async) << kind.name;
        EXPECT_TRUE(names.insert(command->className()).second) << kind.name;
    }
}

TEST_F(CommandCatalogueTest, KeysThatNameNothingAndNullPointersLeaveResultsAsInitialised) {
    // One asset of every kind under key 1, so a wrong lookup would find something.
    CoreRenderApi::generateCamera(), CoreRenderApi::generateLight(0), CoreRenderApi::generateMesh(0);
    CoreRenderApi::generateEmitter(), CoreRenderApi::generateDrawObject(), CoreRenderApi::generateTexture();
    CoreRenderApi::generateEffect();
    for (const Kind& kind : catalogue()) {
        Results results;
        kind.make(results)->execute();
        const Results fresh;
        EXPECT_EQ(results.flag, fresh.flag) << kind.name;
        EXPECT_EQ(results.width + results.height + results.count, 21u) << kind.name;
        EXPECT_EQ(results.loaded, 7) << kind.name;
        EXPECT_EQ(results.box.max.y, 9) << kind.name;
        EXPECT_FALSE(results.collision.hit) << kind.name;
    }
    // Kinds that write a neutral answer for a key that names nothing.
    CRVertex vertex{9, 9, 9};
    CRGetDrawObjectVertex(kNothing, 0, &vertex).execute();
    EXPECT_EQ(vertex.x + vertex.y + vertex.z, 0);
    bool ended = true;
    CRGetEmitterGroupEnded(kNothing, &ended).execute();
    EXPECT_FALSE(ended);
    EXPECT_FALSE(CoreRenderApi::schemeExistsForFile("x"));
    EXPECT_EQ(CoreRenderApi::getPodNumFrames(kNothing), 0u);
}

TEST_F(CommandCatalogueTest, PodKindsActOnPodMeshesAndMotionKindsOnMotionMeshes) {
    const uint32_t motion = CoreRenderApi::generateMesh(0);
    const uint32_t pod = CoreRenderApi::generateMesh(1);
    const uint32_t none = CoreRenderApi::generateMesh(2);
    EXPECT_NE(none, 0u);
    EXPECT_EQ(CRMeshManager::instance().lookup(none), nullptr);
    const std::string file = LUMORA_SOURCE_DIR "/tests/base/CoreRender/CoreRender/pod/two-nodes.pod";
    EXPECT_FALSE(CoreRenderApi::loadPod(motion, file.c_str()));
    EXPECT_FALSE(CoreRenderApi::loadPod(none, file.c_str()));
    ASSERT_TRUE(CoreRenderApi::loadPod(pod, file.c_str()));
    EXPECT_EQ(CoreRenderApi::getPodNumFrames(pod), 10u);
    EXPECT_EQ(CoreRenderApi::getPodAnimationFPS(pod), 30u);
    EXPECT_FLOAT_EQ(CoreRenderApi::getPodBoundingBox(pod, 15).min.y, 10);
    EXPECT_EQ(CoreRenderApi::getPodNumFrames(motion), 0u);

    CRVertexBuffer quad;
    addQuad(quad, 0, 0, 1, 1, 0, {1, 2, 3, 4});
    CoreRenderApi::addMesh(motion, &quad);
    CoreRenderApi::addMesh(motion, &quad, 0);
    CoreRenderApi::addMesh(pod, &quad);
    const auto& frames = static_cast<CRMotionMesh*>(CRMeshManager::instance().lookup(motion))->frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->vertexBuffer->vertexCount, 12u);
    // A POD mesh copies nothing, and nothing copies from it.
    CoreRenderApi::copyMesh(pod, motion);
    CoreRenderApi::copyMesh(motion, pod);
    EXPECT_EQ(frames.size(), 1u);
    const uint32_t copy = CoreRenderApi::generateMesh(0);
    CoreRenderApi::copyMesh(copy, motion);
    EXPECT_EQ(static_cast<CRMotionMesh*>(CRMeshManager::instance().lookup(copy))->frames().size(), 1u);

    CRCachedCompInfo info;
    const CRCachedComposition nothing;
    info.composition = &nothing;
    EXPECT_FALSE(CoreRenderApi::addMeshCachedCompInfo(motion, &info));
    EXPECT_FALSE(CoreRenderApi::addMeshCachedCompInfo(pod, &info));
    CRCachedCompInfo empty;
    EXPECT_TRUE(CoreRenderApi::addMeshCachedCompInfo(motion, &empty));
}

TEST_F(CommandCatalogueTest, RemovalsLeaveEveryQueueAndFreeTheirKeysMeshesAfterTheFrame) {
    const uint32_t camera = CoreRenderApi::generateCamera();
    const uint32_t object = CoreRenderApi::generateDrawObject();
    CoreRenderApi::addScheme(spriteScheme(), 0, 1, "fx", nullptr);
    const uint32_t group = makeGroup("fx", camera);
    for (int queue = 0; queue < 2; ++queue) {
        CoreRenderApi::addCameraToRenderList(camera);
        CoreRenderApi::addDrawObjectToRenderList(object);
        CoreRenderApi::addEmitterGroupToRenderList(group);
    }
    CoreRenderApi::removeDrawObject(object);
    CoreRenderApi::removeEmitter(group);
    for (const CRRenderQueueProcessor& queue : CRRenderList::instance().queues()) EXPECT_TRUE(queue.drawables.empty());
    EXPECT_EQ(CoreRenderApi::generateDrawObject(), object);
    EXPECT_EQ(CoreRenderApi::generateEmitter(), group);

    const uint32_t mesh = CoreRenderApi::generateMesh(1);
    CoreRenderApi::removeMesh(mesh);
    CoreRenderApi::removeMesh(mesh);
    EXPECT_NE(CRMeshManager::instance().lookup(mesh), nullptr);
    const uint32_t next = CoreRenderApi::generateMesh(0);
    EXPECT_NE(next, mesh);
    CoreRenderApi::render();
    EXPECT_EQ(CRMeshManager::instance().lookup(mesh), nullptr);
    EXPECT_EQ(CoreRenderApi::generateMesh(0), mesh);

    std::vector<std::unique_ptr<CRParticle2Scheme>> held;
    held.push_back(std::make_unique<CRParticle2Scheme>());
    CRGetSchemeGroup(&held, "unknown").execute();
    EXPECT_TRUE(held.empty());
}

}  // namespace
