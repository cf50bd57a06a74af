#pragma once
// Render property names turned into dense integer keys, the key-indexed tables every part of
// the core reads by key (draw-object properties, proxies, technique scopes, the environment),
// and the two interfaces through which values reach a shader.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using CRPropertyKey = uint64_t;

// The key of a name: the core's own names get 0 to 33 in the order of CRKey, later names
// 34, 35, ... in the order first asked for. Main thread only.
CRPropertyKey crPropertyKeyForName(const char* name);

// The core's names, keyed first; CRKey::modelMatrix and so on are their keys.
namespace CRKey {
enum : CRPropertyKey {
    vertexPosition, vertexTexcoord, vertexColor, vertexNormal, vertexAltTexcoord,
    primaryTexture, secondaryTexture, modelMatrix, uniformColor, pulsingRatio,
    projectionViewMatrix, light0Position, light0Color, blendState, faceCullingState,
    zTestState, zWriteState, polygonOffsetState, colorWriteState, stencilState,
    frame, frameA, frameB, lerp, translateU, translateV, scaleU, scaleV,
    interpolatePositions, interpolateUvs, interpolateColors, glBufferDataMode, glDrawMode,
    usePremultipliedAlpha,
    count
};
}
// The names of CRKey in key order.
extern const char* const kCRCoreRenderPropertyNames[CRKey::count];

// Lower-cases the text in place and answers its 64-bit hash.
uint64_t crHashStringLowercase(std::string& text);

// A number no table change had before (any thread).
uint64_t crNextTableChange();

// A dense table indexed directly by key: a slot is present when below the capacity and
// marked valid. It grows to the larger of key + 1 and capacity + 16, and never shrinks.
template <typename T>
class CROptimizedHashMap {
public:
    static constexpr uint64_t kInitialCapacity = 16;
    static constexpr uint64_t kGrowth = 16;

    CROptimizedHashMap() : changes_(crNextTableChange()), map_(kInitialCapacity), validKey_(kInitialCapacity, 0) {}

    bool contains(uint64_t key) const { return key < capacity() && validKey_[key]; }
    // The value of a present key; a default value otherwise.
    T get(uint64_t key) const { return contains(key) ? map_[key] : T{}; }
    void put(uint64_t key, T value) {
        if (key >= capacity()) {
            const uint64_t grown = std::max(key + 1, capacity() + kGrowth);
            map_.resize(grown);
            validKey_.resize(grown, 0);
        }
        if (validKey_[key] && map_[key] == value) return;
        changes_ = crNextTableChange();
        map_[key] = value;
        if (!validKey_[key]) {
            validKey_[key] = 1;
            ++validSize_;
        }
    }
    // Every slot invalid; the capacity stays.
    void clear() {
        std::fill(validKey_.begin(), validKey_.end(), 0);
        validSize_ = 0;
        changes_ = crNextTableChange();
    }
    // Makes the slot invalid (for values that are going away).
    void erase(uint64_t key) {
        if (!contains(key)) return;
        validKey_[key] = 0;
        --validSize_;
        changes_ = crNextTableChange();
    }
    uint64_t capacity() const { return map_.size(); }
    uint64_t validSize() const { return validSize_; }
    // Stamped anew by every put that changes a slot, erase and clear, with a number no other
    // table had: what was read from a table holds while its stamp is the same.
    uint64_t changes() const { return changes_; }

private:
    uint64_t changes_;  // first: every frame's checks read it
    std::vector<T> map_;
    std::vector<uint8_t> validKey_;
    uint64_t validSize_ = 0;
};

class CRDrawPropertyProxy;
class CRDrawPropertyProxyEntry;
struct CRDrawObjectPropertyBlock;

// The kinds a render pass binds by their own type, without a virtual call (each kind is a
// final class); every other kind is bound through the virtual functions.
enum class CRBindKind : uint8_t { other, attribute, floats1, floats2, floats3, floats4, boolean, matrix4, texture };

// What a render pass binds to a shader location: a uniform or a vertex attribute.
class CRRenderProperty {
public:
    explicit CRRenderProperty(bool unbindsAfterDraw = false, CRBindKind bindKind = CRBindKind::other)
        : unbindsAfterDraw(unbindsAfterDraw), bindKind(bindKind) {}
    virtual ~CRRenderProperty() = default;
    // Uploads or attaches the value for the program in use.
    virtual void bind(int location) = 0;
    virtual void updateFromEntry(const CRDrawPropertyProxyEntry& entry) {}
    // Undoes bind after the draw; called only on the kinds made with unbindsAfterDraw.
    virtual void unbind() {}

    // Attributes and textures: a pass calls unbind after the draw; uniforms need nothing.
    const bool unbindsAfterDraw;
    const CRBindKind bindKind;
};

using CRPropertyTable = CROptimizedHashMap<CRRenderProperty*>;

// Consumes proxy values for one draw object: a material, a state group, a render matrix.
class CRDrawPropertyProxyListener {
public:
    virtual ~CRDrawPropertyProxyListener() = default;
    // Stores itself under every key it consumes.
    virtual void registerKeys(CROptimizedHashMap<CRDrawPropertyProxyListener*>& listeners) = 0;
    virtual void updateFromProxy(const CRDrawPropertyProxy& proxy) = 0;
    // Stores its render properties into the draw object's table.
    virtual void collectProperties(CRPropertyTable& properties) {}

    bool dirty = true;
};

// The camera's and lights' properties the passes read for what a drawn object does not
// supply. Not owning: a camera or light takes its entries out when it goes. Never destroyed:
// cameras and lights that outlive it at exit still forget their entries.
// In line: every steady draw checks the table's stamp.
[[gnu::always_inline]] inline CRPropertyTable& crEnvironmentProperties() {
    static CRPropertyTable* table = new CRPropertyTable;
    return *table;
}
// Drops every entry that points at the property (its owner is being deleted).
void crForgetEnvironmentProperty(const CRRenderProperty* property);
