#pragma once
// The settings of one draw object as its scene owner keeps them: mesh and effect keys, and
// typed values by render property key. Setters compare before writing, so an unchanged value
// marks nothing dirty and an unchanged proxy is not handed to the core at all.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/CoreRender/CoreRender/CRRenderProperty.h"

class CRDrawPropertyProxyEntry {
public:
    enum Type : int32_t { Bool = 1, Int = 2, Float = 3, IntArr = 5, FloatArr = 6 };

    explicit CRDrawPropertyProxyEntry(int32_t kind) : type(kind) {}
    virtual ~CRDrawPropertyProxyEntry() = default;
    // A dirty copy.
    virtual std::unique_ptr<CRDrawPropertyProxyEntry> clone() const = 0;

    int32_t type;
    bool dirty = true;
};

template <typename T, int32_t Tag>
class CRDrawPropertyProxyValueEntry : public CRDrawPropertyProxyEntry {
public:
    explicit CRDrawPropertyProxyValueEntry(T v) : CRDrawPropertyProxyEntry(Tag), value(v) {}
    std::unique_ptr<CRDrawPropertyProxyEntry> clone() const override {
        return std::make_unique<CRDrawPropertyProxyValueEntry>(value);
    }
    T value;
};
using CRDrawPropertyProxyBoolEntry = CRDrawPropertyProxyValueEntry<bool, CRDrawPropertyProxyEntry::Bool>;
using CRDrawPropertyProxyIntEntry = CRDrawPropertyProxyValueEntry<int32_t, CRDrawPropertyProxyEntry::Int>;
using CRDrawPropertyProxyFloatEntry = CRDrawPropertyProxyValueEntry<float, CRDrawPropertyProxyEntry::Float>;

template <typename T, int32_t Tag>
class CRDrawPropertyProxyArrEntry : public CRDrawPropertyProxyEntry {
public:
    CRDrawPropertyProxyArrEntry(const T* values, uint64_t n) : CRDrawPropertyProxyEntry(Tag), data(values, values + n) {}
    std::unique_ptr<CRDrawPropertyProxyEntry> clone() const override {
        return std::make_unique<CRDrawPropertyProxyArrEntry>(data.data(), data.size());
    }
    uint64_t count() const { return data.size(); }
    std::vector<T> data;
};
using CRDrawPropertyProxyIntArrEntry = CRDrawPropertyProxyArrEntry<int32_t, CRDrawPropertyProxyEntry::IntArr>;
using CRDrawPropertyProxyFloatArrEntry = CRDrawPropertyProxyArrEntry<float, CRDrawPropertyProxyEntry::FloatArr>;

class CRDrawPropertyProxy {
public:
    CRDrawPropertyProxy() = default;
    ~CRDrawPropertyProxy();
    CRDrawPropertyProxy(const CRDrawPropertyProxy&) = delete;
    CRDrawPropertyProxy& operator=(const CRDrawPropertyProxy&) = delete;

    void setMeshKey(int32_t key);
    void setEffectKey(int32_t key);
    // Each setter replaces an entry of another kind stored under the key.
    void setBool(CRPropertyKey key, bool value);
    void setInt(CRPropertyKey key, int32_t value);
    void setFloat(CRPropertyKey key, float value);
    void setIntArray(CRPropertyKey key, const int32_t* values, uint64_t count);
    void setFloatArray(CRPropertyKey key, const float* values, uint64_t count);
    // 0 none, 1 alpha, 2 additive, 3 alpha-additive, 4 premultiplied alpha; others do nothing.
    void setBlendMode(int mode);
    // Takes over the source's entries (as dirty clones), keys, group and priority.
    void copyFrom(const CRDrawPropertyProxy& source);
    // After a hand-over: every entry and the proxy clean.
    void markClean();

    bool has(CRPropertyKey key) const { return properties.contains(key); }
    const CRDrawPropertyProxyEntry* entry(CRPropertyKey key) const { return properties.get(key); }

    int32_t meshKey = 0;
    int32_t effectKey = 0;
    int32_t renderGroup = 0;
    int32_t renderPriority = 0;
    bool meshEffectDirty = false;
    bool dirty = true;
    bool useTexture = true;
    bool invisible = false;
    // Owned entries by key.
    CROptimizedHashMap<CRDrawPropertyProxyEntry*> properties;

private:
    template <typename Entry, typename T>
    void setValue(CRPropertyKey key, T value);
    template <typename Entry, typename T>
    void setArray(CRPropertyKey key, const T* values, uint64_t count);
    void deleteEntries();
};
