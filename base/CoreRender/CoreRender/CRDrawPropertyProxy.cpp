#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"

#include "base/CoreRender/CoreRender/CREffect.h"

#include <GLES2/gl2.h>

#include <cstring>

CRDrawPropertyProxy::~CRDrawPropertyProxy() { deleteEntries(); }

void CRDrawPropertyProxy::deleteEntries() {
    for (uint64_t key = 0; key < properties.capacity(); ++key)
        if (properties.contains(key)) delete properties.get(key);
    properties.clear();
}

void CRDrawPropertyProxy::setMeshKey(int32_t key) {
    if (key == meshKey) return;
    meshKey = key;
    meshEffectDirty = dirty = true;
}

void CRDrawPropertyProxy::setEffectKey(int32_t key) {
    if (key == effectKey) return;
    effectKey = key;
    meshEffectDirty = dirty = true;
}

template <typename Entry, typename T>
void CRDrawPropertyProxy::setValue(CRPropertyKey key, T value) {
    // An entry of another kind under the key is replaced, never written through the wrong type.
    if (properties.contains(key) && properties.get(key)->type != Entry(value).type) {
        delete properties.get(key);
        properties.erase(key);
    }
    if (properties.contains(key)) {
        auto* existing = static_cast<Entry*>(properties.get(key));
        if (existing->value == value) return;
        existing->value = value;
        existing->dirty = true;
    } else {
        properties.put(key, new Entry(value));
    }
    dirty = true;
}

template <typename Entry, typename T>
void CRDrawPropertyProxy::setArray(CRPropertyKey key, const T* values, uint64_t count) {
    if (!values && count) return;
    if (properties.contains(key) && properties.get(key)->type != Entry(values, 0).type) {
        delete properties.get(key);
        properties.erase(key);
    }
    if (properties.contains(key)) {
        auto* existing = static_cast<Entry*>(properties.get(key));
        if (existing->count() == count && (count == 0 || std::memcmp(existing->data.data(), values, count * sizeof(T)) == 0))
            return;
        existing->data.assign(values, values + count);
        existing->dirty = true;
    } else {
        properties.put(key, new Entry(values, count));
    }
    dirty = true;
}

void CRDrawPropertyProxy::setBool(CRPropertyKey key, bool value) { setValue<CRDrawPropertyProxyBoolEntry>(key, value); }
void CRDrawPropertyProxy::setInt(CRPropertyKey key, int32_t value) { setValue<CRDrawPropertyProxyIntEntry>(key, value); }
void CRDrawPropertyProxy::setFloat(CRPropertyKey key, float value) { setValue<CRDrawPropertyProxyFloatEntry>(key, value); }

void CRDrawPropertyProxy::setIntArray(CRPropertyKey key, const int32_t* values, uint64_t count) {
    setArray<CRDrawPropertyProxyIntArrEntry>(key, values, count);
}

void CRDrawPropertyProxy::setFloatArray(CRPropertyKey key, const float* values, uint64_t count) {
    setArray<CRDrawPropertyProxyFloatArrEntry>(key, values, count);
}

void CRDrawPropertyProxy::setBlendMode(int mode) {
    static constexpr int32_t kPairs[5][2] = {
        {-1, -1}, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, {GL_ONE, GL_ONE}, {GL_SRC_ALPHA, GL_ONE}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}};
    if (mode < 0 || mode > 4) return;
    setIntArray(CRKey::blendState, kPairs[mode], 2);
    setBool(CRKey::usePremultipliedAlpha, mode == 4);
}

void CRDrawPropertyProxy::copyFrom(const CRDrawPropertyProxy& source) {
    if (&source == this) return;
    deleteEntries();
    if (meshKey != source.meshKey || effectKey != source.effectKey) meshEffectDirty = true;
    meshKey = source.meshKey;
    effectKey = source.effectKey;
    renderGroup = source.renderGroup;
    renderPriority = source.renderPriority;
    dirty = true;
    for (uint64_t key = 0; key < source.properties.capacity(); ++key)
        if (source.properties.contains(key)) properties.put(key, source.properties.get(key)->clone().release());
}

void CRDrawPropertyProxy::markClean() {
    for (uint64_t key = 0; key < properties.capacity(); ++key)
        if (properties.contains(key)) properties.get(key)->dirty = false;
    // A block built before its effect file arrived holds no material (no texture, no
    // colour): the proxy is handed over whole again until the effect has loaded.
    const CREffect* effect = effectKey != 0 ? CREffectManager::instance().lookup(static_cast<uint32_t>(effectKey)) : nullptr;
    meshEffectDirty = dirty = effect && !effect->loaded();
}
