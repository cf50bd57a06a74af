#pragma once
// The camera-facing textured quad that stands for most things in the world. It is sized in
// grid units, sits at an offset from its owner, can keep its size on screen, flip, turn about
// the view axis, pulse, be tinted and faded. Each frame it culls itself against its layer's
// camera, refreshes its draw properties and, only after a change of its geometry, uploads a
// new four-vertex strip before queuing its draw object. Main thread only.

#include <cstdint>
#include <map>
#include <memory>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/String.h"
#include "vannic/framework/Animation/Q7Action.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Scene/SceneGeometry.h"

class CRVertexBuffer;
class Dictionary;
class VannicCameraBase;

class BillboardPrimitive : public Primitive, public Q7ActionDelegate, public Q7AProperties, public Q7ATransformable {
    DECLARE_CLASS(BillboardPrimitive, Primitive)
public:
    // Registered with the layer "main", with its own draw object.
    BillboardPrimitive();
    explicit BillboardPrimitive(DriveStar* owner);
    ~BillboardPrimitive() override;

    // "width", "height" (each only above 0), "offsetX/Y/Z" and, unless skipped, "texture".
    void setupWithView(const Dictionary* view, bool skipTexture = false);

    // ---- texture ----
    // "empty" draws nothing and hides; any other file shows the billboard again.
    void setTextureFile(const String& file, const String& packageName = String());
    const String& currentTexture() const { return currentTexture_; }
    // YES for the game's own image formats.
    static bool textureFileAllowed(const String& file);
    uint64_t texKey() const { return texKey_; }
    void setTexKey(uint64_t key) { texKey_ = key; }
    uint64_t priorityInRenderGroup() const override { return texKey_; }

    // ---- actions ----
    // Plays a copy of the action on this billboard under the key, after stopping the one
    // running there; nothing for nil.
    void playAction(const Ref<Q7Action>& action, const String& key);
    void stopActionWithKey(const String& key);
    void stopAllActions();
    const std::map<String, Ref<Q7Action>>& actions() const { return actions_; }
    void handleActionComplete(Q7Action& action) override;

    // ---- scene layer ----
    const String& sceneLayerName() const { return sceneLayerName_; }
    // Moves the registration to the named layer of the current scene (none for nil).
    void setSceneLayerName(const String& name);

    // ---- geometry ----
    void setPosition(const Vertex& position) override;
    const Vertex& position() const override { return Primitive::position(); }
    const Vertex& localPosition() const { return localPosition_; }
    const Vertex& worldPosition() const { return worldPosition_; }
    virtual void setOffset(const Vertex& offset);
    // The offset in use: x and z exchanged while flipped with shouldFlipBillboardOffset,
    // except under a top-down camera.
    virtual Vertex offset();
    const Vertex& originalOffset() const { return offset_; }
    // Where the quad is centred: the world position plus the offset; kinds whose frames
    // carry their own offsets move it.
    virtual Vertex billBoardCenter() const { return center_; }
    bool horizontalFlip() const { return horizontalFlip_; }
    void setHorizontalFlip(bool flip);
    bool shouldFlipBillboardOffset() const { return shouldFlipBillboardOffset_; }
    void setShouldFlipBillboardOffset(bool flip) { shouldFlipBillboardOffset_ = flip; }
    float width() const { return width_; }
    virtual void setWidth(float width);
    float height() const { return height_; }
    virtual void setHeight(float height);
    const Vertex& scale() const override { return scale_; }
    void setScale(const Vertex& scale) override;
    // These take effect at the next rebuild of the quad.
    double rotation() const { return rotation_; }
    void setRotation(double degrees) { rotation_ = degrees; }
    // Bits: 1 centre on the left edge, 2 on the right, 8 on the bottom, 4 on the top.
    int32_t baseLines() const { return baseLines_; }
    void setBaseLines(int32_t lines) { baseLines_ = lines; }
    float u0() const { return u0_; }
    float u1() const { return u1_; }
    float v0() const { return v0_; }
    float v1() const { return v1_; }
    void setU0(float u) { u0_ = u; }
    void setU1(float u) { u1_ = u; }
    void setV0(float v) { v0_ = v; }
    void setV1(float v) { v1_ = v; }
    bool constantSize() const { return constantSize_; }
    void setConstantSize(bool constant) { constantSize_ = constant; }
    bool quadIsDirty() const { return quadIsDirty_; }

    // The owner's position plus the local one (the local one without an owner).
    virtual void updateWorldPosition();
    void updateBillboardCenter();
    // The depth key from the world position and the footprint.
    void updateFarDistance();
    void updatePosition() override;
    void setCachedBaseWidth(float width, float height);
    bool hasCachedBaseSize() const { return hasCachedBaseWH_; }
    Size cachedBaseSize() const { return Size{cachedBaseW_, cachedBaseH_}; }
    bool modelIsAvatar() const { return modelIsAvatar_; }
    void setModelIsAvatar(bool avatar) { modelIsAvatar_ = avatar; }
    bool modelIsCell() const { return modelIsCell_; }
    void setModelIsCell(bool cell) { modelIsCell_ = cell; }
    const Rect& baseRect() const { return baseRect_; }

    // Kinds that change size as they play scale it.
    virtual Size billBoardSize(const Vertex& centre);
    Quad billboardQuad(const Vertex& centre);
    Quad billboardQuad() { return billboardQuad(billBoardCenter()); }

    // ---- appearance ----
    const ColorF& color() const override { return color_; }
    void setColor(const ColorF& color) override;
    float alphaMultiplier() const override { return alphaMultiplier_; }
    void setAlphaMultiplier(float alpha) override;
    bool enablePulsing() const { return enablePulsing_; }
    void setEnablePulsing(bool enable);
    float pulsingMultiplier() const { return pulsingMultiplier_; }
    void setMinPulsingMultiplier(float value) { minPulsingMultiplier_ = value; }
    void setMaxPulsingMultiplier(float value) { maxPulsingMultiplier_ = value; }
    void setPulsingDuration(float seconds) { pulsingDuration_ = seconds; }
    // Below 1 pulses without end.
    void setPulsingCount(int32_t count) { pulsingCount_ = count; }
    void updatePulsing();

    // ---- drawing and picking ----
    void draw() override;
    // Nothing is queued while the texture has not loaded.
    virtual void performDraw();
    bool intersectsWithRay(const Line& line, Vertex* out) override;
    bool usesPerPixelSelection() const { return usesPerPixelSelection_; }
    void setUsesPerPixelSelection(bool perPixel) { usesPerPixelSelection_ = perPixel; }
    uint32_t drawObjectKey() const { return drawObjectKey_; }

protected:
    // The quad as a four-vertex triangle strip (corners 0, 3, 1, 2) with the quad's alpha.
    static std::unique_ptr<CRVertexBuffer> stripBufferForQuad(const Quad& quad);
    void setWorldPosition(const Vertex& position);
    // Subclasses change the draw properties after calling it.
    virtual void setupData();
    void markQuadDirty() { quadIsDirty_ = true; }
    VannicCameraBase* layerCamera() const;

private:
    void writeColor();

    uint64_t texKey_ = 0;
    String currentTexture_;
    String sceneLayerName_;
    Vertex localPosition_;
    Vertex worldPosition_;
    Vertex offset_;
    Vertex center_;
    Vertex scale_{1, 1, 1};
    float width_ = 1, height_ = 1;
    float u0_ = 0, v0_ = 0, u1_ = 1, v1_ = 1;
    bool horizontalFlip_ = false;
    bool shouldFlipBillboardOffset_ = false;
    double rotation_ = 0;
    int32_t baseLines_ = 0;
    bool constantSize_ = false;
    ColorF color_;
    std::map<String, Ref<Q7Action>> actions_;
    float alphaMultiplier_ = 1;
    bool enablePulsing_ = false;
    float pulsingMultiplier_ = 0;
    float minPulsingMultiplier_ = 0, maxPulsingMultiplier_ = 0.2f;
    float pulsingDuration_ = 0.5f;
    int32_t pulsingCount_ = -1;
    double pulsingStartTime_ = 0;
    bool usesPerPixelSelection_ = true;
    bool modelIsAvatar_ = false;
    bool modelIsCell_ = false;
    float cachedBaseW_ = 0, cachedBaseH_ = 0;
    bool hasCachedBaseWH_ = false;
    Rect baseRect_;
    double lastCullPassTime_ = 0;
    bool quadIsDirty_ = true;
    uint32_t drawObjectKey_ = 0;
};
