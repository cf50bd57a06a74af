#include "base/CoreRender/CoreRender/CRUniform.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"
#include "base/CoreRender/CoreRender/CREffect.h"
#include "base/CoreRender/CoreRender/CRGLStateCache.h"
#include "base/CoreRender/CoreRender/CRTexture.h"

void CRUniformBoolean::updateFromEntry(const CRDrawPropertyProxyEntry& entry) {
    if (entry.type == CRDrawPropertyProxyEntry::Bool) value = static_cast<const CRDrawPropertyProxyBoolEntry&>(entry).value;
}

void CRUniformInt1::setValues(int32_t count, const int32_t* values) {
    if (count <= 0 || !values) return;
    data.assign(values, values + count);
}

void CRUniformInt1::bind(int location) { CRGLStateCache::instance().setUniformInts(location, dataCount(), data.data()); }

void CRUniformInt1::updateFromEntry(const CRDrawPropertyProxyEntry& entry) {
    if (entry.type == CRDrawPropertyProxyEntry::IntArr) {
        const auto& array = static_cast<const CRDrawPropertyProxyIntArrEntry&>(entry);
        setValues(static_cast<int32_t>(array.count()), array.data.data());
    } else if (entry.type == CRDrawPropertyProxyEntry::Int) {
        setValue(static_cast<const CRDrawPropertyProxyIntEntry&>(entry).value);
    }
}

template <int N>
void CRUniformFloatN<N>::setValues(int32_t count, const float* values) {
    if (count <= 0 || !values) return;
    data.assign(values, values + static_cast<size_t>(count) * N);
}

template <int N>
void CRUniformFloatN<N>::updateFromEntry(const CRDrawPropertyProxyEntry& entry) {
    if (entry.type == CRDrawPropertyProxyEntry::FloatArr) {
        const auto& array = static_cast<const CRDrawPropertyProxyFloatArrEntry&>(entry);
        setValues(static_cast<int32_t>(array.count() / N), array.data.data());
    } else if (N == 1 && entry.type == CRDrawPropertyProxyEntry::Float) {
        const float value = static_cast<const CRDrawPropertyProxyFloatEntry&>(entry).value;
        setValue(&value);
    }
}

template class CRUniformFloatN<1>;
template class CRUniformFloatN<2>;
template class CRUniformFloatN<3>;
template class CRUniformFloatN<4>;

void CRUniformMatrix4::set(const float* source) {
    if (!source) return;
    std::memcpy(values.data(), source, sizeof values);
    hasValue = true;
}

void CRUniformMatrix4::updateFromEntry(const CRDrawPropertyProxyEntry& entry) {
    if (entry.type != CRDrawPropertyProxyEntry::FloatArr) return;
    const auto& array = static_cast<const CRDrawPropertyProxyFloatArrEntry&>(entry);
    if (array.count() >= 16) set(array.data.data());
}

void CRUniformTexture::bind(int location) { bindTexture(location, CRTextureManager::instance().touch(textureKey)); }

void CRUniformTexture::bindTexture(int location, const CRTexture* texture) {
    int& unit = crNextTextureUnit();
    if (texture) {
        CRGLStateCache& cache = CRGLStateCache::instance();
        cache.setActiveTextureUnit(unit);
        cache.bindTexture(target, texture->glName());
        if (texture->attachmentGlName()) {
            cache.setActiveTextureUnit(unit + 1);
            cache.bindTexture(target, texture->attachmentGlName());
            const GLint units[2] = {unit, unit + 1};
            cache.setUniformInts(location, 2, units);
            unitsUsed = 2;
        } else {
            cache.setUniformTextureUnit(location, unit);
            unitsUsed = 1;
        }
    }
    unit += unitsUsed;
}

void CRUniformTexture::updateFromEntry(const CRDrawPropertyProxyEntry& entry) {
    if (entry.type != CRDrawPropertyProxyEntry::Int) return;
    textureKey = static_cast<uint32_t>(static_cast<const CRDrawPropertyProxyIntEntry&>(entry).value);
    target = GL_TEXTURE_2D;
}

namespace {

// Every property of a material starts at a multiple of this in the material's block.
constexpr size_t kPropertyAlign = alignof(std::max_align_t);
constexpr size_t blockRoom(size_t bytes) { return (bytes + kPropertyAlign - 1) / kPropertyAlign * kPropertyAlign; }

// Calls f with the class a material makes for a descriptor type (void: none).
template <typename F>
auto withPropertyClass(int32_t type, F&& f) {
    switch (type) {
        case 1: return f(std::type_identity<CRUniformBoolean>{});
        case 2: return f(std::type_identity<CRUniformFloat1>{});
        case 3: return f(std::type_identity<CRUniformFloat2>{});
        case 4: return f(std::type_identity<CRUniformFloat3>{});
        case 5: return f(std::type_identity<CRUniformFloat4>{});
        case 6: return f(std::type_identity<CRUniformInt1>{});
        case 7: return f(std::type_identity<CRUniformMatrix4>{});
        case 8: return f(std::type_identity<CRUniformTexture>{});
        default: return f(std::type_identity<void>{});
    }
}

// The elements of a default's bytes, of elementBytes each: those it claims, but no more
// than its bytes hold.
int32_t defaultElements(const MaterialOwnedPropertyDescriptor& descriptor, size_t elementBytes) {
    const size_t held = descriptor.data.size() / elementBytes;
    return static_cast<int32_t>(std::min<size_t>(held, descriptor.value > 0 ? static_cast<size_t>(descriptor.value) : 0));
}

void setDefault(CRUniformBoolean& u, const MaterialOwnedPropertyDescriptor& d) { u.value = d.value != 0; }
template <int N>
void setDefault(CRUniformFloatN<N>& u, const MaterialOwnedPropertyDescriptor& d) {
    u.setValues(defaultElements(d, N * sizeof(float)), reinterpret_cast<const float*>(d.data.data()));
}
void setDefault(CRUniformInt1& u, const MaterialOwnedPropertyDescriptor& d) {
    u.setValues(defaultElements(d, sizeof(int32_t)), reinterpret_cast<const int32_t*>(d.data.data()));
}
void setDefault(CRUniformMatrix4& u, const MaterialOwnedPropertyDescriptor& d) {
    if (d.data.size() >= 16 * sizeof(float)) u.set(reinterpret_cast<const float*>(d.data.data()));
}
void setDefault(CRUniformTexture& u, const MaterialOwnedPropertyDescriptor& d) { u.textureKey = static_cast<uint32_t>(d.value); }

}  // namespace

// The properties sit next to each other in one block, as a draw reads them together; the
// smaller first, so that the unused room of in-place arrays comes last.
CRMaterial::CRMaterial(int32_t key) : effectKey(key) {
    CREffect* effect = CREffectManager::instance().touch(static_cast<uint32_t>(key));
    if (!effect || !effect->loaded()) return;
    struct Planned {
        size_t room;
        CRPropertyKey key;
        const MaterialOwnedPropertyDescriptor* descriptor;
    };
    std::vector<Planned> plan;
    size_t bytes = 0;
    for (const auto& [propertyKey, descriptor] : effect->materialProperties()) {
        const size_t room = withPropertyClass(descriptor.type, []<typename U>(std::type_identity<U>) -> size_t {
            if constexpr (std::is_void_v<U>) return 0;
            else return blockRoom(sizeof(U));
        });
        if (room == 0) continue;
        plan.push_back({room, propertyKey, &descriptor});
        bytes += room;
    }
    if (bytes == 0) return;
    std::stable_sort(plan.begin(), plan.end(), [](const Planned& a, const Planned& b) { return a.room < b.room; });
    block_.reset(static_cast<std::byte*>(::operator new(bytes, kBlockAlign)));
    std::byte* next = block_.get();
    for (const Planned& planned : plan) {
        CRRenderProperty* made = withPropertyClass(planned.descriptor->type, [&]<typename U>(std::type_identity<U>) -> CRRenderProperty* {
            if constexpr (std::is_void_v<U>) {
                return nullptr;
            } else {
                static_assert(alignof(U) <= kPropertyAlign);
                U* property = ::new (next) U();
                next += blockRoom(sizeof(U));
                setDefault(*property, *planned.descriptor);
                return property;
            }
        });
        properties.emplace(planned.key, InBlock(made));
    }
}

void CRMaterial::registerKeys(CROptimizedHashMap<CRDrawPropertyProxyListener*>& listeners) {
    for (const auto& [key, property] : properties) listeners.put(key, this);
}

void CRMaterial::updateFromProxy(const CRDrawPropertyProxy& proxy) {
    for (const auto& [key, property] : properties)
        if (proxy.has(key)) property->updateFromEntry(*proxy.entry(key));
}

void CRMaterial::collectProperties(CRPropertyTable& table) {
    for (const auto& [key, property] : properties) table.put(key, property.get());
}

uint32_t CRMaterial::primaryTextureKey() const {
    const auto found = properties.find(CRKey::primaryTexture);
    if (found == properties.end()) return 0;
    const auto* texture = dynamic_cast<const CRUniformTexture*>(found->second.get());
    return texture ? texture->textureKey : 0;
}

CRRenderMatrix::CRRenderMatrix() {
    columns = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}};
    uniform.setValues(4, columns[0].data());
}

void CRRenderMatrix::registerKeys(CROptimizedHashMap<CRDrawPropertyProxyListener*>& listeners) {
    listeners.put(CRKey::modelMatrix, this);
}

void CRRenderMatrix::updateFromProxy(const CRDrawPropertyProxy& proxy) {
    if (!proxy.has(CRKey::modelMatrix)) return;
    const CRDrawPropertyProxyEntry& entry = *proxy.entry(CRKey::modelMatrix);
    if (entry.type != CRDrawPropertyProxyEntry::FloatArr) return;
    const auto& array = static_cast<const CRDrawPropertyProxyFloatArrEntry&>(entry);
    if (array.count() < 16) return;
    for (size_t j = 0; j < 4; ++j) {
        const float* column = array.data.data() + 4 * j;
        if (std::memcmp(columns[j].data(), column, 3 * sizeof(float)) == 0) continue;
        std::memcpy(columns[j].data(), column, 3 * sizeof(float));
        changed = true;
    }
    uniform.setValues(4, columns[0].data());
}

void CRRenderMatrix::collectProperties(CRPropertyTable& table) { table.put(CRKey::modelMatrix, &uniform); }

CRMatrix4 CRRenderMatrix::matrix() const {
    CRMatrix4 m;
    m.setIdentity();
    for (size_t j = 0; j < 4; ++j)
        for (size_t i = 0; i < 3; ++i) m.data[4 * j + i] = columns[j][i];
    return m;
}
