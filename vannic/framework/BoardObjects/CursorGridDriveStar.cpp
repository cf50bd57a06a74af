#include "vannic/framework/BoardObjects/CursorGridDriveStar.h"

#include <vector>

#include "base/CoreRender/CoreRender/CRVertexBuffer.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/VertexMath.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/Model3D.h"

DEFINE_CLASS(CursorGridDriveStar)

namespace {
constexpr int32_t kGridCursorBuildType = 4;
constexpr int32_t kFootprintLayer = 699;
constexpr int32_t kGuideGridLayer = 3;
constexpr float kGridServerUnitsPerGridUnit = 120;
// The guide grid starts this many cells before the footprint.
constexpr float kGuideGridShift = -1.5f;

int32_t gridSize() { return ConfigManager::instance().C_CURSOR_GRID_SIZE(); }

// Grid units per grid cell.
float cellSize() { return static_cast<float>(gridSize()) / kGridServerUnitsPerGridUnit; }

// A hundredth of a grid unit towards the camera, so the quads do not fight the ground.
Vertex towardsCamera() {
    DriveScene* scene = DriveEngine::currentScene();
    VannicCameraBase* camera = scene ? scene->camera() : nullptr;
    if (!camera) return {};
    Vertex nudge = camera->forwardVector();
    vertexNormalizeToLength(nudge, 0.01f);
    return nudge;
}

Ref<Billboard3DPrimitive> newGroundBillboard(DriveStar* owner, int32_t layer, const char* texture) {
    Ref<Billboard3DPrimitive> billboard = make<Billboard3DPrimitive>(owner);
    billboard->setLayer(layer);
    DrawPropertyBuilder::setUpDrawProperties(billboard->drawProperty(), kGridCursorBuildType);
    billboard->setTextureFile(BoardObjectVisuals::instance().compressedTexFileName(texture));
    return billboard;
}

Ref<Model3D> modelOf(const std::vector<CRInterleavedVertex>& vertices) {
    Ref<Model3D> model = make<Model3D>(static_cast<int32_t>(vertices.size()));
    model->addVertices(vertices.data(), static_cast<int32_t>(vertices.size()));
    return model;
}
}  // namespace

CursorGridDriveStar::~CursorGridDriveStar() { board_objects::releasePrimitive(gridBillboard_); }

BillboardPrimitive* CursorGridDriveStar::billboard() {
    if (!billboard_ && size_.cellWidthCount > 0 && size_.cellHeightCount > 0) {
        std::vector<CRInterleavedVertex> quads;
        // Clear until coloured.
        CursorGeometry::addGroundCells(quads, size_.cellWidthCount, size_.cellHeightCount, 0, cellSize(), towardsCamera(),
                                       Color{0, 0, 0, 0});
        billboardModel_ = modelOf(quads);
        Ref<Billboard3DPrimitive> footprint = newGroundBillboard(this, kFootprintLayer, "cursor.q7i");
        footprint->setModel(billboardModel_.get());
        billboard_ = footprint;
    }
    return billboard_.get();
}

Billboard3DPrimitive* CursorGridDriveStar::gridBillboard() {
    if (!gridBillboard_ && size_.gridWidth > 0 && size_.gridHeight > 0) {
        std::vector<CRInterleavedVertex> quads;
        CursorGeometry::addGroundCells(quads, size_.gridWidth, size_.gridHeight, kGuideGridShift, cellSize(), towardsCamera(),
                                       Color{255, 255, 255, 255});
        gridBillboard_ = newGroundBillboard(this, kGuideGridLayer, "gridLines.q7i");
        gridBillboard_->setModel(modelOf(quads).get());
    }
    return gridBillboard_.get();
}

void CursorGridDriveStar::setupBillboardWithItem(const ItemBase* item) {
    if (!item) return;
    const CursorGeometry::GridSize size = CursorGeometry::gridSizeForItem(item->width(), item->height(), gridSize());
    if (size.cellWidthCount == size_.cellWidthCount && size.cellHeightCount == size_.cellHeightCount) return;
    size_ = size;
    board_objects::releasePrimitive(billboard_);
    board_objects::releasePrimitive(gridBillboard_);
    billboardModel_ = nullptr;
    billboard();
    gridBillboard();
}

void CursorGridDriveStar::updateColor() {
    Ref<CellBase> cell = attachedCell();
    auto* footprint = static_cast<Billboard3DPrimitive*>(billboard());
    if (!cell || !footprint || !billboardModel_ || billboardModel_->vertexCount() == 0) return;
    const ItemBase* item = cell->itemPointer();
    const Vertex point = cell->point();
    const BoardManagerBase::RectList overlaps = BoardManagerBase::instance().cellIntersectionsWithPoint(point, item, cell.get());
    const bool faint = item && (item->isRoad() || item->isWater() || item->isRiver());
    CursorGeometry::colorFootprint({billboardModel_->vertices(), static_cast<size_t>(billboardModel_->vertexCount())}, size_,
                                   gridSize(), point, overlaps, faint);
    footprint->setModel(billboardModel_.get());
}

void CursorGridDriveStar::showMarker(bool shown) {
    for (BillboardPrimitive* part : {billboard(), static_cast<BillboardPrimitive*>(gridBillboard())})
        if (part) part->setHidden(!shown);
}

int32_t CursorGridDriveStar::billboardList(std::span<Primitive*> list) {
    int32_t n = CursorDriveStar::billboardList(list);
    if (gridBillboard_ && static_cast<size_t>(n) < list.size()) list[n++] = gridBillboard_.get();
    return n;
}
