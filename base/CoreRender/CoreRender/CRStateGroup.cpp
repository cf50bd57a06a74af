#include "base/CoreRender/CoreRender/CRStateGroup.h"

#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"
#include "base/CoreRender/CoreRender/CRGLStateCache.h"
#include "base/CoreRender/FileFormats/Effect/proto/CRStateGroup.pb.h"

namespace {

// Entries of another kind than a state expects are taken as none.
template <typename Entry>
const Entry* as(const CRDrawPropertyProxyEntry& entry, int32_t type) {
    return entry.type == type ? static_cast<const Entry*>(&entry) : nullptr;
}

}  // namespace

void CRStateBlend::apply() const {
    CRGLStateCache& cache = CRGLStateCache::instance();
    if (source == -1) {
        cache.setBlend(false);
        return;
    }
    cache.setBlend(true);
    cache.setBlendFunction(source, destination);
}

void CRStateBlend::updateFromEntry(const CRDrawPropertyProxyEntry& entry) {
    const auto* pair = as<CRDrawPropertyProxyIntArrEntry>(entry, CRDrawPropertyProxyEntry::IntArr);
    if (!pair || pair->count() < 2) return;
    source = pair->data[0];
    destination = pair->data[1];
}

void CRStateFaceCulling::apply() const { CRGLStateCache::instance().setCullMode(mode); }

void CRStateFaceCulling::updateFromEntry(const CRDrawPropertyProxyEntry& entry) {
    if (const auto* value = as<CRDrawPropertyProxyIntEntry>(entry, CRDrawPropertyProxyEntry::Int)) mode = value->value;
}

void CRStateZTest::apply() const { CRGLStateCache::instance().setDepthTest(enabled); }

void CRStateZTest::updateFromEntry(const CRDrawPropertyProxyEntry& entry) {
    if (const auto* value = as<CRDrawPropertyProxyBoolEntry>(entry, CRDrawPropertyProxyEntry::Bool)) enabled = value->value;
}

void CRStateZWrite::apply() const { CRGLStateCache::instance().setDepthWrite(enabled); }

void CRStateZWrite::updateFromEntry(const CRDrawPropertyProxyEntry& entry) {
    if (const auto* value = as<CRDrawPropertyProxyBoolEntry>(entry, CRDrawPropertyProxyEntry::Bool)) enabled = value->value;
}

void CRStatePolygonOffset::apply() const {
    CRGLStateCache& cache = CRGLStateCache::instance();
    cache.setPolygonOffsetFill(enabled);
    if (enabled) cache.setPolygonOffset(factor, units);
}

void CRStatePolygonOffset::updateFromEntry(const CRDrawPropertyProxyEntry& entry) {
    const auto* pair = as<CRDrawPropertyProxyFloatArrEntry>(entry, CRDrawPropertyProxyEntry::FloatArr);
    if (pair && pair->count() >= 2) set(pair->data[0], pair->data[1]);
}

void CRStateColorWrite::apply() const { CRGLStateCache::instance().setColorWrite(enabled); }

void CRStateColorWrite::updateFromEntry(const CRDrawPropertyProxyEntry& entry) {
    if (const auto* value = as<CRDrawPropertyProxyBoolEntry>(entry, CRDrawPropertyProxyEntry::Bool)) enabled = value->value;
}

void CRStateStencil::apply() const {
    if (mode >= 0 && mode <= 3) CRGLStateCache::instance().setStencilMode(mode);
}

void CRStateStencil::updateFromEntry(const CRDrawPropertyProxyEntry& entry) {
    if (const auto* value = as<CRDrawPropertyProxyIntEntry>(entry, CRDrawPropertyProxyEntry::Int)) mode = value->value;
}

void CRStateGroup::applyAll() const {
    blend_.apply();
    faceCulling_.apply();
    zTest_.apply();
    zWrite_.apply();
    polygonOffset_.apply();
    colorWrite_.apply();
    stencil_.apply();
    appliedAt_ = CRGLStateCache::instance().fixedStateChanges();
}

void CRStateGroup::loadFromMessage(const StateGroupPB& message) {
    setBlend(message.blendmode().blendsrc(), message.blendmode().blenddst());
    setFaceCulling(message.cullmode());
    setZTest(message.ztest());
    setZWrite(message.zwrite());
}

namespace {

constexpr CRPropertyKey kStateKeys[] = {CRKey::blendState,         CRKey::faceCullingState, CRKey::zTestState,
                                        CRKey::zWriteState,        CRKey::polygonOffsetState, CRKey::colorWriteState,
                                        CRKey::stencilState};

}  // namespace

void CRStateGroup::registerKeys(CROptimizedHashMap<CRDrawPropertyProxyListener*>& listeners) {
    for (CRPropertyKey key : kStateKeys) listeners.put(key, this);
}

void CRStateGroup::updateFromProxy(const CRDrawPropertyProxy& proxy) {
    CRRenderState* states[] = {&blend_, &faceCulling_, &zTest_, &zWrite_, &polygonOffset_, &colorWrite_, &stencil_};
    for (size_t i = 0; i < std::size(kStateKeys); ++i)
        if (const CRDrawPropertyProxyEntry* entry = proxy.entry(kStateKeys[i]); entry && proxy.has(kStateKeys[i])) {
            states[i]->updateFromEntry(*entry);
            changed();
        }
}
