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
    // to do when GL's settings have not changed since this group last applied the same values
    // (checked in line: every draw applies a group).
    void apply() const {
        if (applied_ && appliedAtChange_ == CRGLStateCache::instance().fixedStateChanges() && appliedValues_ == values())
            return;
        applyAll();
    }
    // The pass-file fields; polygon offset, colour write and stencil keep their values.
    void loadFromMessage(const StateGroupPB& message);

    void registerKeys(CROptimizedHashMap<CRDrawPropertyProxyListener*>& listeners) override;
    void updateFromProxy(const CRDrawPropertyProxy& proxy) override;

    CRStateBlend blend{-1, -1};
    CRStateFaceCulling faceCulling{0};
    CRStateZTest zTest{false};
    CRStateZWrite zWrite{false};
    CRStatePolygonOffset polygonOffset{0, 0};
    CRStateColorWrite colorWrite{true};
    CRStateStencil stencil{0};

private:
    struct Values {
        int32_t blendSource, blendDestination, cullMode, stencilMode;
        float offsetFactor, offsetUnits;
        bool zTest, zWrite, offset, colorWrite;
        bool operator==(const Values&) const = default;
    };
    Values values() const {
        return {blend.source,        blend.destination, faceCulling.mode, stencil.mode,          polygonOffset.factor,
                polygonOffset.units, zTest.enabled,     zWrite.enabled,   polygonOffset.enabled, colorWrite.enabled};
    }
    void applyAll() const;

    mutable bool applied_ = false;
    mutable uint64_t appliedAtChange_ = 0;
    mutable Values appliedValues_{};
};
