#include "vannic/framework/BoardObjects/GroundAndWallDriveStar.h"

#include <algorithm>

#include "base/PAL/VertexMath.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/WallFeatureManager.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Shell/GameContextBase.h"

// The cursor and the selection read the wall side by name, from a layer below.
BEGIN_METHODS(GroundAndWallDriveStar)
METHOD("itemOrientation", &GroundAndWallDriveStar::itemOrientation)
END_METHODS

using board_objects::listForKey;
using board_objects::textureAt;

namespace {

// How far a wall stands back from its cells' centres.
constexpr float kWallInset = 0.56f;

// A wall tile, or a cell the server's data marks as a wall: both stand as a wall piece.
bool standsAsWall(const ItemBase& item) { return item.isWallTile() || item.isWall(); }

// Entry 0 of the list under the key; nil when there is none.
String firstEntry(const Dictionary* view, const char* key) {
    const Array* list = listForKey(view, key);
    return list && list->count() > 0 ? textureAt(list, 0) : String();
}

}  // namespace

GroundAndWallDriveStar::GroundAndWallDriveStar() = default;

GroundAndWallDriveStar::~GroundAndWallDriveStar() {
    if (modelPrimitive_) modelPrimitive_->ownerClear();
    releasePrimitive(itemBillboard_);
}

BillboardPrimitive* GroundAndWallDriveStar::itemBillboard() {
    if (!itemBillboard_) {
        itemBillboard_ = BoardObjectVisuals::instance().newBillboard(this);
        itemBillboard_->setLayer(2);
        itemBillboard_->setTextureFile(board_objects::kEmpty);
    }
    return itemBillboard_.get();
}

void GroundAndWallDriveStar::explicitlySetCachedWallType(int32_t rotation) {
    cachedWallType_ = rotation + 1;
    overrideCachedWallType_ = true;
}

int32_t GroundAndWallDriveStar::itemOrientation() const {
    const ItemBase* i = item();
    return i && standsAsWall(*i) ? cachedWallType_ - 1 : cachedItemOrientation_;
}

int32_t GroundAndWallDriveStar::wallTypeUnderTouch() {
    return WallFeatureManager::instance().wallTypeForWallIntersectionAt(
        GameScreenServices::instance().currentlyProcessingScreenTouchPoint());
}

int32_t GroundAndWallDriveStar::wallTileType() const {
    const Vertex& p = position();
    if (overrideCachedWallType_) return cachedWallType_;
    if (p.x == 0 && p.z == 0) return wallTypeUnderTouch();
    if (p.z < p.x) return 1;
    if (cachedWallType_ == 1) return p.z == 0 ? 1 : 2;
    return 2;
}

String GroundAndWallDriveStar::wallModelFile(int32_t wallType) const {
    const auto* board = dynamic_cast<const BoardBase*>(GameContextBase::instance().currentBoard().get());
    const int32_t gridWidth = board ? static_cast<int32_t>(board->width() / 120.0f) : 0;
    const int32_t gridHeight = board ? static_cast<int32_t>(board->height() / 120.0f) : 0;
    const Vertex& p = position();
    if (wallType == 1) return p.z == static_cast<float>(gridHeight) ? "wallix.obj" : "wallx.obj";
    return p.x == static_cast<float>(gridWidth) ? "walli.obj" : "wall.obj";
}

void GroundAndWallDriveStar::replaceModel(const String& file, const String& texture) {
    if (modelPrimitive_) {
        modelPrimitive_->setHidden(true);
        modelPrimitive_->ownerClear();
    }
    modelPrimitive_ = BoardObjectVisuals::instance().newModelPrimitive(file);
    if (!modelPrimitive_) return;
    modelPrimitive_->setOwner(this);
    if (!texture.isNil()) modelPrimitive_->setTextureFile(texture);
}

void GroundAndWallDriveStar::updateModelPrimitive() {
    const ItemBase* i = item();
    Dictionary* view = itemView();
    const Vertex& p = position();
    const int32_t id = i ? i->id() : 0;
    Vertex at;
    if (i && i->isGroundTile()) {
        if (!modelPrimitive_ || cachedItemId_ != id) {
            cachedItemId_ = id;
            replaceModel("ground.obj", firstEntry(view, "textures"));
        }
        at = {p.x, 0.01f, p.z};
    } else if (i && standsAsWall(*i)) {
        const int32_t type = wallTileType();
        if (!modelPrimitive_ || type != cachedWallType_ || cachedItemId_ != id) {
            cachedWallType_ = type;
            cachedItemId_ = id;
            replaceModel(wallModelFile(type), firstEntry(view, "textures"));
        }
        at = type == 1 ? Vertex{p.x, 0, p.z - kWallInset} : Vertex{p.x - kWallInset, 0, p.z};
    } else if (i && i->isWallDecoration() && !GameScreenServices::instance().placingWallItems()) {
        const int32_t type = BoardManagerBase::wallTypeForItemRotation(cachedItemOrientation_);
        if (!modelPrimitive_ || type != cachedWallType_) {
            cachedWallType_ = type;
            const String selection = firstEntry(view, "wallDecorationSelectionTextures");
            replaceModel(wallModelFile(type), selection);
            if (modelPrimitive_ && !selection.isNil()) {
                modelPrimitive_->setScaleX(1.05f);
                modelPrimitive_->setScaleY(1.05f);
                modelPrimitive_->setScaleZ(1.05f);
            }
        }
        at = type == 1 ? Vertex{p.x, 0.01f, p.z - kWallInset} : Vertex{p.x - kWallInset, 0.01f, p.z};
    } else {
        if (modelPrimitive_) modelPrimitive_->setHidden(true);
        return;
    }
    if (!modelPrimitive_) return;
    modelPrimitive_->setPosition(at);
    modelPrimitive_->setHidden(false);
}

void GroundAndWallDriveStar::updateItemBillboard() {
    const ItemBase* i = item();
    if (!i || !i->isWallDecoration()) {
        if (itemBillboard_) itemBillboard_->setHidden(true);
        return;
    }
    BillboardPrimitive* billboard = itemBillboard();
    billboard->setHidden(false);
    const Vertex& p = position();
    int32_t o;
    if (p.x != 0 || p.z != 0)
        o = p.z > p.x ? 1 : cachedItemOrientation_ == 0 ? 0 : p.x == 0 ? 1 : 0;
    else
        o = BoardManagerBase::itemRotationForWallType(wallTypeUnderTouch());
    if (cachedItemId_ == i->id() && cachedItemOrientation_ == o) return;
    cachedItemId_ = i->id();
    cachedItemOrientation_ = o;
    Dictionary* view = itemView();
    const String texture = i->isDoor() ? firstEntry(view, o == 1 ? "zTextures" : "textures")
                           : listForKey(view, "textures") && listForKey(view, "textures")->count() > static_cast<size_t>(o)
                               ? textureAt(listForKey(view, "textures"), o)
                               : String();
    const float height = view ? view->floatForKey("height") : 0;
    const float a = height >= 2 ? -0.68f : -0.35f, b = height >= 2 ? -0.8f : -0.35f;
    const float ox = (view ? view->floatForKey("offsetX") : 0) + a;
    const float oz = (view ? view->floatForKey("offsetZ") : 0) + b + 0.01f;
    billboard->setOffset(o == 0 ? Vertex{ox, 0, oz} : Vertex{oz, 0, ox});
    if (!texture.isNil()) {
        billboard->setTextureFile(texture);
        billboard->setWidth(view->floatForKey("width"));
        billboard->setHeight(height);
    }
}

String GroundAndWallDriveStar::haloTexture() {
    const ItemBase* i = item();
    return i && i->isGroundTile() ? textureAt(listForKey(itemView(), "haloTextures"), 0) : String(board_objects::kEmpty);
}

void GroundAndWallDriveStar::refresh() {
    CellBase* c = cell();
    const ItemBase* i = item();
    // A cell placed from the server's data is never on the cursor: it gets its model on its
    // first refresh, and again when its item changes.
    const bool outOfDate = !modelPrimitive_ || (i && cachedItemId_ != i->id());
    if (c && (outOfDate || BoardServices::instance().cursorAttachedCell().get() == c)) {
        updateItemBillboard();
        updateModelPrimitive();
    }
    FarmDriveStar::refresh();
}

int32_t GroundAndWallDriveStar::billboardList(std::span<Primitive*> list) {
    int32_t n = FarmDriveStar::billboardList(list);
    if (itemBillboard_ && static_cast<size_t>(n) < list.size()) list[n++] = itemBillboard_.get();
    return n;
}

float GroundAndWallDriveStar::intersectsWithRay(const Line& line, std::vector<Primitive*>* hits) {
    float nearest = FarmDriveStar::intersectsWithRay(line, hits);
    Vertex at;
    if (modelPrimitive_ && modelPrimitive_->intersectsWithRay(line, &at)) nearest = std::min(nearest, vertexDistance(line.start, at));
    return nearest;
}
