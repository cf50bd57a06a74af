#include "vannic/framework/Scene/TextureModelGroup.h"

#include <algorithm>

#include "base/CoreRender/CoreRender/CRIndexBuffer.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Scene/TextureManager.h"

DEFINE_CLASS(TextureModelGroup)
DEFINE_CLASS(TextureModelGroupManager)

namespace {

constexpr int32_t kOpaqueNoLightingNoVertexColor = 1;
// Far beyond any board; keeps every size and index (and half as much again) inside 32 bits.
constexpr int64_t kMaximumVertices = int64_t{1} << 26;

}  // namespace

TextureModelGroup::TextureModelGroup(const String& sceneLayerName) {
    vertexArray_.resize(kMinimumCapacity);
    DriveScene* scene = DriveEngine::currentScene();
    SceneLayer* layer = scene ? scene->layerFromName(sceneLayerName) : nullptr;
    setSceneLayerPtr(layer);
    if (layer) layer->registerPrimitive(this);
    DrawPropertyBuilder::setUpDrawProperties(drawProperty(), kOpaqueNoLightingNoVertexColor);
    drawObjectKey_ = CoreRenderApi::generateDrawObject();
    buffer_ = crMakeVertexBuffer(3);
    buffer_->drawMode = GL_TRIANGLES;
    isDirty_ = true;
}

TextureModelGroup::~TextureModelGroup() {
    if (sceneLayerPtr()) sceneLayerPtr()->unregisterPrimitive(this);
    CoreRenderApi::removeDrawObject(drawObjectKey_);
}

uint32_t TextureModelGroup::requestVertexKeyWithNumberOfVertices(int64_t n) {
    if (n <= 0 || pointCount_ + n > kMaximumVertices) return 0;
    if (pointCount_ + n >= capacity_) growToAtLeast(pointCount_ + n);
    const uint32_t key = nextVertexKey_++;
    vertexKeyToMetaInfo_[key] = MetaModelInfo{pointCount_, n, false};
    pointCount_ += static_cast<int32_t>(n);
    isDirty_ = true;
    return key;
}

int32_t TextureModelGroup::rawDataIndexForVertexKey(uint32_t key) {
    isDirty_ = true;
    const auto found = vertexKeyToMetaInfo_.find(key);
    return found == vertexKeyToMetaInfo_.end() ? -1 : found->second.startIndex;
}

const MetaModelInfo* TextureModelGroup::metaInfoForVertexKey(uint32_t key) const {
    const auto found = vertexKeyToMetaInfo_.find(key);
    return found == vertexKeyToMetaInfo_.end() ? nullptr : &found->second;
}

void TextureModelGroup::deleteVertexKey(uint32_t key) {
    isDirty_ = true;
    const auto found = vertexKeyToMetaInfo_.find(key);
    if (found == vertexKeyToMetaInfo_.end()) return;
    MetaModelInfo& info = found->second;
    for (int64_t i = info.startIndex; i < info.startIndex + info.numPoints; ++i) {
        vertexArray_[i].x = vertexArray_[i].y = vertexArray_[i].z = 0;
    }
    info.deleted = true;
}

void TextureModelGroup::compactToSize(int64_t size) {
    size = std::clamp<int64_t>(size, kMinimumCapacity, kMaximumVertices * 3 / 2);
    std::vector<CRInterleavedVertex> packed(static_cast<size_t>(size));
    int64_t i = 0;
    for (auto it = vertexKeyToMetaInfo_.begin(); it != vertexKeyToMetaInfo_.end();) {
        MetaModelInfo& info = it->second;
        if (info.deleted) {
            it = vertexKeyToMetaInfo_.erase(it);
            continue;
        }
        // Live slots always fit: size is at least the live vertices.
        std::copy_n(vertexArray_.begin() + info.startIndex, info.numPoints, packed.begin() + i);
        info.startIndex = static_cast<int32_t>(i);
        i += info.numPoints;
        ++it;
    }
    vertexArray_ = std::move(packed);
    capacity_ = static_cast<int32_t>(size);
    pointCount_ = static_cast<int32_t>(i);
    isDirty_ = true;
}

void TextureModelGroup::growToAtLeast(int64_t need) {
    compactToSize(std::max(static_cast<int64_t>(capacity_ * 1.5), need));
}

void TextureModelGroup::compactAndShrink() {
    int64_t live = 0;
    for (const auto& [key, info] : vertexKeyToMetaInfo_)
        if (!info.deleted) live += info.numPoints;
    compactToSize(std::min(static_cast<int64_t>(live * 1.5), static_cast<int64_t>(capacity_)));
}

void TextureModelGroup::sortVerticesByCamera(const VannicCameraBase* camera) {
    const Vertex p = camera ? camera->position() : Vertex{};
    const Vertex f = camera ? camera->forwardVector() : Vertex{};
    const int32_t triangles = pointCount_ / 3;
    std::vector<std::pair<float, int32_t>> keys(static_cast<size_t>(triangles));
    for (int32_t t = 0; t < triangles; ++t) {
        const CRInterleavedVertex* v = &vertexArray_[3 * t];
        const Vertex c{(v[0].x + v[1].x + v[2].x) / 3, (v[0].y + v[1].y + v[2].y) / 3, (v[0].z + v[1].z + v[2].z) / 3};
        keys[t] = {f.dot(c) - f.dot(p), t};
    }
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Vertices past the last whole triangle are kept collapsed, never left unset.
    sortedVertexArray_.assign(static_cast<size_t>(pointCount_), CRInterleavedVertex{});
    for (int32_t t = 0; t < triangles; ++t) {
        std::copy_n(vertexArray_.begin() + 3 * keys[t].second, 3, sortedVertexArray_.begin() + 3 * t);
    }
}

void TextureModelGroup::draw() {
    if (pointCount_ == 0) return;
    const uint32_t crTexKey = TextureManager::crTexKeyForTexKey(texKey_);
    if (crTexKey == 0) return;
    CRDrawPropertyProxy& proxy = drawProperty();
    proxy.setInt(CRKey::primaryTexture, static_cast<int32_t>(crTexKey));
    if (isDirty_) {
        compactAndShrink();
        std::vector<CRInterleavedVertex>* source = &vertexArray_;
        if (shouldSort_) {
            sortVerticesByCamera(sceneLayerPtr() ? sceneLayerPtr()->camera() : nullptr);
            source = &sortedVertexArray_;
        }
        const auto alpha = static_cast<uint8_t>(static_cast<int>(alphaMultiplier_ * 255.0));
        for (int32_t i = 0; i < pointCount_; ++i) (*source)[i].a = alpha;
        buffer_->clear();
        buffer_->vertexCount = 0;
        buffer_->indexBuffer.reset();
        buffer_->addVertices(source->data(), static_cast<uint32_t>(pointCount_));
        CoreRenderApi::setDrawObjectDirectVertexBuffer(drawObjectKey_, buffer_.get());
        isDirty_ = false;
    }
    if (proxy.dirty) {
        CoreRenderApi::setDrawObjectProperties(drawObjectKey_, &proxy);
        proxy.markClean();
    }
    CoreRenderApi::addDrawObjectToRenderList(drawObjectKey_);
}

void TextureModelGroup::clear() {
    metaInfoRemoveAllObjects();
    pointCount_ = 0;
}

void TextureModelGroup::metaInfoRemoveAllObjects() {
    vertexKeyToMetaInfo_.clear();
    isDirty_ = true;
}

void TextureModelGroup::setAlphaMultiplier(float alpha) {
    if (alpha == alphaMultiplier_) return;
    alphaMultiplier_ = alpha;
    const float color[4] = {1, 1, 1, alpha};
    drawProperty().setFloatArray(CRKey::uniformColor, color, 4);
}

void TextureModelGroup::setTextureFile(const String& file) {
    if (file.isNil()) return;
    texKey_ = file == "empty" ? 0 : TextureManager::texKeyForTexFile(file);
}

TextureModelGroup* TextureModelGroupManager::modelGroupForTexKey(uint64_t texKey, const String& sceneLayerName) {
    if (sceneLayerName.isNil()) return nullptr;
    Ref<TextureModelGroup>& group = sceneLayers_[sceneLayerName][texKey];
    if (!group) {
        group = make<TextureModelGroup>(sceneLayerName);
        group->setTexKey(texKey);
    }
    return group.get();
}

void TextureModelGroupManager::compactAndShrink() {
    for (auto& [name, groups] : sceneLayers_)
        for (auto& [key, group] : groups) group->compactAndShrink();
}
