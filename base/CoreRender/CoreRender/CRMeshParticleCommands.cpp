#include "base/CoreRender/CoreRender/CRMeshParticleCommands.h"

#include "base/CoreRender/CoreRender/CRMotionMesh.h"
#include "base/CoreRender/CoreRender/CRParticle2EmitterGroup.h"
#include "base/CoreRender/CoreRender/CRParticle2Scheme.h"
#include "base/CoreRender/CoreRender/CRPodMesh.h"
#include "base/CoreRender/CoreRender/CRRenderList.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"

namespace {

// The mesh of the key when it is of the class T.
template <typename T>
T* touchMesh(uint32_t key) {
    return dynamic_cast<T*>(CRMeshManager::instance().touch(key));
}

}  // namespace

void CRGenerateMesh::execute() {
    if (key_) *key_ = static_cast<uint32_t>(CRMeshManager::instance().generateKey(kind_));
}

void CRRemoveMesh::execute() { CRMeshManager::instance().removeDeferred(key_); }

void CRCopyMesh::execute() {
    CRAbstractMesh* destination = CRMeshManager::instance().touch(destination_);
    if (!destination) return;
    CRMotionMesh* source = touchMesh<CRMotionMesh>(source_);
    if (source) destination->copyFrom(*source);
}

void CRAddMeshVertices::execute() {
    if (!vertices_) return;
    if (CRMotionMesh* mesh = touchMesh<CRMotionMesh>(key_)) mesh->addVertices(vertices_);
}

void CRAddMeshVerticesToFrame::execute() {
    if (!vertices_) return;
    if (CRMotionMesh* mesh = touchMesh<CRMotionMesh>(key_)) mesh->addVerticesToFrame(vertices_, frame_);
}

void CRAddMeshCachedCompInfo::execute() {
    if (!info_) return;
    CRMotionMesh* mesh = touchMesh<CRMotionMesh>(key_);
    if (!mesh) return;
    const bool added = mesh->addCachedCompInfo(info_);
    if (success_) *success_ = added;
}

void CRLoadPod::execute() {
    CRPodMesh* mesh = touchMesh<CRPodMesh>(key_);
    if (!mesh) return;
    const bool loaded = mesh->load(path_);
    if (success_) *success_ = loaded;
}

void CRGetPodNumFrames::execute() {
    if (!frames_) return;
    if (CRPodMesh* mesh = touchMesh<CRPodMesh>(key_)) *frames_ = mesh->frameCount();
}

void CRGetPodAnimationFPS::execute() {
    if (!fps_) return;
    if (CRPodMesh* mesh = touchMesh<CRPodMesh>(key_)) *fps_ = mesh->framesPerSecond();
}

void CRGetPodBoundingBox::execute() {
    if (!box_) return;
    if (CRPodMesh* mesh = touchMesh<CRPodMesh>(key_)) *box_ = mesh->boundingBox(frame_);
}

void CRGenerateEmitterGroup::execute() {
    if (key_) *key_ = static_cast<uint32_t>(CRParticle2Manager::instance().generateKey(0));
}

void CRRemoveEmitterGroup::execute() {
    // The destructor takes the group out of every render queue.
    if (CRParticle2Manager::instance().touch(key_)) CRParticle2Manager::instance().remove(key_);
}

void CRSetEmitterGroupProperties::execute() {
    if (!properties_) return;
    if (CRParticle2EmitterGroup* group = CRParticle2Manager::instance().touch(key_)) group->applyProperties(*properties_);
}

void CRAddEmitterGroupToRenderList::execute() {
    if (CRParticle2EmitterGroup* group = CRParticle2Manager::instance().touch(key_)) CRRenderList::instance().addDrawable(group);
}

void CRGetEmitterGroupEnded::execute() {
    if (!ended_) return;
    CRParticle2EmitterGroup* group = CRParticle2Manager::instance().touch(key_);
    *ended_ = group && group->isEnded();
}

void CRClearEmitterGroupEmitters::execute() {
    if (CRParticle2EmitterGroup* group = CRParticle2Manager::instance().touch(key_)) group->clearEmitters();
}

void CRSchemeExistsForFile::execute() {
    if (exists_) *exists_ = CRParticleSchemeRegistry::instance().exists(file_);
}

CRAddSchemeForFile::CRAddSchemeForFile(std::unique_ptr<CRParticle2Scheme> scheme, int index, int totalCount,
                                       int* loadedCount, const char* file)
    : scheme_(std::move(scheme)), index_(index), totalCount_(totalCount), loadedCount_(loadedCount), file_(file ? file : "") {}

CRAddSchemeForFile::~CRAddSchemeForFile() = default;

void CRAddSchemeForFile::execute() {
    if (!scheme_) return;
    CRParticleSchemeRegistry::instance().add(std::move(scheme_), index_, totalCount_, file_, loadedCount_);
}

void CRRemoveSchemesForFile::execute() { CRParticleSchemeRegistry::instance().remove(file_); }

void CRSetSchemeGroup::execute() { CRParticleSchemeRegistry::instance().set(schemes_, file_); }

void CRGetSchemeGroup::execute() {
    if (schemes_) *schemes_ = CRParticleSchemeRegistry::instance().get(file_);
}
