#include "vannic/framework/BoardObjects/CursorDriveStar.h"

#include <array>

#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/FarmBillboardPrimitive.h"

DEFINE_CLASS(CursorDriveStar)

namespace {

constexpr int32_t kMoveMode = 11;
constexpr int32_t kGroundTileItemId = 2;

struct FootprintRow {
    const char* key;
    CursorDriveStar::Footprint footprint;
};

// The mirrored pairs are not exact mirrors; the values are the ones the pictures were made for.
constexpr std::array<FootprintRow, 18> kFootprints{{
    {"1x1", {"select1x1.q7i", 0, 0, 1.1f}},
    {"0_5x0_5", {"select0_5x0_5.q7i", -0.12f, -0.12f, 0.7f}},
    {"0_5x1", {"select0_5x1.q7i", -0.25f, -0.3f, 1.1f}},
    {"1x0_5", {"select1x0_5.q7i", -0.3f, -0.25f, 1.1f}},
    {"2x2", {"select2x2.q7i", 0.03f, 0.03f, 2.2f}},
    {"1_5x0_5", {"select1_5x0_5.q7i", 0.25f, -0.25f, 1.1f}},
    {"0_5x1_5", {"select0_5x1_5.q7i", -0.25f, 0.25f, 1.1f}},
    {"2x4", {"select2x4.q7i", -0.63f, -0.65f, 4.1f}},
    {"4x2", {"select4x2.q7i", -0.65f, -0.63f, 4.1f}},
    {"4x4", {"select4x4.q7i", 0.35f, 0.35f, 4.1f}},
    {"2x1", {"select2x1.q7i", -0.49f, -0.39f, 2.2f}},
    {"1x2", {"select1x2.q7i", -0.39f, -0.49f, 2.2f}},
    {"3x3", {"select3x3.q7i", -0.6f, -0.6f, 4.3f}},
    {"1x3", {"select1x3.q7i", -1.25f, -2.4f, 4.4f}},
    {"3x1", {"select3x1.q7i", -2.3f, -1.2f, 4.3f}},
    {"3x2", {"select3x2.q7i", -1.7f, -0.65f, 4.15f}},
    {"2x3", {"select2x3.q7i", -0.6f, -1.65f, 4.15f}},
    {nullptr, {"empty", 0, 0, 1.1f}},
}};

}  // namespace

CursorDriveStar::CursorDriveStar() = default;

CursorDriveStar::~CursorDriveStar() { board_objects::releasePrimitive(billboard_); }

const CursorDriveStar::Footprint& CursorDriveStar::footprintForKey(const String& cursorKey) {
    for (const FootprintRow& row : kFootprints)
        if (!row.key || cursorKey == row.key) return row.footprint;
    return kFootprints.back().footprint;
}

CursorBase* CursorDriveStar::cursor() const { return dynamic_cast<CursorBase*>(model()); }

Ref<CellBase> CursorDriveStar::attachedCell() const { return BoardServices::instance().cursorAttachedCell(); }

bool CursorDriveStar::currentlyMoving() const { return cursor() && cursor()->currentlyMoving(); }

bool CursorDriveStar::cursorValidAtCurrentPoint() const { return cursor() && cursor()->cursorValidAtCurrentPoint(); }

bool CursorDriveStar::cursorWarningAtCurrentPoint() const { return cursor() && cursor()->cursorWarningAtCurrentPoint(); }

BillboardPrimitive* CursorDriveStar::billboard() {
    if (!billboard_) {
        billboard_ = make<FarmBillboardPrimitive>(this);
        billboard_->setLayer(699);
        billboard_->setTextureFile(board_objects::kEmpty);
    }
    return billboard_.get();
}

void CursorDriveStar::setupBillboardWithItem(const ItemBase* item) {
    const Footprint& footprint = footprintForKey(item ? item->cursorKey() : String());
    BillboardPrimitive* marker = billboard();
    marker->setTextureFile(BoardObjectVisuals::instance().compressedTexFileName(footprint.texture));
    marker->setOffset({footprint.offsetX, 0, footprint.offsetZ});
    marker->setWidth(footprint.size);
    marker->setHeight(footprint.size);
}

void CursorDriveStar::updateTexture() {
    Ref<CellBase> cell = attachedCell();
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    const int32_t id = item ? item->id() : 0;
    if (id == showingItemId_) return;
    setupBillboardWithItem(item);
    showingItemId_ = id;
}

void CursorDriveStar::updateVisibility() {
    Ref<CellBase> cell = attachedCell();
    const bool attached = cell != nullptr;
    if (attached == showingCursor_) return;
    if (attached) {
        const ItemBase* item = cell->itemPointer();
        showingItemId_ = item ? item->id() : 0;
        setupBillboardWithItem(item);
    }
    showMarker(attached);
    showingCursor_ = attached;
}

void CursorDriveStar::showMarker(bool shown) {
    if (!shown) billboard()->setTextureFile(board_objects::kEmpty);
}

CursorGeometry::CursorState CursorDriveStar::cursorState(const CellBase* cell, bool moving, bool valid, bool warning) {
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    const GameScreenServices& screen = GameScreenServices::instance();
    CursorGeometry::CursorState state;
    state.moveModeBeforeFirstDrag = screen.mode() == kMoveMode && !moving;
    state.plowedPhantom = cell && cell->phantom() && item && item->id() == kGroundTileItemId;
    state.wallDecorationOffWall = item && item->isWallDecoration() && !screen.placingWallItems();
    state.groundTileInMarketTab = item && item->isGroundTile() && BoardServices::instance().marketTabMode();
    state.valid = valid;
    state.warning = warning;
    return state;
}

CursorGeometry::CursorState CursorDriveStar::cursorState() {
    Ref<CellBase> cell = attachedCell();
    const bool valid = cursorValidAtCurrentPoint();
    return cursorState(cell.get(), currentlyMoving(), valid, valid && cursorWarningAtCurrentPoint());
}

void CursorDriveStar::updateColor() { billboard()->setColor(markerColor()); }

void CursorDriveStar::refresh() {
    updateTexture();
    updateVisibility();
    updateColor();
    if (Ref<CellBase> cell = attachedCell()) cell->refreshView();
    DriveStar::refresh();
}

int32_t CursorDriveStar::billboardList(std::span<Primitive*> list) {
    int32_t n = DriveStar::billboardList(list);
    if (billboard_ && static_cast<size_t>(n) < list.size()) list[n++] = billboard_.get();
    return n;
}
