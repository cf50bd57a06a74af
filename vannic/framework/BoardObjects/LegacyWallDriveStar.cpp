#include "vannic/framework/BoardObjects/LegacyWallDriveStar.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Board/LegacyWall.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(LegacyWallDriveStar)

namespace {

constexpr float kEdge = -0.57f;

// Entry 0 of the item's "textures"; nil without an item.
String wallTexture(const ItemBase* item) {
    if (!item) return {};
    Ref<Dictionary> view = item->itemView();
    return board_objects::textureAt(board_objects::listForKey(view.get(), "textures"), 0);
}

Ref<ModelPrimitive> wallModel(DriveStar* owner, const char* file, const Vertex& at, const String& texture) {
    Ref<ModelPrimitive> model = BoardObjectVisuals::instance().newModelPrimitive(file);
    if (!model) return {};
    model->setOwner(owner);
    if (!texture.isNil()) model->setTextureFile(texture);
    model->setPosition(at);
    return model;
}

}  // namespace

LegacyWallDriveStar::LegacyWallDriveStar() = default;

LegacyWallDriveStar::~LegacyWallDriveStar() {
    if (corner_) corner_->ownerClear();
    for (const Ref<ModelPrimitive>& tile : tiles_)
        if (tile) tile->ownerClear();
    releaseDecorations();
}

void LegacyWallDriveStar::initWithModel(DriveModel* model) {
    DriveStar::initWithModel(model);
    cornerPrimitive();
    modelPrimitives();
    decorationPrimitives();
}

LegacyWall* LegacyWallDriveStar::wall() const { return dynamic_cast<LegacyWall*>(model()); }

ModelPrimitive* LegacyWallDriveStar::cornerPrimitive() {
    if (cornerMade_) return corner_.get();
    cornerMade_ = true;
    const LegacyWall* w = wall();
    if (!w) return nullptr;
    const float y = position().y;
    Ref<ItemBase> first = ItemBase::loadById(w->itemIdAtX(0));
    corner_ = w->wallType() == 2 ? wallModel(this, "corner.obj", {kEdge, y, 0}, wallTexture(first.get()))
                                 : wallModel(this, "cornerx.obj", {0, y, kEdge}, wallTexture(first.get()));
    return corner_.get();
}

const std::vector<Ref<ModelPrimitive>>& LegacyWallDriveStar::modelPrimitives() {
    if (tilesMade_) return tiles_;
    tilesMade_ = true;
    const LegacyWall* w = wall();
    if (!w) return tiles_;
    const bool alongZ = w->wallType() == 2;
    const bool blocks = ConfigManager::instance().C_USE_BLOCK_EXPANSION();
    int32_t n = w->width();
    // At home the line runs on past the next block so it is walled before it opens.
    GameContextBase& game = GameContextBase::instance();
    auto* board = dynamic_cast<BoardBase*>(game.currentBoard().get());
    if (blocks && game.isCurrentBoardHome() && board)
        if (Ref<Expansion> next = board->nextExpansion()) {
            const float along = w->wallType() == 1 ? next->x() / 120.0f + next->width() / 120.0f
                                                   : next->z() / 120.0f + next->height() / 120.0f;
            if (w->wallType() == 1 && along > static_cast<float>(n))
                n = static_cast<int32_t>(static_cast<float>(n) + next->width() / 120.0f);
            else if (w->wallType() == 2 && along > static_cast<float>(n))
                n = static_cast<int32_t>(static_cast<float>(n) + next->height() / 120.0f);
        }
    const float y = position().y;
    Ref<ItemBase> item;
    for (int32_t i = 0; i < n; ++i) {
        if (w->hasItemAtX(i))
            item = ItemBase::loadById(w->itemIdAtX(i));
        else if (blocks)
            item = ItemBase::loadDefaultWallTileItem();
        // Otherwise the previous tile's item stands in.
        const bool last = i == n - 1;
        const char* file = alongZ ? (last ? "wall.obj" : "walli.obj") : (last ? "wallx.obj" : "wallix.obj");
        const Vertex at = alongZ ? Vertex{kEdge, y, static_cast<float>(i)} : Vertex{static_cast<float>(i), y, kEdge};
        tiles_.push_back(wallModel(this, file, at, wallTexture(item.get())));
    }
    return tiles_;
}

const std::vector<Ref<BillboardPrimitive>>& LegacyWallDriveStar::decorationPrimitives() {
    LegacyWall* w = wall();
    if (!decorationsMade_) {
        decorationsMade_ = true;
        buildDecorations();
    } else if (w && w->doorsToggled()) {
        releaseDecorations();
        buildDecorations();
    }
    return decorations_;
}

void LegacyWallDriveStar::buildDecorations() {
    const LegacyWall* w = wall();
    if (!w) return;
    for (int32_t i = 0; i < w->width(); ++i) {
        const int32_t decoration = w->decorationItemIdAtX(i);
        Ref<ItemBase> item = decoration < 1 ? Ref<ItemBase>() : ItemBase::loadById(decoration);
        Ref<Dictionary> view = item ? item->itemView() : Ref<Dictionary>();
        if (!view) {
            decorations_.emplace_back();
            continue;
        }
        Ref<BillboardPrimitive> billboard = BoardObjectVisuals::instance().newBillboard(this);
        if (item->isDoor()) billboard->setLayer(100);
        const float height = view->floatForKey("height");
        const float a = height >= 2 ? -0.68f : -0.35f, b = height >= 2 ? -0.8f : -0.35f;
        const float ox = view->floatForKey("offsetX") + a, oz = view->floatForKey("offsetZ") + b;
        const LegacyWallTile* tile = w->tileAtX(i);
        const int64_t doorIndex = tile && tile->openDoor() ? 1 : 0;
        String texture;
        if (w->wallType() == 2) {
            billboard->setPosition({0, 0, static_cast<float>(i)});
            billboard->setOffset({oz, 0, ox});
            texture = board_objects::textureAt(board_objects::listForKey(view.get(), item->isDoor() ? "zTextures" : "textures"),
                                               item->isDoor() ? doorIndex : 1);
        } else {
            billboard->setPosition({static_cast<float>(i), 0, 0});
            billboard->setOffset({ox, 0, oz});
            texture = board_objects::textureAt(board_objects::listForKey(view.get(), "textures"), item->isDoor() ? doorIndex : 0);
        }
        billboard->setWidth(view->floatForKey("width"));
        billboard->setHeight(height);
        billboard->setTextureFile(texture);
        decorations_.push_back(billboard);
    }
}

void LegacyWallDriveStar::releaseDecorations() {
    for (const Ref<BillboardPrimitive>& billboard : decorations_)
        if (billboard) billboard->ownerClear();
    decorations_.clear();
}

int32_t LegacyWallDriveStar::wallIntersectionAtPoint(const Point& screenPoint) {
    const LegacyWall* w = wall();
    if (!w) return -1;
    const double scale = ScreenMetrics::scale();
    const Line ray = BoardServices::instance().rayThroughScreenPoint(Point{screenPoint.x * scale, screenPoint.y * scale});
    const std::vector<Ref<ModelPrimitive>>& tiles = modelPrimitives();
    // Tiles added past the wall's own width belong to no tile of it.
    for (int32_t i = 0; i < w->width() && i < static_cast<int32_t>(tiles.size()); ++i) {
        Vertex hit;
        if (tiles[i] && tiles[i]->intersectsWithRay(ray, &hit)) return i;
    }
    return -1;
}

void LegacyWallDriveStar::refresh() {
    decorationPrimitives();
    DriveStar::refresh();
}
