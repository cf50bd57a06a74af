#pragma once
// The base of everything a scene layer draws. It holds the keys the layer orders its
// primitives by (layer, depth, position, priority, render group), the visibility and tap
// flags, the owner and layer links and the draw settings the render core applies; drawing
// and picking are the drawing kinds' own (billboards, model primitives). Main thread only.

#include <cstdint>

#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"
#include "base/PAL/VertexMath.h"
#include "base/platform/foundation/ClassInfo.h"

class DriveStar;
class SceneLayer;
struct Line;

class Primitive : public Object {
    DECLARE_CLASS(Primitive, Object)
public:
    // Out of line: the layer is only declared here.
    Primitive();
    explicit Primitive(DriveStar* owner);
    ~Primitive() override;

    // Registers with the layer when shown, unregisters when hidden; an unchanged value or no
    // layer sends nothing.
    virtual void setHidden(bool hidden);
    bool hidden() const { return hidden_; }
    bool isTappable() const { return isTappable_; }
    void setIsTappable(bool tappable) { isTappable_ = tappable; }
    bool isOnScreen() const { return isOnScreen_; }
    void setIsOnScreen(bool onScreen) { isOnScreen_ = onScreen; }
    SceneLayer* sceneLayerPtr() const { return sceneLayer_.get(); }
    // Held: a primitive that outlives its scene still unregisters from the layer it is in.
    void setSceneLayerPtr(SceneLayer* layer);
    DriveStar* owner() const { return owner_; }
    void setOwner(DriveStar* owner) { owner_ = owner; }
    // Kinds that keep more of the owner (a delegate) forget that too.
    virtual void ownerClear() { owner_ = nullptr; }
    // An owner letting go: forgets it; the owner then drops its reference.
    virtual void ownerRelease() { ownerClear(); }

    // ---- sort keys ----
    const Vertex& position() const { return position_; }
    virtual void setPosition(const Vertex& position) { position_ = position; }
    const Vertex& sortingPosition() const { return sortingPosition_; }
    void setSortingPosition(const Vertex& position) { sortingPosition_ = position; }
    bool customSorting() const { return customSorting_; }
    void setCustomSorting(bool custom) { customSorting_ = custom; }
    // The custom far distance while customSorting, else the kind's own depth key.
    float farDistance() const { return customSorting_ ? customFarDistance_ : farDistance_; }
    float customFarDistance() const { return customFarDistance_; }
    void setCustomFarDistance(float distance) { customFarDistance_ = distance; }
    // The override layer when it is not 0.
    int32_t layer() const { return overrideLayer_ != 0 ? overrideLayer_ : layer_; }
    // Both mark the layer's transparent order dirty when they change the value of a
    // transparent primitive, or of any while the optimised queue is off.
    void setLayer(int32_t layer);
    int32_t overrideLayer() const { return overrideLayer_; }
    virtual void setOverrideLayer(int32_t layer) { overrideLayer_ = layer; }
    int32_t priority() const { return priority_; }
    void setPriority(int32_t priority);
    int32_t sortIndex() const { return sortIndex_; }
    void setSortIndex(int32_t index) { sortIndex_ = index; }
    int32_t renderGroup() const { return drawProperty_.renderGroup; }
    // The order inside the opaque and cut-out queues (the texture key of textured kinds).
    virtual uint64_t priorityInRenderGroup() const { return 0; }
    float textureScaleX() const { return textureScaleX_; }
    void setTextureScaleX(float scale) { textureScaleX_ = scale; }
    float textureScaleY() const { return textureScaleY_; }
    void setTextureScaleY(float scale) { textureScaleY_ = scale; }

    CRDrawPropertyProxy& drawProperty() { return drawProperty_; }
    const CRDrawPropertyProxy& drawProperty() const { return drawProperty_; }

    // Each frame, after the layer has given it its sort index.
    virtual void draw() {}
    // YES with the point hit in *out (when given).
    virtual bool intersectsWithRay(const Line& line, Vertex* out) { return false; }
    virtual void updatePosition() {}
    virtual void setAlphaMultiplier(float alpha) {}

    // C_USE_OPTIMIZED_PRIMITIVE_QUEUE, read once per process.
    static bool useOptimizedPrimitiveQueue();

protected:
    // The drawing kinds keep their depth key here.
    void setFarDistance(float distance) { farDistance_ = distance; }
    float ownFarDistance() const { return farDistance_; }

private:
    void dirtySortAfterKeyChange();

    Vertex position_;
    Vertex sortingPosition_;
    bool customSorting_ = false;
    float farDistance_ = 0;
    float customFarDistance_ = 0;
    int32_t layer_ = 0;
    int32_t overrideLayer_ = 0;
    int32_t priority_ = 0;
    int32_t sortIndex_ = 0;
    bool hidden_ = false;
    bool isTappable_ = false;
    bool isOnScreen_ = true;
    DriveStar* owner_ = nullptr;
    Ref<SceneLayer> sceneLayer_;
    CRDrawPropertyProxy drawProperty_;
    float textureScaleX_ = 0;
    float textureScaleY_ = 0;
};
