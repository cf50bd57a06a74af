#pragma once
// The fixed-function GL settings of one draw: blending, face culling, depth test and write,
// polygon offset, colour write and stencil. Applied through the GL state cache, so only what
// differs reaches GL.

#include <cstdint>

#include "base/CoreRender/CoreRender/CRGLStateCache.h"
#include "base/CoreRender/CoreRender/CRRenderProperty.h"

class StateGroupPB;

class CRRenderState {
public:
    virtual ~CRRenderState() = default;
    virtual void apply() const = 0;
    virtual void updateFromEntry(const CRDrawPropertyProxyEntry& entry) = 0;
};

// Source factor -1: blending off.
class CRStateBlend : public CRRenderState {
public:
    CRStateBlend(int32_t source, int32_t destination) : source(source), destination(destination) {}
    void apply() const override;
    void updateFromEntry(const CRDrawPropertyProxyEntry& entry) override;
    int32_t source, destination;
};

// 0 none, 1 back, 2 front, 3 both.
class CRStateFaceCulling : public CRRenderState {
public:
    explicit CRStateFaceCulling(int32_t mode) : mode(mode) {}
    void apply() const override;
    void updateFromEntry(const CRDrawPropertyProxyEntry& entry) override;
    int32_t mode;
};

class CRStateZTest : public CRRenderState {
public:
    explicit CRStateZTest(bool enabled) : enabled(enabled) {}
    void apply() const override;
    void updateFromEntry(const CRDrawPropertyProxyEntry& entry) override;
    bool enabled;
};

class CRStateZWrite : public CRRenderState {
public:
    explicit CRStateZWrite(bool enabled) : enabled(enabled) {}
    void apply() const override;
    void updateFromEntry(const CRDrawPropertyProxyEntry& entry) override;
    bool enabled;
};

// On unless both factor and units are 0.
class CRStatePolygonOffset : public CRRenderState {
public:
    CRStatePolygonOffset(float factor, float units) { set(factor, units); }
    void set(float newFactor, float newUnits) {
        factor = newFactor;
        units = newUnits;
        enabled = factor != 0 || units != 0;
    }
    void apply() const override;
    void updateFromEntry(const CRDrawPropertyProxyEntry& entry) override;
    float factor = 0, units = 0;
    bool enabled = false;
};

class CRStateColorWrite : public CRRenderState {
public:
    explicit CRStateColorWrite(bool enabled) : enabled(enabled) {}
    void apply() const override;
    void updateFromEntry(const CRDrawPropertyProxyEntry& entry) override;
    bool enabled;
};

// 0 off, 1 write ones, 2 draw where 1, 3 draw where 0; others change nothing.
class CRStateStencil : public CRRenderState {
public:
    explicit CRStateStencil(int32_t mode) : mode(mode) {}
    void apply() const override;
    void updateFromEntry(const CRDrawPropertyProxyEntry& entry) override;
    int32_t mode;
};

class CRStateGroup : public CRDrawPropertyProxyListener {
public:
    // Blend, culling, depth test, depth write, polygon offset, colour write, stencil. Nothing
    // to do when GL's settings have not changed since this group last applied and its values
    // have not been written since: every draw applies a group, and an unchanged one costs a
    // read of one word in its first cache line (checked in line).
    void apply() const {
        if (appliedAt_ == CRGLStateCache::instance().fixedStateChanges()) return;
        applyAll();
    }
    // The pass-file fields; polygon offset, colour write and stencil keep their values.
    void loadFromMessage(const StateGroupPB& message);

    void registerKeys(CROptimizedHashMap<CRDrawPropertyProxyListener*>& listeners) override;
    void updateFromProxy(const CRDrawPropertyProxy& proxy) override;

    // Every write goes through the group, so that the next apply() sends it.
    void setBlend(int32_t source, int32_t destination) {
        blend_.source = source;
        blend_.destination = destination;
        changed();
    }
    void setFaceCulling(int32_t mode) {
        faceCulling_.mode = mode;
        changed();
    }
    void setZTest(bool enabled) {
        zTest_.enabled = enabled;
        changed();
    }
    void setZWrite(bool enabled) {
        zWrite_.enabled = enabled;
        changed();
    }
    void setPolygonOffset(float factor, float units) {
        polygonOffset_.set(factor, units);
        changed();
    }
    void setColorWrite(bool enabled) {
        colorWrite_.enabled = enabled;
        changed();
    }
    void setStencil(int32_t mode) {
        stencil_.mode = mode;
        changed();
    }

    const CRStateBlend& blend() const { return blend_; }
    const CRStateFaceCulling& faceCulling() const { return faceCulling_; }
    const CRStateZTest& zTest() const { return zTest_; }
    const CRStateZWrite& zWrite() const { return zWrite_; }
    const CRStatePolygonOffset& polygonOffset() const { return polygonOffset_; }
    const CRStateColorWrite& colorWrite() const { return colorWrite_; }
    const CRStateStencil& stencil() const { return stencil_; }

private:
    // GL's change count never reaches it.
    static constexpr uint64_t kNotApplied = UINT64_MAX;
    void changed() { appliedAt_ = kNotApplied; }
    void applyAll() const;

    // GL's change count when this group last applied its values; kNotApplied when it never did
    // or a value was written since. First, next to the vtable pointer: all an unchanged apply reads.
    mutable uint64_t appliedAt_ = kNotApplied;
    CRStateBlend blend_{-1, -1};
    CRStateFaceCulling faceCulling_{0};
    CRStateZTest zTest_{false};
    CRStateZWrite zWrite_{false};
    CRStatePolygonOffset polygonOffset_{0, 0};
    CRStateColorWrite colorWrite_{true};
    CRStateStencil stencil_{0};
};
