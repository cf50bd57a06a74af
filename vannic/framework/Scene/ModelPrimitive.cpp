#include "vannic/framework/Scene/ModelPrimitive.h"

#include <algorithm>
#include <cstring>

#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Scene/TextureModelGroup.h"

DEFINE_CLASS(ModelPrimitive)

namespace {

// Slots hold whole triangles, so that the models after it do too.
int64_t slotSize(int32_t modelVertices) { return (static_cast<int64_t>(modelVertices) + 2) / 3 * 3; }

}  // namespace

ModelPrimitive::ModelPrimitive(const CRModel3D& model) : model_(std::make_unique<CRModel3D>(model)) {
    setTextureScaleX(1);
    setTextureScaleY(1);
}

ModelPrimitive::ModelPrimitive(const CRInterleavedVertex* vertices, int32_t count, const String& name)
    : model_(std::make_unique<CRModel3D>(std::max(count, 0))), filePath_(name) {
    if (vertices && count > 0) model_->addVertices(vertices, count);
    setTextureScaleX(1);
    setTextureScaleY(1);
}

ModelPrimitive::~ModelPrimitive() { removeFromModelGroup(); }

TextureModelGroup* ModelPrimitive::groupFor(uint64_t texKey, const String& layerName) const {
    return TextureModelGroupManager::instance().modelGroupForTexKey(texKey, layerName);
}

// ---- texture and group ----

void ModelPrimitive::setTextureFile(const String& file) {
    if (file.isNil()) return;
    if (file == "empty") {
        setTexKey(0);
        setHidden(true);
        return;
    }
    setTexKey(TextureManager::texKeyForTexFile(file));
    textureName_ = file;
    setHidden(false);
}

// Keys count per group, so the new key may equal the old one: always written.
void ModelPrimitive::takeSlot() {
    vertexKey_ = groupFor(texKey_, sceneLayerName_)->requestVertexKeyWithNumberOfVertices(slotSize(model_->count()));
    updateUnderlyingPosition();
}

void ModelPrimitive::setTexKey(uint64_t key) {
    if (key == texKey_) return;
    removeFromModelGroup();
    texKey_ = key;
    if (key != 0) takeSlot();
}

void ModelPrimitive::removeFromModelGroup() {
    if (texKey_ != 0 && vertexKey_ != 0) groupFor(texKey_, sceneLayerName_)->deleteVertexKey(vertexKey_);
}

void ModelPrimitive::setSceneLayerName(const String& name) {
    SceneLayer* oldLayer = DriveEngine::layerFromName(sceneLayerName_);
    SceneLayer* newLayer = DriveEngine::layerFromName(name);
    if (oldLayer == newLayer) return;
    if (oldLayer) removeFromModelGroup();
    sceneLayerName_ = name;
    if (texKey_ != 0 && !name.isEmpty()) takeSlot();
    updateUnderlyingPosition();
}

void ModelPrimitive::setVertexKey(uint32_t key) {
    if (key == vertexKey_) return;
    vertexKey_ = key;
    updateUnderlyingPosition();
}

// ---- placement ----

void ModelPrimitive::setPosition(const Vertex& position) {
    if (sameVertex(position, this->position())) return;
    Primitive::setPosition(position);
    updateUnderlyingPosition();
}

void ModelPrimitive::setRotation(const Vertex& degrees) {
    if (sameVertex(degrees, rotation_)) return;
    rotation_ = degrees;
    updateUnderlyingPosition();
}

void ModelPrimitive::setColor(const ColorF& color) {
    if (color == color_) return;
    color_ = color;
    updateUnderlyingPosition();
}

void ModelPrimitive::setScale(float scale) {
    if (scale == scaleX_ && scale == scaleY_ && scale == scaleZ_) return;
    scaleX_ = scaleY_ = scaleZ_ = scale;
    updateUnderlyingPosition();
}

void ModelPrimitive::setTextureScale(float scale) {
    if (scale == textureScaleX() && scale == textureScaleY()) return;
    setTextureScaleX(scale);
    setTextureScaleY(scale);
    updateUnderlyingPosition();
}

void ModelPrimitive::setHidden(bool hidden) {
    if (hidden == this->hidden()) return;
    Primitive::setHidden(hidden);  // no layer: only stored
    updateUnderlyingPosition();
}

Vertex ModelPrimitive::localTransform(const CRInterleavedVertex& v) const {
    Vertex p{v.x, v.y, v.z};
    vertexRotateByEulerAngles(p, rotation_.x, rotation_.y, rotation_.z);
    return {p.x * scaleX_ + 0.5f, p.y * scaleY_, p.z * scaleZ_ + 0.5f};
}

void ModelPrimitive::updateUnderlyingPosition() {
    if (deferUnderlyingPositionUpdate_ || sceneLayerName_.isEmpty() || texKey_ == 0) return;
    TextureModelGroup* group = groupFor(texKey_, sceneLayerName_);
    ownerGroup_ = group;
    const MetaModelInfo* slot = group->metaInfoForVertexKey(vertexKey_);
    const int32_t index = group->rawDataIndexForVertexKey(vertexKey_);
    CRInterleavedVertex* array = group->rawDataVertexArray();
    if (index < 0 || !array || !slot) return;
    CRInterleavedVertex* out = array + index;
    // Never past the slot; the slot's padding stays collapsed.
    const int64_t n = std::min<int64_t>(slot->numPoints, model_->count());
    std::memset(out, 0, sizeof(CRInterleavedVertex) * static_cast<size_t>(slot->numPoints));
    if (!hidden()) {
        const Vertex base = vertexAdd(position(), offset_);
        const auto byte = [](float c) { return static_cast<uint8_t>(static_cast<int>(std::clamp(c, 0.0f, 255.0f))); };
        for (int64_t i = 0; i < n; ++i) {
            const CRInterleavedVertex& v = model_->vertices()[i];
            const Vertex p = vertexAdd(base, localTransform(v));
            out[i] = CRInterleavedVertex{p.x, p.y, p.z, textureScaleX() * v.u, textureScaleY() * v.v,
                                         byte(color_.r), byte(color_.g), byte(color_.b), byte(color_.a)};
        }
    }
    group->dirty();
}

bool ModelPrimitive::intersectsWithRay(const Line& line, Vertex* out) {
    const Vertex base = vertexAdd(position(), offset_);
    for (int32_t t = 0; t + 2 < model_->count(); t += 3) {
        Triangle triangle;
        for (int c = 0; c < 3; ++c) triangle.corner[c] = vertexAdd(base, localTransform(model_->vertices()[t + c]));
        triangle.computeNormal();
        Vertex hit;
        if (line.intersectTriangle(triangle, &hit)) {
            if (out) *out = hit;
            return true;
        }
    }
    return false;
}
