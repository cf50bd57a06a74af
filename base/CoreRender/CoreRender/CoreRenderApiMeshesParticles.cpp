// CoreRenderApi: meshes, particle emitter groups and particle schemes.
#include "base/CoreRender/CoreRender/CRMeshParticleCommands.h"
#include "base/CoreRender/CoreRender/CRParticle2Scheme.h"
#include "base/CoreRender/CoreRender/CRSequence.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"

uint32_t CoreRenderApi::generateMesh(int kind) {
    uint32_t key = 0;
    crRunCommand(std::make_unique<CRGenerateMesh>(&key, kind));
    return key;
}

void CoreRenderApi::removeMesh(uint32_t mesh) { crSubmitCommand(std::make_unique<CRRemoveMesh>(mesh)); }

void CoreRenderApi::copyMesh(uint32_t mesh, uint32_t source) { crSubmitCommand(std::make_unique<CRCopyMesh>(mesh, source)); }

void CoreRenderApi::addMesh(uint32_t mesh, const CRVertexBuffer* vertices) {
    crSubmitCommand(std::make_unique<CRAddMeshVertices>(mesh, vertices));
}

void CoreRenderApi::addMesh(uint32_t mesh, const CRVertexBuffer* vertices, int toFrame) {
    crSubmitCommand(std::make_unique<CRAddMeshVerticesToFrame>(mesh, toFrame, vertices));
}

bool CoreRenderApi::addMeshCachedCompInfo(uint32_t mesh, CRCachedCompInfo* info) {
    bool added = false;
    crRunCommand(std::make_unique<CRAddMeshCachedCompInfo>(mesh, &added, info));
    return added;
}

bool CoreRenderApi::loadPod(uint32_t mesh, const char* path) {
    bool loaded = false;
    crRunCommand(std::make_unique<CRLoadPod>(mesh, path, &loaded));
    return loaded;
}

unsigned CoreRenderApi::getPodNumFrames(uint32_t mesh) {
    unsigned frames = 0;
    crRunCommand(std::make_unique<CRGetPodNumFrames>(mesh, &frames));
    return frames;
}

unsigned CoreRenderApi::getPodAnimationFPS(uint32_t mesh) {
    unsigned fps = 0;
    crRunCommand(std::make_unique<CRGetPodAnimationFPS>(mesh, &fps));
    return fps;
}

CRBoundingBox CoreRenderApi::getPodBoundingBox(uint32_t mesh, float frame) {
    CRBoundingBox box;
    crRunCommand(std::make_unique<CRGetPodBoundingBox>(mesh, frame, &box));
    return box;
}

uint32_t CoreRenderApi::generateEmitter() {
    uint32_t key = 0;
    crRunCommand(std::make_unique<CRGenerateEmitterGroup>(&key));
    return key;
}

void CoreRenderApi::removeEmitter(uint32_t group) { crSubmitCommand(std::make_unique<CRRemoveEmitterGroup>(group)); }

void CoreRenderApi::setEmitterGroupProperties(uint32_t group, const CRParticle2EmitterGroupProperties* properties) {
    crSubmitCommand(std::make_unique<CRSetEmitterGroupProperties>(group, properties));
}

void CoreRenderApi::addEmitterGroupToRenderList(uint32_t group) {
    CRAddEmitterGroupToRenderList command(group);
    crRunCommand(command);
}

bool CoreRenderApi::getEmitterGroupEnded(uint32_t group) {
    bool ended = false;
    crRunCommand(std::make_unique<CRGetEmitterGroupEnded>(group, &ended));
    return ended;
}

void CoreRenderApi::clearEmitterGroupEmitters(uint32_t group) {
    crSubmitCommand(std::make_unique<CRClearEmitterGroupEmitters>(group));
}

bool CoreRenderApi::schemeExistsForFile(const std::string& file) {
    bool exists = false;
    crRunCommand(std::make_unique<CRSchemeExistsForFile>(file.c_str(), &exists));
    return exists;
}

void CoreRenderApi::addScheme(std::unique_ptr<CRParticle2Scheme> scheme, int index, int totalSchemeCount,
                              const std::string& file, int* loadedCount) {
    crRunCommand(std::make_unique<CRAddSchemeForFile>(std::move(scheme), index, totalSchemeCount, loadedCount, file.c_str()));
}

void CoreRenderApi::removeSchemesForFile(const std::string& file) {
    crRunCommand(std::make_unique<CRRemoveSchemesForFile>(file.c_str()));
}

void CoreRenderApi::setSchemeGroup(const std::vector<const CRParticle2Scheme*>& schemes, const std::string& file) {
    crRunCommand(std::make_unique<CRSetSchemeGroup>(schemes, file.c_str()));
}

std::vector<std::unique_ptr<CRParticle2Scheme>> CoreRenderApi::getSchemeGroup(const std::string& file) {
    std::vector<std::unique_ptr<CRParticle2Scheme>> schemes;
    crRunCommand(std::make_unique<CRGetSchemeGroup>(&schemes, file.c_str()));
    return schemes;
}
