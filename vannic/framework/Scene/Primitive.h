#pragma once
// What a drive star asks of the primitives it lists: whether one is shown and can be
// tapped, whether a picking line hits it, and how it follows its drive star's position,
// layer and opacity. The drawing kinds (billboards, model primitives) answer for their own
// geometry; this base is hit by nothing.

#include <cstdint>

#include "base/PAL/VertexMath.h"
#include "base/platform/foundation/ClassInfo.h"

class SceneLayer;
struct Line;

class Primitive : public Object {
    DECLARE_CLASS(Primitive, Object)
public:
    Primitive() = default;

    bool hidden() const { return hidden_; }
    virtual void setHidden(bool hidden) { hidden_ = hidden; }
    bool isTappable() const { return isTappable_; }
    void setIsTappable(bool tappable) { isTappable_ = tappable; }
    SceneLayer* sceneLayerPtr() const { return sceneLayer_; }
    void setSceneLayerPtr(SceneLayer* layer) { sceneLayer_ = layer; }

    // YES with the point hit in *out.
    virtual bool intersectsWithRay(const Line& line, Vertex* out) { return false; }
    virtual void updatePosition() {}
    virtual void setOverrideLayer(int32_t layer) {}
    virtual void setAlphaMultiplier(float alpha) {}

private:
    bool hidden_ = false;
    bool isTappable_ = true;
    SceneLayer* sceneLayer_ = nullptr;
};
