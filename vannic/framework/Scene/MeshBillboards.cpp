#include "vannic/framework/Scene/MeshBillboards.h"

#include <cmath>
#include <memory>

#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"
#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Scene/TextureManager.h"

DEFINE_CLASS(Billboard3DPrimitive)
DEFINE_CLASS(Billboard2DPrimitive)
DEFINE_CLASS(LineBillboard)

namespace {

constexpr int kMeshBillboardMeshKind = 0;
constexpr int32_t kMeshBillboardBuildType = 1;
constexpr int32_t kFlatBillboardBuildType = 7;

std::unique_ptr<CRVertexBuffer> bufferOf(const CRInterleavedVertex* vertices, int32_t count) {
    std::unique_ptr<CRVertexBuffer> buffer = crMakeVertexBuffer(static_cast<uint32_t>(count > 0 ? count : 0));
    if (count > 0) buffer->addVertices(vertices, static_cast<uint32_t>(count));
    return buffer;
}

}  // namespace

Billboard3DPrimitive::Billboard3DPrimitive() { setUpMesh(); }

Billboard3DPrimitive::Billboard3DPrimitive(DriveStar* owner) : BillboardPrimitive(owner) { setUpMesh(); }

Billboard3DPrimitive::~Billboard3DPrimitive() { CoreRenderApi::removeMesh(static_cast<uint32_t>(meshKey())); }

void Billboard3DPrimitive::setUpMesh() {
    transformMatrix_.setIdentity();
    drawProperty().setMeshKey(static_cast<int32_t>(CoreRenderApi::generateMesh(kMeshBillboardMeshKind)));
    DrawPropertyBuilder::setUpDrawProperties(drawProperty(), kMeshBillboardBuildType);
}

int32_t Billboard3DPrimitive::meshKey() const { return drawProperty().meshKey; }

void Billboard3DPrimitive::addModelWithPath(const String& file, const String& packageName) {
    Ref<Model3D> model = make<Model3D>();
    if (model->loadWithFileName(file, packageName)) addModel(model.get());
}

void Billboard3DPrimitive::addModel(const Model3D* model) {
    if (!model) return;
    const std::unique_ptr<CRVertexBuffer> buffer = bufferOf(model->vertices(), model->vertexCount());
    CoreRenderApi::addMesh(static_cast<uint32_t>(meshKey()), buffer.get());
    ++meshFrames_;
}

void Billboard3DPrimitive::replaceMesh() {
    meshFrames_ = 0;
    const auto old = static_cast<uint32_t>(meshKey());
    drawProperty().setMeshKey(static_cast<int32_t>(CoreRenderApi::generateMesh(kMeshBillboardMeshKind)));
    CoreRenderApi::removeMesh(old);
}

void Billboard3DPrimitive::setModel(const Model3D* model) {
    replaceMesh();
    addModel(model);
}

void Billboard3DPrimitive::addQuad(const Quad& quad) {
    // The quad's alpha runs from 0 to 1; the byte is truncated, as a quad written to a buffer is.
    const uint8_t alpha = !(quad.alpha > 0) ? 0 : quad.alpha >= 1 ? 255 : static_cast<uint8_t>(quad.alpha * 255);
    CRInterleavedVertex corners[4];
    for (int i = 0; i < 4; ++i) {
        const Vertex& p = quad.vertex[i];
        corners[i] = {p.x, p.y, p.z, quad.u[i], quad.v[i], 255, 255, 255, alpha};
    }
    const CRInterleavedVertex triangles[6] = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
    const std::unique_ptr<CRVertexBuffer> buffer = bufferOf(triangles, 6);
    CoreRenderApi::addMesh(static_cast<uint32_t>(meshKey()), buffer.get(), 0);
}

void Billboard3DPrimitive::copyModelsFromBillboard(const Billboard3DPrimitive* other) {
    if (!other || other == this) return;
    meshFrames_ = other->meshFrames_;
    CoreRenderApi::copyMesh(static_cast<uint32_t>(meshKey()), static_cast<uint32_t>(other->meshKey()));
}

void Billboard3DPrimitive::setTextureTranslateX(float value) { textureTranslateX_ = value - std::trunc(textureTranslateX_); }

void Billboard3DPrimitive::setTextureTranslateY(float value) { textureTranslateY_ = value - std::trunc(textureTranslateY_); }

bool Billboard3DPrimitive::textureCoordsUnchanged() const {
    return textureScaleX_ == 1 && textureScaleY_ == 1 && textureTranslateX_ == 0 && textureTranslateY_ == 0;
}

void Billboard3DPrimitive::draw() {
    if (hidden() || alphaMultiplier() == 0) return;
    CRDrawPropertyProxy& proxy = drawProperty();
    if (proxy.useTexture) {
        const uint32_t crTexKey = TextureManager::crTexKeyForTexKey(texKey());
        if (crTexKey == 0) return;
        proxy.setInt(CRKey::primaryTexture, static_cast<int32_t>(crTexKey));
    }
    updatePulsing();

    Matrix4x4 m;
    m.setIdentity();
    const Vertex& centre = billBoardCenter();
    m.translate(centre.x, centre.y, centre.z);
    if (facingCamera_) {
        if (VannicCameraBase* camera = layerCamera()) m.multiply(camera->axis().orthogonalMatrix);
    }
    if (angle_.x != 0) m.rotate(angle_.x, 1, 0, 0);
    if (angle_.y != 0) m.rotate(angle_.y, 0, 1, 0);
    if (angle_.z != 0) m.rotate(angle_.z, 0, 0, 1);
    m.scale(scale().x, scale().y, scale().z);
    transformMatrix_ = m;
    proxy.setFloatArray(CRKey::modelMatrix, m.data, 16);

    const float whole = std::trunc(frame_);
    const auto n = static_cast<int32_t>(whole);
    proxy.setInt(CRKey::frameA, n);
    proxy.setInt(CRKey::frameB, n + 1);
    proxy.setFloat(CRKey::lerp, frame_ - whole);
    proxy.setBool(CRKey::interpolatePositions, frame_ - whole != 0);

    proxy.setFloat(CRKey::scaleU, textureScaleX_);
    proxy.setFloat(CRKey::scaleV, textureScaleY_);
    proxy.setFloat(CRKey::translateU, textureTranslateX_);
    proxy.setFloat(CRKey::translateV, textureTranslateY_);

    if (proxy.dirty) {
        CoreRenderApi::setDrawObjectProperties(drawObjectKey(), &proxy);
        proxy.markClean();
    }
    CoreRenderApi::addDrawObjectToRenderList(drawObjectKey());
}

Billboard2DPrimitive::Billboard2DPrimitive() { setUpFlat(); }

Billboard2DPrimitive::Billboard2DPrimitive(DriveStar* owner) : Billboard3DPrimitive(owner) { setUpFlat(); }

void Billboard2DPrimitive::setUpFlat() { DrawPropertyBuilder::setUpDrawProperties(drawProperty(), kFlatBillboardBuildType); }

Vertex Billboard2DPrimitive::offset() {
    Vertex base = Billboard3DPrimitive::offset();
    if (!isCenterOffseted_) return base;
    base.x -= width() / 2;
    base.z -= height() / 2;
    return base;
}

void Billboard2DPrimitive::setWidth(float width) {
    clearQuadModel();
    Billboard3DPrimitive::setWidth(width);
}

void Billboard2DPrimitive::setHeight(float height) {
    clearQuadModel();
    Billboard3DPrimitive::setHeight(height);
}

void Billboard2DPrimitive::clearQuadModel() {
    const Ref<Model3D> empty = make<Model3D>();
    setModel(empty.get());
}

void Billboard2DPrimitive::draw() {
    const Vertex o = offset();
    const Vertex centre{position().x + o.x + width() * scale().x / 2, position().y + o.y,
                        position().z + o.z + height() * scale().z / 2};
    const float radius = std::sqrt(width() * width() / 4 + height() * height() / 4) + 0.1f;
    DriveScene* scene = DriveEngine::currentScene();
    VannicCameraBase* camera = scene ? scene->camera() : nullptr;
    if (!camera || !camera->sphereInFrustumAtPosition(centre, radius)) return;
    setupQuadModel();
    Billboard3DPrimitive::draw();
}
