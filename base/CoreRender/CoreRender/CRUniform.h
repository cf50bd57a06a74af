#pragma once
// The uniform values a render pass uploads, the material (the uniforms an effect declares for
// one draw object, with the effect's defaults) and the render matrix ("model_matrix").
// Uploads go through the GL state cache, which skips bytes already sent to the location.

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "base/CoreRender/CoreRender/CRGLStateCache.h"
#include "base/CoreRender/CoreRender/CRMath.h"
#include "base/CoreRender/CoreRender/CRRenderProperty.h"
#include "base/CoreRender/CoreRender/CRSmallArray.h"

// The binds of the uniforms are in line, for the passes that call them without a virtual call.

// Values an array uniform keeps inside itself (a 4x4 matrix's worth); longer arrays go to the heap.
constexpr size_t kUniformValuesInPlace = 16;

// Uploaded as 1.0 or -1.0: shaders test > 0.0 (a GLSL bool would read -1.0 as true).
class CRUniformBoolean final : public CRRenderProperty {
public:
    explicit CRUniformBoolean(bool value = false) : CRRenderProperty(false, CRBindKind::boolean), value(value) {}
    void bind(int location) override { CRGLStateCache::instance().setUniformBool(location, value); }
    void updateFromEntry(const CRDrawPropertyProxyEntry& entry) override;
    bool value;
};

class CRUniformInt1 : public CRRenderProperty {
public:
    CRUniformInt1() : data(1, 0) {}
    void setValue(int32_t value) { data.assign(1, value); }
    void setValues(int32_t count, const int32_t* values);
    void bind(int location) override;
    void updateFromEntry(const CRDrawPropertyProxyEntry& entry) override;
    int32_t dataCount() const { return static_cast<int32_t>(data.size()); }
    CRSmallArray<int32_t, kUniformValuesInPlace> data;
};

// dataCount elements of N floats each.
template <int N>
class CRUniformFloatN final : public CRRenderProperty {
public:
    CRUniformFloatN()
        : CRRenderProperty(false, static_cast<CRBindKind>(static_cast<int>(CRBindKind::floats1) + N - 1)), data(N, 0.0f) {}
    void setValue(const float* element) { data.assign(element, element + N); }
    void setValues(int32_t count, const float* values);
    void bind(int location) override {
        CRGLStateCache::instance().setUniformFloats(location, N, dataCount(), data.data());
    }
    void updateFromEntry(const CRDrawPropertyProxyEntry& entry) override;
    int32_t dataCount() const { return static_cast<int32_t>(data.size() / N); }
    CRSmallArray<float, kUniformValuesInPlace> data;
};
using CRUniformFloat1 = CRUniformFloatN<1>;
using CRUniformFloat2 = CRUniformFloatN<2>;
using CRUniformFloat3 = CRUniformFloatN<3>;
using CRUniformFloat4 = CRUniformFloatN<4>;

// Holds its own copy of the 16 floats: a proxy entry may be replaced or freed while the
// uniform lives on.
class CRUniformMatrix4 final : public CRRenderProperty {
public:
    CRUniformMatrix4() : CRRenderProperty(false, CRBindKind::matrix4) {}
    void set(const float* values);
    void bind(int location) override {
        if (hasValue) CRGLStateCache::instance().setUniformMatrix4(location, values.data());
    }
    void updateFromEntry(const CRDrawPropertyProxyEntry& entry) override;
    bool hasValue = false;
    std::array<float, 16> values{};
};

class CRTexture;

// The next free texture unit of the draw under way; 0 between draws.
inline int& crNextTextureUnit() {
    static int unit = 0;
    return unit;
}

// Binds its texture (and the texture's attachment) to the next free texture units.
class CRUniformTexture final : public CRRenderProperty {
public:
    explicit CRUniformTexture(uint32_t textureKey = 0) : CRRenderProperty(true, CRBindKind::texture), textureKey(textureKey) {}
    void bind(int location) override;
    // bind with the texture of textureKey already looked up and touched (null: none).
    void bindTexture(int location, const CRTexture* texture);
    void unbind() override {
        crNextTextureUnit() -= unitsUsed;
        CRGLStateCache::instance().setActiveTextureUnit(0);
    }
    void updateFromEntry(const CRDrawPropertyProxyEntry& entry) override;
    uint32_t textureKey;
    uint32_t target = 0x0DE1;  // GL_TEXTURE_2D
    int32_t unitsUsed = 0;
};

class CRMaterial : public CRDrawPropertyProxyListener {
public:
    // The effect's material-owned properties with their defaults; none when the effect is
    // missing or not loaded.
    explicit CRMaterial(int32_t effectKey);
    void registerKeys(CROptimizedHashMap<CRDrawPropertyProxyListener*>& listeners) override;
    void updateFromProxy(const CRDrawPropertyProxy& proxy) override;
    void collectProperties(CRPropertyTable& properties) override;
    // The texture of "primary_texture"; 0 without one.
    uint32_t primaryTextureKey() const;

    const int32_t effectKey;
    std::map<CRPropertyKey, std::unique_ptr<CRRenderProperty>> properties;
};

// The upper three rows of the model matrix, sent as four vec3 columns.
class CRRenderMatrix : public CRDrawPropertyProxyListener {
public:
    CRRenderMatrix();
    void registerKeys(CROptimizedHashMap<CRDrawPropertyProxyListener*>& listeners) override;
    void updateFromProxy(const CRDrawPropertyProxy& proxy) override;
    void collectProperties(CRPropertyTable& properties) override;
    // The full matrix (fourth row 0, 0, 0, 1).
    CRMatrix4 matrix() const;

    bool changed = true;
    std::array<std::array<float, 3>, 4> columns{};
    CRUniformFloat3 uniform;
    std::unique_ptr<CRMatrix4> inverse;
};
