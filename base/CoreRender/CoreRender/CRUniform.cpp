#include "base/CoreRender/CoreRender/CRUniform.h"

#include <cstring>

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

CRMaterial::CRMaterial(int32_t key) : effectKey(key) {
    CREffect* effect = CREffectManager::instance().touch(static_cast<uint32_t>(key));
    if (!effect || !effect->loaded()) return;
    for (const auto& named : effect->materialProperties()) {
        const MaterialOwnedPropertyDescriptor& descriptor = named.second;
        const int32_t count = descriptor.value;
        const auto* floats = reinterpret_cast<const float*>(descriptor.data.data());
        const auto* ints = reinterpret_cast<const int32_t*>(descriptor.data.data());
        // Defaults shorter than they claim give only the elements their bytes hold.
        auto elements = [&](size_t elementBytes) {
            const size_t held = descriptor.data.size() / elementBytes;
            return static_cast<int32_t>(std::min<size_t>(held, count > 0 ? static_cast<size_t>(count) : 0));
        };
        std::unique_ptr<CRRenderProperty> property;
        switch (descriptor.type) {
            case 1: property = std::make_unique<CRUniformBoolean>(descriptor.value != 0); break;
            case 2: { auto u = std::make_unique<CRUniformFloat1>(); u->setValues(elements(4), floats); property = std::move(u); break; }
            case 3: { auto u = std::make_unique<CRUniformFloat2>(); u->setValues(elements(8), floats); property = std::move(u); break; }
            case 4: { auto u = std::make_unique<CRUniformFloat3>(); u->setValues(elements(12), floats); property = std::move(u); break; }
            case 5: { auto u = std::make_unique<CRUniformFloat4>(); u->setValues(elements(16), floats); property = std::move(u); break; }
            case 6: { auto u = std::make_unique<CRUniformInt1>(); u->setValues(elements(4), ints); property = std::move(u); break; }
            case 7: {
                auto u = std::make_unique<CRUniformMatrix4>();
                if (descriptor.data.size() >= 64) u->set(floats);
                property = std::move(u);
                break;
            }
            case 8: property = std::make_unique<CRUniformTexture>(static_cast<uint32_t>(descriptor.value)); break;
            default: break;
        }
        if (property) properties[named.first] = std::move(property);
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
