#pragma once
// The command kinds of meshes, particle emitter groups and the particle-scheme registry. As
// every kind: arguments and pointers to the caller's results (not owned); a key that names
// no asset of the right class, or a null pointer, makes a kind do nothing and leaves the
// results as the caller initialised them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/CoreRender/CoreRender/CRCommand.h"

class CRCachedCompInfo;
class CRParticle2Scheme;
class CRVertexBuffer;
struct CRBoundingBox;
struct CRParticle2EmitterGroupProperties;

#define CR_COMMAND_KIND(name, async)                     \
    bool isAsync() const override { return async; }      \
    const char* className() const override { return #name; }

// Meshes

// Kind 0 a motion mesh, 1 a POD mesh; other kinds leave the key without a mesh.
class CRGenerateMesh : public CRCommand {
public:
    CRGenerateMesh(uint32_t* key, int kind) : key_(key), kind_(kind) {}
    CR_COMMAND_KIND(CRGenerateMesh, false)
    void execute() override;

private:
    uint32_t* key_;
    int kind_;
};

// Deleted at the next frame; its key stays taken until then.
class CRRemoveMesh : public CRCommand {
public:
    explicit CRRemoveMesh(uint32_t key) : key_(key) {}
    CR_COMMAND_KIND(CRRemoveMesh, true)
    void execute() override;

private:
    uint32_t key_;
};

class CRCopyMesh : public CRCommand {
public:
    CRCopyMesh(uint32_t destination, uint32_t source) : destination_(destination), source_(source) {}
    CR_COMMAND_KIND(CRCopyMesh, true)
    void execute() override;

private:
    uint32_t destination_, source_;
};

class CRAddMeshVertices : public CRCommand {
public:
    CRAddMeshVertices(uint32_t key, const CRVertexBuffer* vertices) : key_(key), vertices_(vertices) {}
    CR_COMMAND_KIND(CRAddMeshVertices, true)
    void execute() override;

private:
    uint32_t key_;
    const CRVertexBuffer* vertices_;
};

class CRAddMeshVerticesToFrame : public CRCommand {
public:
    CRAddMeshVerticesToFrame(uint32_t key, int frame, const CRVertexBuffer* vertices)
        : key_(key), frame_(frame), vertices_(vertices) {}
    CR_COMMAND_KIND(CRAddMeshVerticesToFrame, true)
    void execute() override;

private:
    uint32_t key_;
    int frame_;
    const CRVertexBuffer* vertices_;
};

// success: false for a composition whose frames do not hold what they claim.
class CRAddMeshCachedCompInfo : public CRCommand {
public:
    CRAddMeshCachedCompInfo(uint32_t key, bool* success, CRCachedCompInfo* info) : key_(key), success_(success), info_(info) {}
    CR_COMMAND_KIND(CRAddMeshCachedCompInfo, true)
    void execute() override;

private:
    uint32_t key_;
    bool* success_;
    CRCachedCompInfo* info_;
};

class CRLoadPod : public CRCommand {
public:
    CRLoadPod(uint32_t key, const char* path, bool* success) : key_(key), path_(path ? path : ""), success_(success) {}
    CR_COMMAND_KIND(CRLoadPod, false)
    void execute() override;

private:
    uint32_t key_;
    std::string path_;
    bool* success_;
};

class CRGetPodNumFrames : public CRCommand {
public:
    CRGetPodNumFrames(uint32_t key, unsigned* frames) : key_(key), frames_(frames) {}
    CR_COMMAND_KIND(CRGetPodNumFrames, false)
    void execute() override;

private:
    uint32_t key_;
    unsigned* frames_;
};

class CRGetPodAnimationFPS : public CRCommand {
public:
    CRGetPodAnimationFPS(uint32_t key, unsigned* fps) : key_(key), fps_(fps) {}
    CR_COMMAND_KIND(CRGetPodAnimationFPS, false)
    void execute() override;

private:
    uint32_t key_;
    unsigned* fps_;
};

class CRGetPodBoundingBox : public CRCommand {
public:
    CRGetPodBoundingBox(uint32_t key, float frame, CRBoundingBox* box) : key_(key), frame_(frame), box_(box) {}
    CR_COMMAND_KIND(CRGetPodBoundingBox, false)
    void execute() override;

private:
    uint32_t key_;
    float frame_;
    CRBoundingBox* box_;
};

// Particle emitter groups

class CRGenerateEmitterGroup : public CRCommand {
public:
    explicit CRGenerateEmitterGroup(uint32_t* key) : key_(key) {}
    CR_COMMAND_KIND(CRGenerateEmitterGroup, false)
    void execute() override;

private:
    uint32_t* key_;
};

// Out of every render queue, deleted, its key free again at once.
class CRRemoveEmitterGroup : public CRCommand {
public:
    explicit CRRemoveEmitterGroup(uint32_t key) : key_(key) {}
    CR_COMMAND_KIND(CRRemoveEmitterGroup, true)
    void execute() override;

private:
    uint32_t key_;
};

class CRSetEmitterGroupProperties : public CRCommand {
public:
    CRSetEmitterGroupProperties(uint32_t key, const CRParticle2EmitterGroupProperties* properties)
        : key_(key), properties_(properties) {}
    CR_COMMAND_KIND(CRSetEmitterGroupProperties, true)
    void execute() override;

private:
    uint32_t key_;
    const CRParticle2EmitterGroupProperties* properties_;
};

class CRAddEmitterGroupToRenderList : public CRCommand {
public:
    explicit CRAddEmitterGroupToRenderList(uint32_t key) : key_(key) {}
    CR_COMMAND_KIND(CRAddEmitterGroupToRenderList, true)
    void execute() override;

private:
    uint32_t key_;
};

// False for a key that names no group.
class CRGetEmitterGroupEnded : public CRCommand {
public:
    CRGetEmitterGroupEnded(uint32_t key, bool* ended) : key_(key), ended_(ended) {}
    CR_COMMAND_KIND(CRGetEmitterGroupEnded, false)
    void execute() override;

private:
    uint32_t key_;
    bool* ended_;
};

class CRClearEmitterGroupEmitters : public CRCommand {
public:
    explicit CRClearEmitterGroupEmitters(uint32_t key) : key_(key) {}
    CR_COMMAND_KIND(CRClearEmitterGroupEmitters, true)
    void execute() override;

private:
    uint32_t key_;
};

// The particle-scheme registry

class CRSchemeExistsForFile : public CRCommand {
public:
    CRSchemeExistsForFile(const char* file, bool* exists) : file_(file ? file : ""), exists_(exists) {}
    CR_COMMAND_KIND(CRSchemeExistsForFile, false)
    void execute() override;

private:
    std::string file_;
    bool* exists_;
};

// The registry takes the scheme.
class CRAddSchemeForFile : public CRCommand {
public:
    CRAddSchemeForFile(std::unique_ptr<CRParticle2Scheme> scheme, int index, int totalCount, int* loadedCount,
                       const char* file);
    ~CRAddSchemeForFile() override;
    CR_COMMAND_KIND(CRAddSchemeForFile, false)
    void execute() override;

private:
    std::unique_ptr<CRParticle2Scheme> scheme_;
    int index_, totalCount_;
    int* loadedCount_;
    std::string file_;
};

class CRRemoveSchemesForFile : public CRCommand {
public:
    explicit CRRemoveSchemesForFile(const char* file) : file_(file ? file : "") {}
    CR_COMMAND_KIND(CRRemoveSchemesForFile, false)
    void execute() override;

private:
    std::string file_;
};

// The registry keeps copies; the caller keeps its schemes.
class CRSetSchemeGroup : public CRCommand {
public:
    CRSetSchemeGroup(std::vector<const CRParticle2Scheme*> schemes, const char* file)
        : schemes_(std::move(schemes)), file_(file ? file : "") {}
    CR_COMMAND_KIND(CRSetSchemeGroup, false)
    void execute() override;

private:
    std::vector<const CRParticle2Scheme*> schemes_;
    std::string file_;
};

// Replaces the caller's list with copies of the file's schemes, which the caller owns.
class CRGetSchemeGroup : public CRCommand {
public:
    CRGetSchemeGroup(std::vector<std::unique_ptr<CRParticle2Scheme>>* schemes, const char* file)
        : schemes_(schemes), file_(file ? file : "") {}
    CR_COMMAND_KIND(CRGetSchemeGroup, false)
    void execute() override;

private:
    std::vector<std::unique_ptr<CRParticle2Scheme>>* schemes_;
    std::string file_;
};

#undef CR_COMMAND_KIND
