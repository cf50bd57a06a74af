#pragma once
// A small static model placed in the world without a draw of its own: it keeps a slot in the
// texture model group of its texture and layer and writes its moved, turned and scaled
// vertices there after every change; the group draws all of them at once. It never
// registers with a layer and does nothing per frame. Main thread only.

#include <cstdint>
#include <memory>

#include "base/CoreRender/CoreRender/CRModel3D.h"
#include "base/platform/foundation/String.h"
#include "vannic/framework/Scene/Primitive.h"
#include "vannic/framework/Scene/SceneGeometry.h"

class TextureModelGroup;

class ModelPrimitive : public Primitive {
    DECLARE_CLASS(ModelPrimitive, Primitive)
public:
    // Its own copy of the model.
    explicit ModelPrimitive(const CRModel3D& model);
    // A new model of the vertices.
    ModelPrimitive(const CRInterleavedVertex* vertices, int32_t count, const String& name);
    ~ModelPrimitive() override;

    const CRModel3D& model3D() const { return *model_; }
    const String& filePath() const { return filePath_; }

    // ---- texture and group ----
    // "empty" frees the slot and hides; another file moves the model to that texture's group.
    void setTextureFile(const String& file);
    const String& textureName() const { return textureName_; }
    uint64_t texKey() const { return texKey_; }
    // Leaves the old group and takes a slot in the new one (none for 0).
    void setTexKey(uint64_t key);
    void removeFromModelGroup();
    const String& sceneLayerName() const { return sceneLayerName_; }
    void setSceneLayerName(const String& name);
    uint32_t vertexKey() const { return vertexKey_; }
    void setVertexKey(uint32_t key);
    TextureModelGroup* ownerGroup() const { return ownerGroup_; }

    // ---- placement: each writes the vertices after a change ----
    void setPosition(const Vertex& position) override;
    const Vertex& rotation() const { return rotation_; }
    void setRotation(const Vertex& degrees);
    const ColorF& color() const { return color_; }
    // Channels on a 0-255 scale, truncated into the colour bytes.
    void setColor(const ColorF& color);
    void setScale(float scale);
    void setTextureScale(float scale);
    void setHidden(bool hidden) override;
    // These (and the texture scales of one axis) wait for the next write.
    void setOffset(const Vertex& offset) { offset_ = offset; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    void setScaleZ(float scale) { scaleZ_ = scale; }
    float alphaMultiplier() const { return alphaMultiplier_; }
    void setAlphaMultiplier(float alpha) override { alphaMultiplier_ = alpha; }
    // Set while changing several properties, then cleared before one updateUnderlyingPosition.
    void setDeferUnderlyingPositionUpdate(bool defer) { deferUnderlyingPositionUpdate_ = defer; }

    void updateUnderlyingPosition();
    // Turned and scaled, relative to the position; the model's origin at the cell's centre.
    Vertex localTransform(const CRInterleavedVertex& v) const;

    // Whole triangles of the model only.
    bool intersectsWithRay(const Line& line, Vertex* out) override;

private:
    TextureModelGroup* groupFor(uint64_t texKey, const String& layerName) const;
    void takeSlot();

    std::unique_ptr<CRModel3D> model_;
    String filePath_;
    uint64_t texKey_ = 0;
    String textureName_;
    uint32_t vertexKey_ = 0;
    String sceneLayerName_{"main"};
    Vertex offset_;
    Vertex rotation_;
    float scaleX_ = 1, scaleY_ = 1, scaleZ_ = 1;
    ColorF color_;
    float alphaMultiplier_ = 0;
    bool deferUnderlyingPositionUpdate_ = false;
    TextureModelGroup* ownerGroup_ = nullptr;
};
