#include "base/CoreRender/CoreRender/CRMesh.h"

#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"
#include "base/CoreRender/CoreRender/CRIndexBuffer.h"
#include "base/CoreRender/CoreRender/CRMotionMesh.h"
#include "base/CoreRender/CoreRender/CRPodMesh.h"
#include "base/CoreRender/CoreRender/CRRenderSettings.h"

bool crProxyFloat(const CRDrawPropertyProxy& proxy, CRPropertyKey key, float& value) {
    const CRDrawPropertyProxyEntry* entry = proxy.entry(key);
    if (!entry) return false;
    if (entry->type == CRDrawPropertyProxyEntry::Float)
        value = static_cast<const CRDrawPropertyProxyFloatEntry*>(entry)->value;
    else if (entry->type == CRDrawPropertyProxyEntry::Int)
        value = static_cast<float>(static_cast<const CRDrawPropertyProxyIntEntry*>(entry)->value);
    else
        return false;
    return true;
}

bool crProxyInt(const CRDrawPropertyProxy& proxy, CRPropertyKey key, int32_t& value) {
    const CRDrawPropertyProxyEntry* entry = proxy.entry(key);
    if (!entry) return false;
    if (entry->type == CRDrawPropertyProxyEntry::Int)
        value = static_cast<const CRDrawPropertyProxyIntEntry*>(entry)->value;
    else if (entry->type == CRDrawPropertyProxyEntry::Float)
        value = static_cast<int32_t>(static_cast<const CRDrawPropertyProxyFloatEntry*>(entry)->value);
    else
        return false;
    return true;
}

bool crProxyBool(const CRDrawPropertyProxy& proxy, CRPropertyKey key, bool& value) {
    const CRDrawPropertyProxyEntry* entry = proxy.entry(key);
    if (!entry || entry->type != CRDrawPropertyProxyEntry::Bool) return false;
    value = static_cast<const CRDrawPropertyProxyBoolEntry*>(entry)->value;
    return true;
}

void CRAbstractMeshData::updateFromProxy(const CRDrawPropertyProxy& proxy) { meshKey = proxy.meshKey; }

CRAbstractMesh::CRAbstractMesh() {
    const CRRenderSettings& settings = CRRenderSettings::instance();
    setIdleTimes(settings.meshIdleTimeLevel1, settings.meshIdleTimeLevel2);
}

CRAbstractMesh::~CRAbstractMesh() = default;

void CRMeshManager::createAsset(int key, int kind) {
    if (kind == CRAbstractMesh::Motion) setAsset(key, std::make_unique<CRMotionMesh>());
    else if (kind == CRAbstractMesh::Pod) setAsset(key, std::make_unique<CRPodMesh>());
}
