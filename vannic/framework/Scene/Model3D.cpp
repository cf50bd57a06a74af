#include "vannic/framework/Scene/Model3D.h"

#include "base/CoreRender/CoreRender/CRLinePicking.h"
#include "base/platform/foundation/Bundle.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/SceneGeometry.h"

DEFINE_CLASS(Model3D)
DEFINE_CLASS(Model3DManager)

Model3D::Model3D(int32_t capacity) : model_(std::make_unique<CRModel3D>(capacity > 0 ? capacity : 0)) {}

Model3D::Model3D(const Model3D& other) : Object(), model_(std::make_unique<CRModel3D>(other.capacity())) {
    model_->addVertices(other.vertices(), other.vertexCount());
}

void Model3D::resetVertexCount() { model_ = std::make_unique<CRModel3D>(model_->capacity()); }

void Model3D::addVertices(const CRInterleavedVertex* vertices, int32_t count) { model_->addVertices(vertices, count); }

void Model3D::addTriangleWithVertices(const CRInterleavedVertex vertices[3]) { model_->addVertices(vertices, 3); }

void Model3D::addQuadWithVertices(const CRInterleavedVertex vertices[4]) {
    const CRInterleavedVertex triangles[6] = {vertices[0], vertices[1], vertices[2], vertices[0], vertices[2], vertices[3]};
    model_->addVertices(triangles, 6);
}

void Model3D::addQuad(const Quad* quad) {
    if (!quad) return;
    CRInterleavedVertex corners[4];
    for (int i = 0; i < 4; ++i) {
        const Vertex& p = quad->vertex[i];
        corners[i] = {p.x, p.y, p.z, quad->u[i], quad->v[i], 255, 255, 255, 255};
    }
    addQuadWithVertices(corners);
}

void Model3D::addQuadFromBillboard(BillboardPrimitive* billboard) {
    if (!billboard) return;
    const Quad quad = billboard->billboardQuad(billboard->billBoardCenter());
    addQuad(&quad);
}

void Model3D::setVerticesWithSourceVertices(const CRInterleavedVertex* vertices, int32_t triangleCount) {
    resetVertexCount();
    if (triangleCount > 0 && triangleCount <= INT32_MAX / 3) model_->addVertices(vertices, 3 * triangleCount);
}

void Model3D::scaleFromVertex(const Vertex& pivot, float x, float y, float z) {
    model_->scaleFromVertex(pivot.x, pivot.y, pivot.z, x, y, z);
}

bool Model3D::intersectedLine(const Line& line, const Vertex& position, Vertex* hit) const {
    Vertex point;
    if (!model_->intersectedLine(CRLine{line.start, line.end}, position, point)) return false;
    if (hit) *hit = point;
    return true;
}

bool Model3D::loadWithFileName(const String& fileName, const String& packageName) {
    // Models in packages are read through the manager's download cache, not here.
    (void)packageName;
    if (fileName.isNil()) return false;
    return loadWithBundlePath(DownloadManager::instance().bundlePathForFile(fileName));
}

bool Model3D::loadWithBundlePath(const String& path) {
    if (path.isNil()) return false;
    return model_->loadFromFile(path.str());
}

Ref<Model3D> Model3DManager::loadWithFileName(const String& fileName, const String& packageName) {
    if (packageName.isEmpty()) return loadWithFileName(fileName, false);
    return loadWithFileName(ImageUtil::itemModelUrlWithFileName(fileName, packageName), true);
}

Ref<Model3D> Model3DManager::loadWithFileName(const String& key, bool checkCache) {
    if (key.isNil()) return nullptr;
    if (Model3D* cached = modelForName(key)) return Ref<Model3D>(cached);
    const std::string_view text = key.view();
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos) return nullptr;
    const std::string_view name = text.substr(0, dot);
    std::string_view type = text.substr(dot + 1);
    type = type.substr(0, type.find('.'));
    const String path = checkCache ? DownloadManager::instance().getCachedFile(key)
                                   : Bundle::mainBundle()->pathForResource(name, type);
    if (path.isNil()) return nullptr;
    Ref<Model3D> model = make<Model3D>(6);
    // A file that cannot be read is not cached: the next request reads it again.
    if (!model->loadWithBundlePath(path)) return nullptr;
    models_[key] = model;
    return model;
}

void Model3DManager::registerModel3D(Model3D* model, const String& name) {
    if (!model || name.isNil()) return;
    models_.try_emplace(name, Ref<Model3D>(model));
}

Model3D* Model3DManager::modelForName(const String& name) const {
    const auto found = models_.find(name);
    return found == models_.end() ? nullptr : found->second.get();
}
